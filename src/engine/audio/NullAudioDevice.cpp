#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace engine {

namespace {
constexpr int kChunkFrames = 512;
}

NullAudioDevice::NullAudioDevice(Mixer& target) : mixer(target) {}

void NullAudioDevice::Pump(double seconds) {
    if (!(seconds > 0.0)) return;
    // a long stall is clamped: nobody listens, and mixing minutes of backlog would stall the frame
    pendingFrames += std::min(seconds, 1.0) * mixer.SampleRate();
    auto frames = static_cast<long>(std::floor(pendingFrames));
    pendingFrames -= static_cast<double>(frames);
    // Nobody hears the mix: voices, fades and endings move on arithmetically, in the chunks a card pulls.
    while (frames > 0) {
        const int n = static_cast<int>(std::min<long>(frames, kChunkFrames));
        mixer.Advance(n);
        frames -= n;
    }
}

}  // namespace engine
