#include "game/scenes/TitleScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/match/MatchSettings.h"
#include "game/names/Scenes.h"
#include "game/save/SavedKeys.h"
#include "game/services/SoundManager.h"

namespace game {

std::string DefaultQuickMatchSettingsJson() {
    MatchSettings settings;
    settings.matchType = MatchType::quickMatch;
    settings.isTimed = false;
    settings.goalsToWin = 3;
    settings.rivalDifficulty = RivalDifficulty::random;
    return settings.ToJson();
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
    const bool isMenuMusicOn =
        sound->musicSource->isPlaying() && sound->musicSource->clip() == sound->menuMusicClip;
    if (!isMenuMusicOn) sound->PlayMenuMusic();
}

void TitleScreen::Play() {
    if (gameObject().world().IsSceneLoadPending()) return;  // a second press before the load
    savedKeys::matchSettings.Set(DefaultQuickMatchSettingsJson());
    gameObject().world().LoadScene(std::string(names::scenes::playfield));
    if (SoundManager* sound = SoundManager::sharedInstance.get()) sound->PlayMatchMusic();
}

}  // namespace game
