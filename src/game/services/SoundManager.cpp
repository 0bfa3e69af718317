/*
 * Plays the game's music and effects through one component that stays alive across scene loads.
 * Awake settles which instance is kept and makes the sources it lacks; Start then sets looping,
 * starts the menu music and applies the saved switches, so the menu clip must be in place before
 * Start. Named and external effects check GetSoundStatus before they play, while music and
 * whistles rely on the volume UpdateAudio has set. Sources made for a single effect wait in
 * createdSources until RemoveAfter or DestroyExternalSources ends them.
 */
#include "game/services/SoundManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/content/Sounds.h"
#include "game/save/SavedKeys.h"

namespace game {

using engine::AudioSource;
using engine::Ref;

Ref<SoundManager> SoundManager::sharedInstance;

namespace {
/// A music loop left out by LoadDefaultClips, fetched the first time it is wanted.
const SoundManager::Clip& Loop(SoundManager::Clip& slot, const char* name) {
    // A filled slot is reused by later calls; the returned reference points at the caller's slot,
    // not at a temporary.
    if (!slot) slot = Sounds::Get(name);
    return slot;
}
}  // namespace

void SoundManager::LoadDefaultClips() {
    auto get = [](const char* name) { return Sounds::Get(name); };
    menuMusicClip = get("menuMusic");
    goalPreDrop = get("goalPreDrop");
    goalDrop = get("goalDrop");
    missileClip = get("missile");
    flinchClip = get("flinch");
    celebShort = get("celebShort");
    ballTouch = get("ballTouch");
    whistle = get("whistle");
    caChing = get("caChing");
    success1Clip = get("success1");
    cheers = get("cheers");
    slide = get("slide");
    kick = get("kick");
    ballOnWall = get("ballOnWall");
}

void SoundManager::Awake() {
    if (sharedInstance && sharedInstance.get() != this) {
        // A later scene brought its own: the first one keeps playing.
        engine::Destroy(gameObject());
        return;
    }
    sharedInstance = this;
    gameObject().DontDestroyOnLoad();
    // Takes the field by reference so that a new source is stored in it; a source assigned
    // beforehand is kept.
    auto ensure = [&](Ref<AudioSource>& r) {
        if (!r) r = &gameObject().AddComponent<AudioSource>();
    };
    ensure(musicSource);
    ensure(backgroundSource);
    ensure(soundSource);
    musicSource->SetBus(engine::AudioBus::Music);
    backgroundSource->SetBus(engine::AudioBus::Music);
}

void SoundManager::Start() {
    // Keeps a duplicate from starting a second menu track.
    if (sharedInstance.get() != this) return;
    if (musicSource) musicSource->SetLoop(loopMusic);
    if (backgroundSource) backgroundSource->SetLoop(loopBackground);
    if (soundSource) soundSource->SetLoop(loopEffects);
    // The music starts even when its switch is off: UpdateAudio then sets its volume to 0, and
    // switching it on later only has to raise the volume.
    StartMusic();
    UpdateAudio();
}

void SoundManager::OnDestroy() {
    // A duplicate being destroyed must leave the reference to the kept instance alone.
    if (sharedInstance.get() == this) sharedInstance = nullptr;
}

void SoundManager::PlayMusic(const Clip& clip) {
    if (!musicSource) return;
    musicSource->Stop();
    musicSource->SetClip(clip);
    musicSource->Play();
}

void SoundManager::PlayMenuMusic() {
    if (!musicSource) return;
    musicSource->SetClip(menuMusicClip);
    musicSource->Play();
}

void SoundManager::PlayMatchMusic() {
    if (!musicSource) return;
    musicSource->SetClip(Loop(matchMusicClip, "matchMusic"));
    musicSource->Play();
}

void SoundManager::PlayCinematicMusic() {
    if (!musicSource) return;
    musicSource->SetClip(Loop(cinematicMusicClip, "cinematicMusic"));
    musicSource->Play();
}

void SoundManager::StartMusic() {
    if (menuMusicClip) PlayMenuMusic();
}

SoundManager::Clip SoundManager::GetGenericTrainingMusicClip() {
    return Loop(genericTrainingMusicClip, "trainingMusic");
}

SoundManager::Clip SoundManager::GetAudioClipBy(SoundEffect sx) const {
    switch (sx) {
        case SoundEffect::goalPreDrop:
            return goalPreDrop;
        case SoundEffect::goalDrop:
            return goalDrop;
        case SoundEffect::missile:
            return missileClip;
        case SoundEffect::flinch:
            return flinchClip;
        case SoundEffect::celebShort:
            return celebShort;
        case SoundEffect::ballTouch:
            return ballTouch;
        case SoundEffect::whistle:
            return whistle;
        case SoundEffect::caChing:
            return caChing;
        case SoundEffect::success1:
            return success1Clip;
    }
    // Reached by a value outside the enum, such as 9 cast to SoundEffect; PlaySoundEffect then
    // plays nothing.
    return nullptr;
}

void SoundManager::PlaySoundEffect(SoundEffect sx, engine::GameObject* comingFrom) {
    PlaySoundEffect(sx, comingFrom, soundSourceVolume);
}

void SoundManager::PlaySoundEffect(SoundEffect sx, engine::GameObject* comingFrom, float volume) {
    Clip clip = GetAudioClipBy(sx);
    // Leaving before a source is made means a muted effect adds no component to the caller's
    // object.
    if (!clip || !GetSoundStatus()) return;
    AudioSource* source = soundSource.get();
    if (comingFrom) {
        source = &comingFrom->AddComponent<AudioSource>();
        // Listed so DestroyExternalSources can end it early; otherwise the source of a clip 1.2
        // seconds long is removed after 1.2 real seconds.
        createdSources.emplace_back(source);
        StartRoutine(RemoveAfter(Ref<AudioSource>(source), clip->Length()));
    }
    PlayOnSource(source, clip, volume);
}

void SoundManager::PlayNamedEffect(std::string_view clipName) {
    if (!GetSoundStatus()) return;
    Clip clip = Sounds::Get(clipName);
    if (!clip) return;
    // A source of its own, so a power-up never cuts the whistle or the cheers short.
    AudioSource* source = &gameObject().AddComponent<AudioSource>();
    createdSources.emplace_back(source);
    StartRoutine(RemoveAfter(Ref<AudioSource>(source), clip->Length()));
    PlayOnSource(source, clip, soundSourceVolume);
}

// The source is passed by value so the coroutine holds its own copy across the wait; a reference
// would dangle once the caller's temporary is gone.
engine::Routine SoundManager::RemoveAfter(Ref<AudioSource> source, float seconds) {
    co_await engine::WaitRealSeconds{seconds};
    if (AudioSource* s = source.get()) engine::Destroy(*s);
    // Entries whose source vanished along with its object are dropped too, so dead references do
    // not pile up.
    std::erase_if(createdSources, [&](const Ref<AudioSource>& r) { return !r || r == source; });
}

// Stopping first cuts off whatever the source was playing. The volume stays on the source
// afterwards, and the whistles and cheers read it back from soundSource.
void SoundManager::PlayOnSource(AudioSource* source, const Clip& clip, float volume) {
    if (!source) return;
    source->SetVolume(volume);
    source->Stop();
    source->SetClip(clip);
    source->Play();
}

void SoundManager::PlayStartWhistle() {
    // No status check is needed here: with sound off UpdateAudio has set the source to 0, and
    // handing its own volume back keeps it there. The 0.f only avoids reading a null source, which
    // PlayOnSource then ignores.
    PlayOnSource(soundSource.get(), whistle, soundSource ? soundSource->volume() : 0.f);
}
void SoundManager::PlayOneWhistle() { PlayStartWhistle(); }
void SoundManager::PlayEndWhistle() { PlayStartWhistle(); }
void SoundManager::PlayCheers() {
    PlayOnSource(soundSource.get(), cheers, soundSource ? soundSource->volume() : 0.f);
}

// The source is the caller's, so volume and looping are set again at each play. UpdateAudio does
// not reach it: switching sound off holds back later calls only.
void SoundManager::PlayExternal(AudioSource& source, const Clip& clip) {
    if (!GetSoundStatus()) return;
    source.SetClip(clip);
    source.SetVolume(externalSoundsVolume);
    source.SetLoop(loopExternalSounds);
    source.Play();
}

void SoundManager::PlayKick(AudioSource& source) { PlayExternal(source, kick); }
void SoundManager::PlaySlide(AudioSource& source) { PlayExternal(source, slide); }
void SoundManager::PlayBallOnWall(AudioSource& source) { PlayExternal(source, ballOnWall); }

// Only a stored 1 means on: after SetMusicStatus(2) the music counts as off, and ToggleMusic then
// stores 1.
bool SoundManager::GetMusicStatus() const { return savedKeys::musicStatus.Get() == 1; }
bool SoundManager::GetSoundStatus() const { return savedKeys::soundStatus.Get() == 1; }

void SoundManager::SetMusicStatus(int status) {
    savedKeys::musicStatus.Set(status);
    UpdateAudio();
}

void SoundManager::SetSoundStatus(int status) {
    savedKeys::soundStatus.Set(status);
    UpdateAudio();
}

void SoundManager::ToggleMusic() { SetMusicStatus(GetMusicStatus() ? 0 : 1); }
void SoundManager::ToggleSound() { SetSoundStatus(GetSoundStatus() ? 0 : 1); }

void SoundManager::UpdateAudio() {
    if (musicSource) musicSource->SetVolume(GetMusicStatus() ? musicSourceVolume : 0.f);
    if (soundSource) soundSource->SetVolume(GetSoundStatus() ? soundSourceVolume : 0.f);
}

// Ends the sources made by PlaySoundEffect and PlayNamedEffect; those that callers hand to
// PlayKick and the like are not in this list.
void SoundManager::DestroyExternalSources() {
    for (auto& r : createdSources)
        if (AudioSource* s = r.get()) engine::Destroy(*s);
    createdSources.clear();
}

}  // namespace game
