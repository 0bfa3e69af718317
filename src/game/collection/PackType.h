#pragma once
// Kinds of item pack; saved keys hold the member names exactly as spelled here.
#include <array>
#include <string_view>

namespace game {

enum class PackType { wc6RandomItems = 0, wc3RandomItems, wc2RandomItems, wc1RandomItems, wcRandomFullTeam };

inline constexpr std::array allPackTypes{PackType::wc6RandomItems, PackType::wc3RandomItems,
                                         PackType::wc2RandomItems, PackType::wc1RandomItems,
                                         PackType::wcRandomFullTeam};

[[nodiscard]] constexpr std::string_view ToName(PackType p) {
    constexpr std::array<std::string_view, 5> names{"wc6RandomItems", "wc3RandomItems", "wc2RandomItems",
                                                    "wc1RandomItems", "wcRandomFullTeam"};
    const auto i = static_cast<size_t>(p);
    return i < names.size() ? names[i] : "";
}

}  // namespace game
