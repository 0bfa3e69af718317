#pragma once
// The sound card through SDL2: SDL's audio thread pulls stereo float frames from the mixer.
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
public:
    /// Null (after one log line naming SDL's reason) when no device opens.
    static std::unique_ptr<SdlAudioDevice> Open(Mixer& mixer);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    [[nodiscard]] bool IsAudible() const override { return true; }
    void Pump(double) override {}

private:
    SdlAudioDevice(Mixer& mixer, unsigned deviceId);
    [[maybe_unused]] Mixer& mixer;  // the callback reads it through SDL: it must outlive the device
    unsigned deviceId = 0;
};

}  // namespace engine
