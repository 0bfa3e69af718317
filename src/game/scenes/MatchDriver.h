#pragma once
// Plays one whole match headless: loads "Playfield", steps fixed frames until the match is left, and
// hands back its outcome record.
#include <functional>
#include <string>

#include "engine/core/World.h"

namespace game {

struct MatchRunOptions {
    double frameDelta = 1.0 / 60.0;    // real seconds per frame
    double maxSeconds = 900.0;         // real seconds; then the match is abandoned
    bool scriptedFootballers = true;   // drive both footballers with MatchBot
    bool pressContinue = true;         // leave through the post-match continue button once shown
    std::function<void()> afterFrame;  // after each frame's step (a renderer drawing it); may be empty
};

/// Registers "Playfield" (and an empty "Main" when the world has none), plays the match the
/// preference store describes, and returns the MatchSummary as JSON ("" when none was left).
/// The summary object is consumed.
std::string RunMatch(engine::World& world, const MatchRunOptions& options = {});

}  // namespace game
