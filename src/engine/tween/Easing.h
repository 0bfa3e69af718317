#pragma once
// Easing curves: pure functions from progress t in [0, 1] to an eased fraction.
// Every curve maps 0 to 0 and 1 to 1, except shake and punch, which swing about 0 and end back at 0
// (a tween using them ends where it started, having wobbled towards its target).
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : uint8_t {
    linear,
    inQuad,
    outQuad,
    inOutQuad,
    inCubic,
    outCubic,
    inOutCubic,
    inQuart,
    outQuart,
    inOutQuart,
    inQuint,
    outQuint,
    inOutQuint,
    inSine,
    outSine,
    inOutSine,
    inExpo,
    outExpo,
    inOutExpo,
    inCirc,
    outCirc,
    inOutCirc,
    inBounce,
    outBounce,
    inOutBounce,
    inBack,
    outBack,
    inOutBack,
    inElastic,
    outElastic,
    inOutElastic,
    spring,
    shake,
    punch,
};

/// The library's default curve, used wherever a tween is given no easing.
inline constexpr Ease kDefaultEase = Ease::outQuad;
inline constexpr int kEaseCount = int(Ease::punch) + 1;

namespace easing {

/// Eased fraction for progress t; t is clamped to [0, 1]. Back, elastic and spring overshoot.
[[nodiscard]] float Evaluate(Ease ease, float t);
/// Lower camel case name ("inOutQuart"), as authored data spells it.
[[nodiscard]] std::string_view Name(Ease ease);
/// Parses a name as written by Name, ignoring letter case and a leading "ease" ("easeOutBack").
[[nodiscard]] std::optional<Ease> Parse(std::string_view name);
/// Whether the curve returns to its start at t = 1 (shake, punch).
[[nodiscard]] constexpr bool ReturnsToStart(Ease ease) { return ease == Ease::shake || ease == Ease::punch; }

}  // namespace easing
}  // namespace engine
