#pragma once
// Object names of the advert manager and the house advert screen that code and scripts look up.
#include <string_view>

namespace game::advertNames {

inline constexpr std::string_view kAdManager = "AdManager";
/// The house advert's own canvas, drawn over every other one while an advert shows.
inline constexpr std::string_view kAdvertCanvas = "AdvertCanvas";
inline constexpr std::string_view kAdvertScreen = "HouseAdvertUI";
inline constexpr std::string_view kTitle = "PromoTitle";
inline constexpr std::string_view kBody = "PromoBody";
inline constexpr std::string_view kCountdown = "CountdownTxt";
inline constexpr std::string_view kCountdownNumber = "CountdownNumber";
inline constexpr std::string_view kCloseBtn = "AdvertCloseBtn";
/// Beside a button that needs a rewarded advert: shown while none is loaded.
inline constexpr std::string_view kUnavailable = "UnavailableTxt";

}  // namespace game::advertNames
