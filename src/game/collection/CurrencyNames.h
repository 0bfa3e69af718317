#pragma once
// Object names of the economy's screens and widgets that code and scripts look up.
#include <string_view>

namespace game::currencyNames {

inline constexpr std::string_view kCoinsBar = "CoinsBar";
inline constexpr std::string_view kNormicoinsBadge = "NormicoinsBadge";
inline constexpr std::string_view kBrunzicoinsBadge = "BrunzicoinsBadge";
/// The balance label inside a badge.
inline constexpr std::string_view kBalanceTxt = "BalanceTxt";
/// "Watch an advert for normicoins".
inline constexpr std::string_view kAdCoinsBtn = "AdCoinsBtn";

inline constexpr std::string_view kCantAffordUI = "CantAffordUI";
inline constexpr std::string_view kCompleteWithAdUI = "CompleteWithAdUI";
inline constexpr std::string_view kPanel = "Panel";
/// "Panel" › "ContinueBtn" of the complete-with-advert screen.
inline constexpr std::string_view kContinueBtnPath = "Panel/ContinueBtn";
inline constexpr std::string_view kContinueBtn = "ContinueBtn";
inline constexpr std::string_view kCloseBtn = "CloseBtn";

}  // namespace game::currencyNames
