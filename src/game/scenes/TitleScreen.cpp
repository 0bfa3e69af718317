/*
 * Turns a press of the play button into the quick-match set-up or, where the scene has no such
 * screen, into a match started at once with fixed settings.
 */
#include "game/scenes/TitleScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/match/MatchSettings.h"
#include "game/match/MatchStart.h"
#include "game/scenes/QuickMatchScreen.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {
// Play's fallback and the public JSON text both come from here, so a change to these values
// reaches the two together.
MatchSettings DefaultQuickMatch() {
    MatchSettings settings;
    settings.matchType = MatchType::quickMatch;
    settings.isTimed = false;
    settings.goalsToWin = 3;
    settings.rivalDifficulty = RivalDifficulty::random;
    return settings;
}
}  // namespace

std::string DefaultQuickMatchSettingsJson() { return DefaultQuickMatch().ToJson(); }

void TitleScreen::Awake() {
    if (!playBtn) return;
    // The listener tests its reference on every press, so a button that outlives the screen does
    // nothing.
    playBtn->onClick.AddListener([self = engine::Ref<TitleScreen>(this)] {
        if (self) self->Play();
    });
}

// With no sound manager or music source the screen just stays silent.
void TitleScreen::Start() {
    SoundManager* sound = SoundManager::sharedInstance.get();
    if (!sound || !sound->musicSource) return;
    // Coming from the start-up scene the menu music already plays: do not restart it.
    const bool isMenuMusicOn =
        sound->musicSource->isPlaying() && sound->musicSource->clip() == sound->menuMusicClip;
    if (!isMenuMusicOn) sound->PlayMenuMusic();
}

void TitleScreen::Play() {
    engine::World& world = gameObject().world();
    // While a load is pending, Play leaves before it can open the set-up or start a second match.
    if (world.IsSceneLoadPending()) return;  // a second press before the load
    if (auto* setUp = world.FindObjectOfType<QuickMatchScreen>(true)) {
        setUp->Open();
        return;
    }
    engine::Log::Error("TitleScreen: no quick-match screen; playing the default quick match");
    StartMatch(world, DefaultQuickMatch());
    if (SoundManager* sound = SoundManager::sharedInstance.get()) sound->PlayMatchMusic();
}

}  // namespace game
