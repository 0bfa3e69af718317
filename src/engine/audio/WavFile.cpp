/*
 * Writes a clip as a 44-byte RIFF/WAVE header followed by its 16-bit samples. Every number goes
 * out byte by byte, lowest first, so the file is little-endian whatever the host's byte order.
 */
#include "engine/audio/WavFile.h"

#include <cstdint>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

namespace {
void Put32(std::ofstream& out, uint32_t v) {
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    out.write(b, 4);
}
void Put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
}  // namespace

bool WriteWav(const std::string& path, const AudioClip& clip) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::Error("Audio: cannot write \"", path, "\"");
        return false;
    }
    const auto pcm = clip.ToInt16();
    const auto channels = static_cast<uint16_t>(clip.Channels());
    const auto rate = static_cast<uint32_t>(clip.Frequency());
    const auto bytes = static_cast<uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    // This size leaves out the eight bytes up to and including itself: 36 more header bytes plus
    // the samples. 1000 samples give 2000 data bytes and 2036 here.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    // Format tag 1 is uncompressed PCM.
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second: 44100 Hz stereo gives 176400.
    Put32(out, rate * channels * 2);
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (int16_t s : pcm) Put16(out, static_cast<uint16_t>(s));
    if (!out) {
        Log::Error("Audio: writing \"", path, "\" failed");
        return false;
    }
    return true;
}

}  // namespace engine
