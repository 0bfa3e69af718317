#include "game/menus/TitleScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "game/menus/SoundManager.h"
#include "game/save/SavedKeys.h"

namespace game {

namespace {
// Values of MatchType::quickMatch and RivalDifficulty::random.
constexpr int kQuickMatch = 1;
constexpr int kRandomDifficulty = 7;

engine::Json NoReference() { return engine::Json{{"instanceID", 0}}; }
}  // namespace

std::string DefaultQuickMatchSettingsJson() {
    // FIXME: write it through MatchSettings::ToJson once the match records are in this branch.
    engine::Json j;
    j["matchType"] = kQuickMatch;
    j["storyID"] = "";
    j["isTimed"] = false;
    j["durationInSeconds"] = 60;
    j["goalsToWin"] = 3;
    j["playerStartGoals"] = 0;
    j["rivalStartGoals"] = 0;
    j["rivalFit"] = NoReference();
    j["rivalStats"] = NoReference();
    j["rivalDifficulty"] = kRandomDifficulty;
    j["rival"] = NoReference();
    j["rivals"] = engine::Json::array();
    j["goalsPerRival"] = 0;
    j["aiPowerUpController"] = NoReference();
    return engine::DumpJson(j);
}

void TitleScreen::Awake() {
    if (!playBtn) return;
    playBtn->onClick.AddListener([self = engine::Ref<TitleScreen>(this)] {
        if (self) self->Play();
    });
}

void TitleScreen::Start() {
    SoundManager* sound = SoundManager::sharedInstance.get();
    if (!sound || !sound->musicSource) return;
    // Coming from the start-up scene the menu music already plays: do not restart it.
    const bool isMenuMusicOn = sound->musicSource->isPlaying() && sound->musicSource->clip() == sound->menuMusicClip;
    if (!isMenuMusicOn) sound->PlayMenuMusic();
}

void TitleScreen::Play() {
    if (gameObject().world().IsSceneLoadPending()) return;  // a second press before the load
    savedKeys::matchSettings.Set(DefaultQuickMatchSettingsJson());
    gameObject().world().LoadScene("Playfield");
    if (SoundManager* sound = SoundManager::sharedInstance.get()) sound->PlayMatchMusic();
}

}  // namespace game
