#pragma once
// The mixer that audio components play through; none installed means the game is silent.
namespace engine {

class Mixer;

class AudioService {
public:
    /// The app installs its mixer after opening the device, and clears it (null) before destroying it.
    static void Install(Mixer* mixer);
    [[nodiscard]] static Mixer* Get();
};

}  // namespace engine
