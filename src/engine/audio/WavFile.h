#pragma once
// 16-bit PCM WAV output, for listening to generated clips outside the game.
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

/// False (after one log line) when the file cannot be written.
bool WriteWav(const std::string& path, const AudioClip& clip);

}  // namespace engine
