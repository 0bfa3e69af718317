#pragma once
// The one sound service: music, named effects, the footballers' and ball's own sounds, whistles and
// cheers, and the player's two switches (music and sound) kept in the preference store.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

enum class SoundEffect {
    goalPreDrop = 0,
    goalDrop = 1,
    missile = 2,
    flinch = 3,
    celebShort = 4,
    ballTouch = 5,
    whistle = 6,
    caChing = 7,
    success1 = 8,
};

class SoundManager : public engine::Component {
    MM_COMPONENT(SoundManager)
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    /// The instance in use, or null.
    static engine::Ref<SoundManager> sharedInstance;

    float musicSourceVolume = 0.5f;
    float soundSourceVolume = 0.5f;
    bool loopMusic = true;
    bool loopBackground = true;
    bool loopEffects = false;
    bool loopExternalSounds = false;
    float externalSoundsVolume = 0.5f;

    engine::Ref<engine::AudioSource> musicSource, backgroundSource, soundSource;
    Clip menuMusicClip, matchMusicClip, cinematicMusicClip, genericTrainingMusicClip;
    Clip goalPreDrop, goalDrop, missileClip, flinchClip, celebShort, ballTouch, whistle, caChing,
        success1Clip;
    Clip cheers, slide, kick, ballOnWall;
    std::vector<engine::Ref<engine::AudioSource>> createdSources;

    /// Fills the menu music and every effect from the game's synthesised clips (the scene builder
    /// calls it). The other music loops take longest to make: each is fetched when first played,
    /// so the first scene does not wait for them.
    void LoadDefaultClips();

    // Music.
    void PlayMusic(const Clip& clip);
    void PlayMenuMusic();
    void PlayMatchMusic();
    void PlayCinematicMusic();
    void StartMusic();
    [[nodiscard]] Clip GetGenericTrainingMusicClip();

    // Effects: without an object on the effect source; with one on a new source on that object.
    void PlaySoundEffect(SoundEffect sx, engine::GameObject* comingFrom = nullptr);
    void PlaySoundEffect(SoundEffect sx, engine::GameObject* comingFrom, float volume);
    [[nodiscard]] Clip GetAudioClipBy(SoundEffect sx) const;
    /// An effect of the clip library by name (the power-ups' own sounds) on a source of its own;
    /// nothing for an unknown name or with the sound switched off.
    void PlayNamedEffect(std::string_view clipName);

    // Match sounds on the effect source, at its current volume.
    void PlayStartWhistle();
    void PlayOneWhistle();
    void PlayEndWhistle();
    void PlayCheers();

    // External sounds on the caller's source.
    void PlayKick(engine::AudioSource& source);
    void PlaySlide(engine::AudioSource& source);
    void PlayBallOnWall(engine::AudioSource& source);

    // Switches.
    [[nodiscard]] bool GetMusicStatus() const;
    [[nodiscard]] bool GetSoundStatus() const;
    void SetMusicStatus(int status);
    void SetSoundStatus(int status);
    void ToggleMusic();
    void ToggleSound();
    void UpdateAudio();

    void DestroyExternalSources();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    void PlayOnSource(engine::AudioSource* source, const Clip& clip, float volume);
    void PlayExternal(engine::AudioSource& source, const Clip& clip);
    engine::Routine RemoveAfter(engine::Ref<engine::AudioSource> source, float seconds);
};

}  // namespace game
