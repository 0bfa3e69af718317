#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace engine {

namespace {
constexpr int kChunkFrames = 512;
}

NullAudioDevice::NullAudioDevice(Mixer& target)
    : mixer(target), scratch(static_cast<size_t>(kChunkFrames) * Mixer::kChannels) {}

void NullAudioDevice::Pump(double seconds) {
    if (!(seconds > 0.0)) return;
    // a long stall is clamped: nobody listens, and mixing minutes of backlog would stall the frame
    pendingFrames += std::min(seconds, 1.0) * mixer.SampleRate();
    auto frames = static_cast<long>(std::floor(pendingFrames));
    pendingFrames -= static_cast<double>(frames);
    while (frames > 0) {
        const int n = static_cast<int>(std::min<long>(frames, kChunkFrames));
        mixer.Mix(scratch.data(), n);
        frames -= n;
    }
}

}  // namespace engine
