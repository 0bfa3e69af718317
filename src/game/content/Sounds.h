#pragma once
// The game's clip library: every effect and music loop, synthesised on first use and cached.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

class Sounds {
public:
    /// The clip of that name, generated on first use (thread-safe); null and an error line when unknown.
    [[nodiscard]] static std::shared_ptr<const engine::AudioClip> Get(std::string_view name);
    [[nodiscard]] static std::vector<std::string> EffectNames();
    [[nodiscard]] static std::vector<std::string> MusicNames();
    [[nodiscard]] static bool IsMusic(std::string_view name);
    /// Starts making, on two worker threads, the clips every session plays (the menu music, then the
    /// match music; the effects), so the game's first scene finds them made; Get waits only for a
    /// clip still being made, and makes the others on first use. The workers stop taking clips at
    /// exit. Later calls, and calls while silent, do nothing.
    static void StartWarmUp();

    /// Silent (nobody listens: headless runs): Get hands out clips of the right length and channel
    /// count without samples, made in no time; they play, loop and end like the real ones.
    static void SetSilent(bool isSilent);
    [[nodiscard]] static bool IsSilent();
    struct Shape {
        int frames = 0;
        int channels = 0;
    };
    /// A clip's length and channels as Get would make it (zeros when unknown).
    [[nodiscard]] static Shape ShapeOf(std::string_view name);
};

}  // namespace game
