/*
 * Opens the sound card through SDL and lets SDL's audio thread pull samples from the mixer. If
 * headless is asked for or no card opens, the null device takes its place, so callers get a device
 * either way.
 */
#include "engine/audio/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
void Callback(void* user, Uint8* stream, int bytes) {
    auto* mixer = static_cast<Mixer*>(user);
    // SDL counts bytes, Mix counts frames: 4096 bytes at 8 per stereo float frame are 512 frames.
    mixer->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * Mixer::kChannels));
}
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("Audio: no audio device (", SDL_GetError(), "); the game runs silent");
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = mixer.SampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = 512;  // about 12 ms at 44.1 kHz
    want.callback = Callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // no allowed changes: SDL converts to whatever the card wants, the mixer always sees this format
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        Log::Info("Audio: no audio device (", SDL_GetError(), "); the game runs silent");
        // No device object exists yet whose destructor would release the subsystem, so this path
        // must do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; the callback starts running only after this.
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(mixer, id));
}

SdlAudioDevice::SdlAudioDevice(Mixer& target, unsigned id) : mixer(target), deviceId(id) {}

SdlAudioDevice::~SdlAudioDevice() {
    // Once this returns the callback no longer runs, so the mixer may be destroyed afterwards.
    SDL_CloseAudioDevice(deviceId);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioDevice> OpenAudioDevice(Mixer& mixer, bool isHeadless) {
    if (!isHeadless) {
        if (auto device = SdlAudioDevice::Open(mixer)) return device;
    }
    return std::make_unique<NullAudioDevice>(mixer);
}

}  // namespace engine
