#include "game/diagnostics/BotPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Modal.h"
#include "game/diagnostics/TutorialBot.h"
#include "game/match/InGameUIManager.h"
#include "game/match/ScriptedPlayer.h"
#include "game/names/MainNames.h"
#include "game/names/Scenes.h"
#include "game/names/Tags.h"
#include "game/story/StoryModeLevel.h"
#include "game/story/StoryModeManager.h"
#include "game/training/TrainingBot.h"

namespace game {

namespace {

/// The set-up screen's own play button, pressed once the menu's "JUGAR" has opened it.
constexpr std::string_view kSetUpPlayBtn = "PlayMatchBtn";

class BotPlayer final : public engine::Subsystem {
public:
    void OnSceneLoaded(const std::string&) override { isSearchPending = true; }

    void OnFrameStart() override {
        engine::World& w = engine::World::Current();
        // A training has a scripted person of its own, who presses the frame's buttons too.
        if (w.ActiveSceneName() == names::scenes::trainingField) {
            if (!w.IsSceneLoadPending()) AttachTrainingBot(w);
            menuSince = -1;
            return;
        }
        // So has the tutorial: the lesson's own steps, through the stick and the action button.
        if (w.ActiveSceneName() == names::scenes::tutorial) {
            if (!w.IsSceneLoadPending()) AttachTutorialBot(w);
            menuSince = -1;
            return;
        }
        if (isSearchPending) Search(w);
        if (engine::GameObject* p = player.get())
            if (!p->GetComponent<ScriptedPlayer>()) p->AddComponent<ScriptedPlayer>();
        if (w.IsSceneLoadPending()) return;
        const double now = engine::Time::unscaledTime();
        if (engine::Modal::Top(w)) {
            menuSince = -1;
            if (auto* events = engine::EventSystem::Of(w); events && now >= nextPressAt)
                if (engine::GameObject* answer = events->DefaultFocus())
                    (void)Press(answer->GetComponent<engine::Button>(), now);
            return;
        }
        if (isInMenu)
            PlayFromTheMenu(w, now);
        else
            menuSince = -1;
        if (InGameUIManager* ui = matchInterface.get(); ui && ui->isPostMatchShown) LeaveTheMatch(*ui, now);
    }

private:
    void Search(engine::World& w) {
        isSearchPending = false;
        isInMenu = w.ActiveSceneName() == names::scenes::main;
        player = w.FindWithTag(names::tags::player);
        matchInterface = w.FindObjectOfType<InGameUIManager>();
        menuPlay = nullptr;
        setUpPlay = nullptr;
        chooserPlay = nullptr;
        seasonMap = nullptr;
        menuSince = -1;
    }

    /// After a moment in the menu the person presses "JUGAR", then the set-up's "JUGAR" after another,
    /// so runs chain matches through the screens a person goes through. On the season map it presses
    /// the current level (its confirmation is a dialog, answered above with its "JUGAR").
    void PlayFromTheMenu(engine::World& w, double now) {
        if (menuSince < 0) menuSince = now;
        if (IsFading(w)) {
            menuSince = now;
            return;
        }
        if (now - menuSince <= 1.5) return;
        // The power-up chooser between a level's confirmation and its match: play with what it offers.
        if (engine::Button* go = Shown(chooserPlay, w, names::main::powerUpsContinueBtn)) {
            if (Press(go, now)) menuSince = -1;
            return;
        }
        if (engine::Button* level = CurrentSeasonLevel(w)) {
            if (Press(level, now)) menuSince = -1;
            return;
        }
        engine::Button* play = Shown(setUpPlay, w, kSetUpPlayBtn);
        if (!play) play = Shown(menuPlay, w, names::main::playBtn);
        if (Press(play, now)) menuSince = -1;
    }

    static bool IsFading(engine::World& w) {
        engine::GameObject* fader = w.Find(names::main::fader);
        return fader && fader->activeInHierarchy();
    }

    /// The button of the level to play next while the season map shows, else null.
    engine::Button* CurrentSeasonLevel(engine::World& w) {
        if (!seasonMap) {
            engine::GameObject* manager = w.Find(names::main::manager);
            seasonMap = manager ? manager->GetComponent<StoryModeManager>() : nullptr;
        }
        StoryModeManager* map = seasonMap.get();
        if (!map || !map->levelMap || !map->levelMap->gameObject().activeInHierarchy()) return nullptr;
        const int current = map->GetCurrentLevel();
        if (current < 0 || current >= int(map->allLevels.size())) return nullptr;
        StoryModeLevel* level = map->allLevels[std::size_t(current)].get();
        return level && level->IsPlayable() ? level->gameObject().GetComponent<engine::Button>() : nullptr;
    }

    void LeaveTheMatch(InGameUIManager& ui, double now) {
        engine::GameObject* cont = ui.postMatchContinueBtn.get();
        if (auto* button =
                cont && cont->activeInHierarchy() ? cont->GetComponent<engine::Button>() : nullptr) {
            (void)Press(button, now);
        } else if (ui.postMatchContinueAction && now >= nextPressAt) {
            nextPressAt = now + 0.5;
            auto press = ui.postMatchContinueAction;  // the press may replace the listener
            press();
        }
    }

    /// The button kept in ref, found again by name while it is not on screen (screens are built and
    /// shown after the load).
    static engine::Button* Shown(engine::Ref<engine::Button>& ref, engine::World& w, std::string_view name) {
        if (!ref || !ref->gameObject().activeInHierarchy()) {
            engine::GameObject* found = w.Find(name);
            ref = found ? found->GetComponent<engine::Button>() : nullptr;
        }
        engine::Button* b = ref.get();
        return b && b->gameObject().activeInHierarchy() ? b : nullptr;
    }

    bool Press(engine::Button* button, double now) {
        if (!button || now < nextPressAt) return false;
        nextPressAt = now + 0.5;
        button->Click();  // refused under an open dialog, as a click would be
        return true;
    }

    engine::Ref<engine::GameObject> player;
    engine::Ref<InGameUIManager> matchInterface;
    engine::Ref<engine::Button> menuPlay, setUpPlay, chooserPlay;
    engine::Ref<StoryModeManager> seasonMap;
    bool isSearchPending = true;  // the first scene is built before this subsystem hears of loads
    bool isInMenu = false;
    double menuSince = -1;
    double nextPressAt = 0;
};

}  // namespace

void AttachBotPlayer(engine::World& world) {
    if (!world.GetSubsystem<BotPlayer>()) world.AddSubsystem<BotPlayer>();
}

}  // namespace game
