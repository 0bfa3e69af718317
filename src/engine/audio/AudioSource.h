#pragma once
// Plays clips from a scene object: one main clip (Play/Stop, volume, loop, pitch applied live) and
// fire-and-forget one-shots. Everything it plays stops when it is disabled or destroyed.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
    MM_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    /// Copies the settings; a copy plays nothing until asked.
    AudioSource(const AudioSource& other);

    [[nodiscard]] const std::shared_ptr<const AudioClip>& clip() const { return currentClip; }
    /// Takes effect at the next Play; the playing clip is not interrupted.
    void SetClip(std::shared_ptr<const AudioClip> value) { currentClip = std::move(value); }
    [[nodiscard]] float volume() const { return currentVolume; }
    void SetVolume(float value);
    [[nodiscard]] bool loop() const { return isLooping; }
    void SetLoop(bool value);
    [[nodiscard]] float pitch() const { return currentPitch; }
    void SetPitch(float value);
    void SetBus(AudioBus value) { bus = value; }
    bool playOnAwake = false;

    /// Restarts the main clip from its beginning.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `oneShot` once at volume() × volumeScale alongside anything else; isPlaying ignores it.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    /// The main clip is playing (or paused); one-shots do not count.
    [[nodiscard]] bool isPlaying() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    void StopEverything();

    std::shared_ptr<const AudioClip> currentClip;
    float currentVolume = 1.0f;
    float currentPitch = 1.0f;
    bool isLooping = false;
    AudioBus bus = AudioBus::Effects;
    VoiceHandle voice;
    std::vector<VoiceHandle> oneShots;
};

/// Marks where the game listens from; its static settings are the whole game's volume and pause.
class AudioListener : public Component {
    MM_COMPONENT(AudioListener)
public:
    static void SetVolume(float volume);
    [[nodiscard]] static float Volume();
    /// Silences everything and holds every clip's place (true) or resumes (false).
    static void SetPause(bool isPaused);
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace engine
