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
    /// Pulls and discards the mix for `seconds` of real time; the null device's clock. A sound card ignores
    /// it.
    virtual void Pump(double seconds) = 0;
};

/// Pulls from the mixer only when pumped, so voices end and music advances in step with the caller.
class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(Mixer& mixer);
    [[nodiscard]] bool IsAudible() const override { return false; }
    void Pump(double seconds) override;

private:
    Mixer& mixer;
    std::vector<float> scratch;
    double pendingFrames = 0.0;
};

/// The sound card when one opens (and `isHeadless` is false), else the null device with one log line.
/// The mixer must outlive the device.
std::unique_ptr<AudioDevice> OpenAudioDevice(Mixer& mixer, bool isHeadless);

}  // namespace engine
