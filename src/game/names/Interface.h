#pragma once
// Names inside interface pieces that several scenes build the same way: a button's label, the
// generic parts of a panel, and the confirmation dialog the confirmations copy and fill.
#include <string_view>

namespace game::names::ui {

inline constexpr std::string_view label = "Text";  // a button's label, made by the interface toolkit
inline constexpr std::string_view text = "Text";
inline constexpr std::string_view title = "Title";
inline constexpr std::string_view subtitle = "Subtitle";
inline constexpr std::string_view body = "Body";
inline constexpr std::string_view panel = "Panel";
inline constexpr std::string_view box = "Box";

}  // namespace game::names::ui

namespace game::names::confirmation {

// ConfirmationUI › Panel › Title, Body › Text, ContinueBtn, CancelBtn
inline constexpr std::string_view ui = "ConfirmationUI";
inline constexpr std::string_view panel = "Panel";
inline constexpr std::string_view title = "Title";
inline constexpr std::string_view body = "Body";
inline constexpr std::string_view bodyText = "Text";
inline constexpr std::string_view continueBtn = "ContinueBtn";
inline constexpr std::string_view cancelBtn = "CancelBtn";

}  // namespace game::names::confirmation
