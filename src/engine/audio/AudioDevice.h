#pragma once
// Where the mixer's output goes: a sound card (SDL backend) or nowhere (headless, tests).
#include <memory>
#include <vector>

namespace engine {

class Mixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// False for the null device: the game is silent.
    [[nodiscard]] virtual bool IsAudible() const = 0;
    /// Moves the mix on by `seconds` of real time; the null device's clock. A sound card ignores it.
    virtual void Pump(double seconds) = 0;
};

/// Advances the mixer only when pumped, so voices end and music moves on in step with the caller; it
/// never makes a sample.
class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(Mixer& mixer);
    [[nodiscard]] bool IsAudible() const override { return false; }
    void Pump(double seconds) override;

private:
    Mixer& mixer;
    double pendingFrames = 0.0;
};

/// The sound card when one opens (and `isHeadless` is false), else the null device with one log line.
/// The mixer must outlive the device.
std::unique_ptr<AudioDevice> OpenAudioDevice(Mixer& mixer, bool isHeadless);

}  // namespace engine
