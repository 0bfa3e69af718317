#pragma once
// Software mixer: any number of voices (up to kMaxVoices at once) plus a music voice, into
// interleaved stereo float. The game thread calls the control operations; the audio thread calls
// Mix. They meet only through a lock-free command ring and a few atomics, so Mix never blocks.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SpscQueue.h"

namespace engine {

enum class AudioBus : uint8_t { Effects, Music };

/// Names one playing voice; reads as not playing once that voice has ended or been replaced.
struct VoiceHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: no voice
    [[nodiscard]] bool IsValid() const { return generation != 0; }
    bool operator==(const VoiceHandle&) const = default;
};

struct PlayParams {
    float volume = 1.0f;
    float pitch = 1.0f;  // playback rate factor; 2 plays an octave up and half as long
    float pan = 0.0f;    // -1 left, 0 both channels at full, 1 right
    bool isLooping = false;
    AudioBus bus = AudioBus::Effects;
    float fadeInSeconds = 0.002f;
};

class Mixer {
public:
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 64;
    static constexpr float kStopFadeSeconds = 0.01f;

    explicit Mixer(int sampleRate = AudioClip::kSampleRate);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // --- game thread ---
    /// Starts a voice; an invalid handle (and one log line) when the clip is empty or every voice is busy.
    VoiceHandle Play(std::shared_ptr<const AudioClip> clip, const PlayParams& params = {});
    /// Fades the voice out over `fadeSeconds` and ends it; it reads as not playing at once.
    void Stop(VoiceHandle voice, float fadeSeconds = kStopFadeSeconds);
    void StopAll(float fadeSeconds = kStopFadeSeconds);
    void SetVolume(VoiceHandle voice, float volume);
    void SetPitch(VoiceHandle voice, float pitch);
    void SetPan(VoiceHandle voice, float pan);
    void SetLooping(VoiceHandle voice, bool isLooping);
    /// A paused voice keeps its place and still reads as playing.
    void SetPaused(VoiceHandle voice, bool isPaused);
    [[nodiscard]] bool IsPlaying(VoiceHandle voice) const;
    [[nodiscard]] int ActiveVoiceCount() const;

    /// Replaces the music: the previous one fades out over `fadeSeconds` while the new one starts.
    VoiceHandle PlayMusic(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, bool isLooping = true,
                          float fadeSeconds = kStopFadeSeconds);
    void StopMusic(float fadeSeconds = kStopFadeSeconds);
    [[nodiscard]] VoiceHandle MusicVoice() const;
    [[nodiscard]] std::shared_ptr<const AudioClip> MusicClip() const;

    /// Gains applied on top of each voice's volume; changes are smoothed over a few milliseconds.
    void SetBusVolume(AudioBus bus, float volume);
    [[nodiscard]] float BusVolume(AudioBus bus) const;
    void SetMasterVolume(float volume);
    [[nodiscard]] float MasterVolume() const { return masterVolume.load(std::memory_order_relaxed); }
    /// Everything fades to silence and holds its place (application focus lost); false resumes.
    void SetAllPaused(bool isPaused);

    [[nodiscard]] int SampleRate() const { return sampleRate; }

    // --- audio thread ---
    /// Writes `frames` interleaved stereo frames; never blocks, never allocates.
    void Mix(float* out, int frames);
    /// Moves every voice, fade and ending on by `frames` as Mix would, without making a sample (nobody
    /// listens: the null device).
    void Advance(int frames);

private:
    enum class Op : uint8_t { Start, Stop, SetVolume, SetPitch, SetPan, SetLooping, SetPaused };
    struct Command {
        Op op = Op::Start;
        AudioBus bus = AudioBus::Effects;
        bool flag = false;
        uint32_t slot = 0;
        uint32_t generation = 0;
        const AudioClip* clip = nullptr;
        float volume = 1.0f, pitch = 1.0f, pan = 0.0f, seconds = 0.0f;
    };
    struct Slot {  // game-thread view; owns the clip until the slot is reused
        std::shared_ptr<const AudioClip> clip;
        uint32_t generation = 0;
        bool isStopRequested = true;
    };
    struct Voice {  // audio-thread state
        const AudioClip* clip = nullptr;
        uint32_t generation = 0;
        bool isActive = false, isLooping = false, isPaused = false, isStopping = false;
        AudioBus bus = AudioBus::Effects;
        double position = 0.0;
        float step = 1.0f;  // clip frames per output frame
        float pitch = 1.0f;
        float volume = 1.0f, volumeTarget = 1.0f;
        float gainLeft = 1.0f, gainRight = 1.0f;
        float envelope = 0.0f, envelopeTarget = 1.0f, envelopeStep = 1.0f;
    };
    static constexpr int kBlock = 256;

    void Send(const Command& command);
    [[nodiscard]] bool IsLive(VoiceHandle voice) const;  // producer lock held
    VoiceHandle StartLocked(std::shared_ptr<const AudioClip> clip, const PlayParams& params);
    void StopLocked(VoiceHandle voice, float fadeSeconds);
    void Apply(const Command& command);
    void MixVoice(Voice& voice, uint32_t slot, float* out, int frames);
    void AdvanceVoice(Voice& voice, uint32_t slot, int frames);
    void AdvanceGains(int frames);
    void EndVoice(Voice& voice, uint32_t slot);
    [[nodiscard]] float RampStep(float seconds) const;

    const int sampleRate;
    mutable std::mutex producerMutex;  // game-side threads only; Mix never takes it
    std::array<Slot, kMaxVoices> slots;
    VoiceHandle musicVoice;
    bool hasLoggedOverflow = false;

    SpscQueue<Command, 1024> commands;
    std::array<std::atomic<uint32_t>, kMaxVoices> endedGeneration{};
    std::atomic<float> masterVolume{1.0f};
    std::array<std::atomic<float>, 2> busVolume{};
    std::atomic<bool> isAllPaused{false};

    std::array<Voice, kMaxVoices> voices;
    std::array<float, 2> busGain{1.0f, 1.0f};
    std::array<std::array<float, kBlock>, 2> busGainBlock{};
    float masterGain = 1.0f;
    float pauseGain = 1.0f;
};

}  // namespace engine
