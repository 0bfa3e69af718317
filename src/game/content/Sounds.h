#pragma once
// The game's clip library: every effect and music loop, synthesised on first use and cached.
#include <future>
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
    /// Generates every effect now (a few tens of milliseconds), so the first play does not wait.
    static void WarmUpEffects();
    /// Generates the music loops on a worker thread; Get waits for a loop still being made.
    [[nodiscard]] static std::future<void> WarmUpMusicAsync();
    /// Starts generating every clip on a few worker threads, the menu music first, so the game's
    /// first scene finds them made; Get waits only for a clip still being made. The workers stop
    /// taking clips at exit. Later calls do nothing.
    static void StartWarmUp();
};

}  // namespace game
