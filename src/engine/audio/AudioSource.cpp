/*
 * Forwards play, stop and setting changes of a scene object to the installed mixer, and keeps only
 * handles to the voices. Volume, loop and pitch are stored here first, so they survive when no
 * mixer is installed and are used by the next Play. A handle may go stale at any time, as the
 * mixer ignores one whose voice has ended.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioService.h"

namespace engine {

// voice and oneShots are left empty, so the copy cannot stop or alter the original's sounds.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      playOnAwake(other.playOnAwake),
      currentClip(other.currentClip),
      currentVolume(other.currentVolume),
      currentPitch(other.currentPitch),
      isLooping(other.isLooping),
      bus(other.bus) {}

void AudioSource::SetVolume(float value) {
    currentVolume = std::clamp(value, 0.0f, 1.0f);
    if (Mixer* m = AudioService::Get()) m->SetVolume(voice, currentVolume);
}

void AudioSource::SetLoop(bool value) {
    isLooping = value;
    if (Mixer* m = AudioService::Get()) m->SetLooping(voice, isLooping);
}

void AudioSource::SetPitch(float value) {
    currentPitch = value;
    if (Mixer* m = AudioService::Get()) m->SetPitch(voice, currentPitch);
}

void AudioSource::Play() {
    Mixer* m = AudioService::Get();
    if (!m || !currentClip) return;
    // The old voice is stopped before its handle is overwritten, since this source could not reach
    // it afterwards.
    m->Stop(voice);
    voice = m->Play(currentClip,
                    {.volume = currentVolume, .pitch = currentPitch, .isLooping = isLooping, .bus = bus});
}

void AudioSource::Stop() {
    if (Mixer* m = AudioService::Get()) m->Stop(voice);
    voice = {};
}

void AudioSource::Pause() {
    if (Mixer* m = AudioService::Get()) m->SetPaused(voice, true);
}

void AudioSource::UnPause() {
    if (Mixer* m = AudioService::Get()) m->SetPaused(voice, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    Mixer* m = AudioService::Get();
    if (!m || !oneShot) return;
    // Drops the handles of ended one-shots first, or the list would grow with each shot.
    std::erase_if(oneShots, [m](VoiceHandle v) { return !m->IsPlaying(v); });
    const VoiceHandle v =
        m->Play(std::move(oneShot),
                {.volume = currentVolume * std::max(0.0f, volumeScale), .pitch = currentPitch, .bus = bus});
    if (v.IsValid()) oneShots.push_back(v);
}

bool AudioSource::isPlaying() const {
    const Mixer* m = AudioService::Get();
    return m && m->IsPlaying(voice);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::StopEverything() {
    if (Mixer* m = AudioService::Get()) {
        m->Stop(voice);
        for (VoiceHandle v : oneShots) m->Stop(v);
    }
    voice = {};
    oneShots.clear();
}

void AudioSource::OnDisable() { StopEverything(); }
void AudioSource::OnDestroy() { StopEverything(); }

void AudioListener::SetVolume(float volume) {
    if (Mixer* m = AudioService::Get()) m->SetMasterVolume(std::clamp(volume, 0.0f, 1.0f));
}

// Without a mixer the volume reads as 1, and a value set then is not kept.
float AudioListener::Volume() {
    const Mixer* m = AudioService::Get();
    return m ? m->MasterVolume() : 1.0f;
}

// Separate from the per-voice pause: a source paused on its own stays paused after a global
// resume.
void AudioListener::SetPause(bool isPaused) {
    if (Mixer* m = AudioService::Get()) m->SetAllPaused(isPaused);
}

}  // namespace engine
