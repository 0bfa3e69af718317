/*
 * Plays clips on a fixed set of voices and sums them into stereo output. Game-side calls lock
 * producerMutex, check the handle against its slot and queue a command; Mix, or Advance when no
 * sound is needed, pops the commands and alone changes the voices. The audio side takes no lock,
 * so Mix and Advance must not run at the same time. It reports a finished voice through
 * endedGeneration, which frees the slot. Bus volumes, master volume and the global pause skip the
 * queue and are read as atomic targets.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr float kVolumeSmoothSeconds = 0.005f;
// At 44100 Hz this is a ramp of 441 samples, so pausing does not cut the waveform off abruptly.
constexpr float kPauseFadeSeconds = 0.01f;

// Share of the remaining gap closed per sample, so that about 63% is closed after
// kVolumeSmoothSeconds. At 44100 Hz that time is 220.5 samples and the share about 0.0045.
float Smoothing(int sampleRate) {
    return 1.0f - std::exp(-1.0f / (kVolumeSmoothSeconds * static_cast<float>(sampleRate)));
}
}  // namespace

Mixer::Mixer(int rate) : sampleRate(rate > 0 ? rate : AudioClip::kSampleRate) {
    for (auto& v : busVolume) v.store(1.0f);
    // Generation 0 stands for a slot never used; started voices count from 1.
    for (auto& e : endedGeneration) e.store(0);
}

// --- game thread ---

void Mixer::Send(const Command& command) {
    // Callers hold producerMutex, which keeps pushes one at a time and guards the log flag.
    if (commands.Push(command)) return;
    if (!hasLoggedOverflow) {
        hasLoggedOverflow = true;
        Log::Error("Audio: command queue full (is the audio device pumped?); commands dropped");
    }
}

// A handle is live while its slot still has the same generation, no stop was asked for and the
// audio side has not reported the end. Handle {3, 7} is dead for good once slot 3 restarts as
// generation 8, so stale handles cannot touch a newer voice. Paused voices stay live. Needs
// producerMutex.
bool Mixer::IsLive(VoiceHandle voice) const {
    if (!voice.IsValid() || voice.slot >= kMaxVoices) return false;
    const Slot& s = slots[voice.slot];
    return s.generation == voice.generation && !s.isStopRequested &&
           endedGeneration[voice.slot].load(std::memory_order_acquire) != voice.generation;
}

VoiceHandle Mixer::StartLocked(std::shared_ptr<const AudioClip> clip, const PlayParams& params) {
    if (!clip || clip->Frames() == 0) return {};
    for (uint32_t i = 0; i < kMaxVoices; ++i) {
        Slot& s = slots[i];
        // A voice still fading out has not been reported as ended, so it keeps its slot until the
        // fade is over.
        const bool isFree =
            s.generation == 0 || endedGeneration[i].load(std::memory_order_acquire) == s.generation;
        if (!isFree) continue;
        // When the count wraps round to 0 it becomes 1, because 0 marks an unused slot.
        s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
        s.isStopRequested = false;
        s.clip =
            std::move(clip);  // the previous clip is released only now, when the audio side is done with it
        // The command carries a raw clip pointer. It stays valid because the slot holds the
        // shared_ptr until the voice is reported ended, and so the audio side never has to release
        // a clip.
        Command c{.op = Op::Start,
                  .bus = params.bus,
                  .flag = params.isLooping,
                  .slot = i,
                  .generation = s.generation,
                  .clip = s.clip.get(),
                  .volume = params.volume,
                  .pitch = params.pitch,
                  .pan = params.pan,
                  .seconds = params.fadeInSeconds};
        if (!commands.Push(c)) {
            // Marks the generation as ended by hand so that the slot can be found free again.
            endedGeneration[i].store(s.generation, std::memory_order_release);
            Send(c);  // logs once
            return {};
        }
        return {i, s.generation};
    }
    // clip can still be read here: it is moved from only on the path that returns inside the loop.
    Log::Error("Audio: all ", kMaxVoices, " voices busy; \"", clip->Name(), "\" not played");
    return {};
}

VoiceHandle Mixer::Play(std::shared_ptr<const AudioClip> clip, const PlayParams& params) {
    std::lock_guard lock(producerMutex);
    return StartLocked(std::move(clip), params);
}

void Mixer::StopLocked(VoiceHandle voice, float fadeSeconds) {
    if (!IsLive(voice)) return;
    // From here the handle counts as dead for the game, even though the sound may fade for a while
    // longer.
    slots[voice.slot].isStopRequested = true;
    Send({.op = Op::Stop, .slot = voice.slot, .generation = voice.generation, .seconds = fadeSeconds});
}

void Mixer::Stop(VoiceHandle voice, float fadeSeconds) {
    std::lock_guard lock(producerMutex);
    StopLocked(voice, fadeSeconds);
}

void Mixer::StopAll(float fadeSeconds) {
    std::lock_guard lock(producerMutex);
    // For an unused slot both generations are 0, so IsLive rejects it.
    for (uint32_t i = 0; i < kMaxVoices; ++i) StopLocked({i, slots[i].generation}, fadeSeconds);
}

void Mixer::SetVolume(VoiceHandle voice, float volume) {
    std::lock_guard lock(producerMutex);
    if (IsLive(voice))
        Send({.op = Op::SetVolume, .slot = voice.slot, .generation = voice.generation, .volume = volume});
}

void Mixer::SetPitch(VoiceHandle voice, float pitch) {
    std::lock_guard lock(producerMutex);
    if (IsLive(voice))
        Send({.op = Op::SetPitch, .slot = voice.slot, .generation = voice.generation, .pitch = pitch});
}

void Mixer::SetPan(VoiceHandle voice, float pan) {
    std::lock_guard lock(producerMutex);
    if (IsLive(voice))
        Send({.op = Op::SetPan, .slot = voice.slot, .generation = voice.generation, .pan = pan});
}

void Mixer::SetLooping(VoiceHandle voice, bool isLooping) {
    std::lock_guard lock(producerMutex);
    if (IsLive(voice))
        Send({.op = Op::SetLooping, .flag = isLooping, .slot = voice.slot, .generation = voice.generation});
}

void Mixer::SetPaused(VoiceHandle voice, bool isPaused) {
    std::lock_guard lock(producerMutex);
    if (IsLive(voice))
        Send({.op = Op::SetPaused, .flag = isPaused, .slot = voice.slot, .generation = voice.generation});
}

bool Mixer::IsPlaying(VoiceHandle voice) const {
    std::lock_guard lock(producerMutex);
    return IsLive(voice);
}

int Mixer::ActiveVoiceCount() const {
    std::lock_guard lock(producerMutex);
    int count = 0;
    for (uint32_t i = 0; i < kMaxVoices; ++i) count += IsLive({i, slots[i].generation}) ? 1 : 0;
    return count;
}

VoiceHandle Mixer::PlayMusic(std::shared_ptr<const AudioClip> clip, float volume, bool isLooping,
                             float fadeSeconds) {
    std::lock_guard lock(producerMutex);
    StopLocked(musicVoice, fadeSeconds);
    // The old track fades out while the new one fades in on another slot, so a change briefly
    // needs two. The fade-in has a floor of 2 ms even when no fade is asked for. With a null clip
    // the old track still stops.
    PlayParams p{.volume = volume,
                 .isLooping = isLooping,
                 .bus = AudioBus::Music,
                 .fadeInSeconds = std::max(fadeSeconds, 0.002f)};
    musicVoice = StartLocked(std::move(clip), p);
    return musicVoice;
}

void Mixer::StopMusic(float fadeSeconds) {
    std::lock_guard lock(producerMutex);
    StopLocked(musicVoice, fadeSeconds);
    musicVoice = {};
}

VoiceHandle Mixer::MusicVoice() const {
    std::lock_guard lock(producerMutex);
    return IsLive(musicVoice) ? musicVoice : VoiceHandle{};
}

std::shared_ptr<const AudioClip> Mixer::MusicClip() const {
    std::lock_guard lock(producerMutex);
    // The slot keeps its clip after the voice ends, so liveness must be checked first.
    return IsLive(musicVoice) ? slots[musicVoice.slot].clip : nullptr;
}

void Mixer::SetBusVolume(AudioBus bus, float volume) {
    // Relaxed order is enough because the number stands alone and publishes no other data. There
    // is no upper limit: above 1 it amplifies.
    busVolume[static_cast<size_t>(bus)].store(std::max(0.0f, volume), std::memory_order_relaxed);
}

float Mixer::BusVolume(AudioBus bus) const {
    return busVolume[static_cast<size_t>(bus)].load(std::memory_order_relaxed);
}

void Mixer::SetMasterVolume(float volume) {
    masterVolume.store(std::max(0.0f, volume), std::memory_order_relaxed);
}

void Mixer::SetAllPaused(bool isPaused) { isAllPaused.store(isPaused, std::memory_order_relaxed); }

// --- audio thread ---

float Mixer::RampStep(float seconds) const {
    // Change per sample for a full 0 to 1 ramp: 0.01 s at 44100 Hz gives 1/441. Zero or negative
    // time completes it in one sample.
    return seconds > 0.0f ? 1.0f / (seconds * static_cast<float>(sampleRate)) : 1.0f;
}

void Mixer::Apply(const Command& c) {
    Voice& v = voices[c.slot];
    if (c.op == Op::Start) {
        // Clears what the slot's last voice left behind, such as its position or a pending stop.
        v = Voice{};
        v.clip = c.clip;
        v.generation = c.generation;
        v.isActive = true;
        v.isLooping = c.flag;
        v.bus = c.bus;
        v.volume = v.volumeTarget = std::max(0.0f, c.volume);
        v.envelope = c.seconds > 0.0f ? 0.0f : 1.0f;
        v.envelopeStep = RampStep(c.seconds);
    } else if (!v.isActive || v.generation != c.generation) {
        return;  // that voice already ended
    }
    switch (c.op) {
        // Start runs on through pitch and pan, so one command sets up the whole voice.
        case Op::Start:
        case Op::SetPitch:
            // The lower bound keeps step above zero, which AdvanceVoice divides by.
            v.pitch = std::clamp(c.pitch, 0.01f, 8.0f);
            // Source frames per output frame: a 22050 Hz clip in a 44100 Hz mix at pitch 1 moves
            // 0.5.
            v.step = v.pitch * static_cast<float>(v.clip->Frequency()) / static_cast<float>(sampleRate);
            if (c.op == Op::SetPitch) break;
            [[fallthrough]];
        case Op::SetPan: {
            const float pan = std::clamp(c.pan, -1.0f, 1.0f);
            // Panning only turns the far side down: pan 0.5 gives left 0.5 and right 1, the centre
            // 1 and 1.
            v.gainLeft = std::min(1.0f, 1.0f - pan);
            v.gainRight = std::min(1.0f, 1.0f + pan);
            break;
        }
        case Op::Stop:
            v.isStopping = true;
            v.envelopeTarget = 0.0f;
            // The rate is for a full ramp, so a voice at envelope 0.5 stopped over 1 s is silent
            // after 0.5 s.
            v.envelopeStep = RampStep(c.seconds);
            break;
        case Op::SetVolume:
            v.volumeTarget = std::max(0.0f, c.volume);
            break;
        case Op::SetLooping:
            v.isLooping = c.flag;
            break;
        case Op::SetPaused:
            // A stop wins: resuming here would raise the envelope target again and undo the
            // fade-out.
            if (v.isStopping) break;
            v.isPaused = c.flag;
            v.envelopeTarget = c.flag ? 0.0f : 1.0f;
            v.envelopeStep = RampStep(kPauseFadeSeconds);
            break;
    }
}

void Mixer::EndVoice(Voice& v, uint32_t slot) {
    v.isActive = false;
    v.clip = nullptr;
    // Must come last. Once this store is seen, the game side may reuse the slot and release the
    // clip.
    endedGeneration[slot].store(v.generation, std::memory_order_release);
}

// Adds to out, so the caller must have cleared it and filled busGainBlock for these frames.
void Mixer::MixVoice(Voice& v, uint32_t slot, float* out, int frames) {
    const AudioClip& clip = *v.clip;
    if (!clip.HasSamples()) {
        AdvanceVoice(v, slot, frames);  // a clip without samples sounds as silence
        return;
    }
    const int length = clip.Frames();
    const int channels = clip.Channels();
    const int rightOffset = channels == 2 ? 1 : 0;
    const int16_t* data = clip.Data().data();
    const float smooth = Smoothing(sampleRate);
    const float* gainBus = busGainBlock[static_cast<size_t>(v.bus)].data();
    // locals, not the voice's fields: writes to `out` could alias them and stall every sample
    double position = v.position;
    float envelope = v.envelope, volume = v.volume;
    const float envelopeTarget = v.envelopeTarget, envelopeStep = v.envelopeStep,
                volumeTarget = v.volumeTarget;
    const float gainLeft = v.gainLeft * AudioClip::kSampleScale,
                gainRight = v.gainRight * AudioClip::kSampleScale;
    const double step = v.step;
    const bool isLooping = v.isLooping;
    bool hasEnded = false;
    for (int i = 0; i < frames; ++i) {
        if (envelope != envelopeTarget) {
            envelope = envelope < envelopeTarget ? std::min(envelopeTarget, envelope + envelopeStep)
                                                 : std::max(envelopeTarget, envelope - envelopeStep);
        }
        // Leaving before position moves is what lets a paused voice resume at the exact frame it
        // stopped on.
        if (envelope <= 0.0f && envelopeTarget <= 0.0f) {
            hasEnded = v.isStopping;
            break;  // stopped, or paused holding its place
        }
        volume += (volumeTarget - volume) * smooth;
        const int index = static_cast<int>(position);
        // Linear interpolation: position 2.25 takes three quarters of frame 2 and one quarter of
        // frame 3.
        const float frac = static_cast<float>(position - index);
        int next = index + 1;
        // Past the last frame a loop blends into frame 0, while a single play repeats the last
        // frame.
        if (next >= length) next = isLooping ? 0 : index;
        const int16_t* a = data + index * channels;
        const int16_t* b = data + next * channels;
        const float a0 = a[0], b0 = b[0], a1 = a[rightOffset], b1 = b[rightOffset];
        const float left = a0 + (b0 - a0) * frac;
        const float right = a1 + (b1 - a1) * frac;
        const float gain = envelope * volume * gainBus[i];
        out[2 * i] += left * gain * gainLeft;
        out[2 * i + 1] += right * gain * gainRight;
        position += step;
        if (position >= length) {
            if (!isLooping) {
                hasEnded = true;
                break;
            }
            // Keeps the overshoot so loops stay in time: 100.5 in a clip of 100 frames becomes
            // 0.5.
            position = std::fmod(position, static_cast<double>(length));
        }
    }
    v.position = position;
    v.envelope = envelope;
    v.volume = volume;
    if (hasEnded) EndVoice(v, slot);
}

void Mixer::AdvanceVoice(Voice& v, uint32_t slot, int frames) {
    // The per-sample loop of MixVoice in closed form: the envelope ramps linearly to its target, the
    // position moves `step` frames per output frame, and the voice ends where that loop would end it.
    const double length = v.clip->Frames();
    double remaining = frames;
    bool hasEnded = false;
    if (v.envelope != v.envelopeTarget) {
        const double distance = std::fabs(static_cast<double>(v.envelopeTarget) - v.envelope);
        // Frames until the target is reached: distance 1 at 1/441 per frame is 441. The small
        // subtraction stops a rounding error from turning that into 442.
        const double toTarget = std::max(1.0, std::ceil(distance / std::max(v.envelopeStep, 1e-9f) - 1e-6));
        if (toTarget <= remaining) {
            // Fading to silence: the frame that reaches 0 produces nothing and the loop stops there.
            const double audible = v.envelopeTarget <= 0.0f ? toTarget - 1.0 : toTarget;
            v.envelope = v.envelopeTarget;
            if (v.envelopeTarget <= 0.0f) {
                // The clip moves only for the frames that were heard: a 441-frame fade-out with
                // 500 left advances it by 440.
                remaining = audible;
                hasEnded = v.isStopping;
            }
        } else {
            const float moved = static_cast<float>(remaining) * v.envelopeStep;
            v.envelope = v.envelope < v.envelopeTarget ? v.envelope + moved : v.envelope - moved;
        }
    } else if (v.envelopeTarget <= 0.0f && v.envelope <= 0.0f) {
        remaining = 0.0;  // paused holding its place, or stopped
        hasEnded = v.isStopping;
    }
    if (remaining > 0.0) {
        // The same as applying the per-sample smoothing remaining times, since each step keeps a
        // fixed share of the gap.
        const float keep = std::pow(1.0f - Smoothing(sampleRate), static_cast<float>(remaining));
        v.volume = v.volumeTarget + (v.volume - v.volumeTarget) * keep;
        const double step = v.step;
        // Steps until the position reaches the end: from 98.5 of 100 at step 1 it is 2.
        const double toEnd = std::ceil((length - v.position) / step);
        if (!v.isLooping && toEnd <= remaining) {
            v.position = length;
            hasEnded = true;
        } else {
            v.position += step * remaining;
            if (v.position >= length) v.position = std::fmod(v.position, length);
        }
    }
    if (hasEnded) EndVoice(v, slot);
}

void Mixer::AdvanceGains(int frames) {
    const float keep = std::pow(1.0f - Smoothing(sampleRate), static_cast<float>(frames));
    for (size_t b = 0; b < busGain.size(); ++b) {
        const float target = busVolume[b].load(std::memory_order_relaxed);
        busGain[b] = target + (busGain[b] - target) * keep;
    }
    const float masterTarget = masterVolume.load(std::memory_order_relaxed);
    masterGain = masterTarget + (masterGain - masterTarget) * keep;
    const float pauseTarget = isAllPaused.load(std::memory_order_relaxed) ? 0.0f : 1.0f;
    const float pauseMoved = RampStep(kPauseFadeSeconds) * static_cast<float>(frames);
    pauseGain = pauseTarget > pauseGain ? std::min(pauseTarget, pauseGain + pauseMoved)
                                        : std::max(pauseTarget, pauseGain - pauseMoved);
}

void Mixer::Advance(int frames) {
    while (auto c = commands.Pop()) Apply(*c);
    // Block by block as Mix goes, so a global pause holds every voice exactly where Mix would.
    for (int offset = 0; offset < frames; offset += kBlock) {
        const int n = std::min(kBlock, frames - offset);
        const float pauseTarget = isAllPaused.load(std::memory_order_relaxed) ? 0.0f : 1.0f;
        // While fully paused nothing moves, though commands are still applied. A voice stopped
        // during that time therefore ends, and frees its slot, only after the resume.
        if (pauseGain <= 0.0f && pauseTarget <= 0.0f) continue;
        for (uint32_t s = 0; s < kMaxVoices; ++s)
            if (voices[s].isActive) AdvanceVoice(voices[s], s, n);
        AdvanceGains(n);
    }
}

void Mixer::Mix(float* out, int frames) {
    while (auto c = commands.Pop()) Apply(*c);
    std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
    const float smooth = Smoothing(sampleRate);
    const float pauseStep = RampStep(kPauseFadeSeconds);
    const float masterTarget = masterVolume.load(std::memory_order_relaxed);
    const float pauseTarget = isAllPaused.load(std::memory_order_relaxed) ? 0.0f : 1.0f;
    for (int offset = 0; offset < frames; offset += kBlock) {
        const int n = std::min(kBlock, frames - offset);
        float* block = out + static_cast<size_t>(offset) * kChannels;
        if (pauseGain <= 0.0f && pauseTarget <= 0.0f) continue;  // everything holds its place
        // The smoothed bus gain is worked out once per sample here, so all voices on a bus share
        // one curve and do not advance it again.
        for (size_t b = 0; b < busGain.size(); ++b) {
            const float target = busVolume[b].load(std::memory_order_relaxed);
            for (int i = 0; i < n; ++i)
                busGainBlock[b][static_cast<size_t>(i)] = busGain[b] += (target - busGain[b]) * smooth;
        }
        for (uint32_t s = 0; s < kMaxVoices; ++s)
            if (voices[s].isActive) MixVoice(voices[s], s, block, n);
        for (int i = 0; i < n; ++i) {
            masterGain += (masterTarget - masterGain) * smooth;
            // Voices keep moving while this ramp runs; they hold from the next block after it
            // reaches 0.
            pauseGain = pauseTarget > pauseGain ? std::min(pauseTarget, pauseGain + pauseStep)
                                                : std::max(pauseTarget, pauseGain - pauseStep);
            const float g = masterGain * pauseGain;
            // Limited only after the master gain, so a loud sum of voices can still be turned down
            // without clipping.
            block[2 * i] = std::clamp(block[2 * i] * g, -1.0f, 1.0f);
            block[2 * i + 1] = std::clamp(block[2 * i + 1] * g, -1.0f, 1.0f);
        }
    }
}

}  // namespace engine
