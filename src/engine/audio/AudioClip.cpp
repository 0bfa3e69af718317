#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string clipName, std::vector<float> data, int channelCount, int sampleRate)
    : name(std::move(clipName)),
      samples(std::move(data)),
      channels(std::clamp(channelCount, 1, 2)),
      frequency(sampleRate > 0 ? sampleRate : kSampleRate) {
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    frames = static_cast<int>(samples.size() / static_cast<size_t>(channels));
}

AudioClip AudioClip::FromInt16(std::string clipName, std::span<const int16_t> data, int channelCount,
                               int sampleRate) {
    std::vector<float> out(data.size());
    std::transform(data.begin(), data.end(), out.begin(),
                   [](int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return AudioClip(std::move(clipName), std::move(out), channelCount, sampleRate);
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

float AudioClip::Rms() const {
    if (samples.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

std::vector<int16_t> AudioClip::ToInt16() const {
    std::vector<int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](float s) {
        return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return out;
}

}  // namespace engine
