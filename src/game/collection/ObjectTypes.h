/*
 * Defines the collectables' enumerations and turns their values into their names. The values
 * double as indexes into the name tables, and a category's value is also its bit position in
 * MaskOf, so an enumeration and its table must change together.
 */
#pragma once
// Enumerations of the collectable objects; saved keys hold the member names exactly as spelled here.
#include <array>
#include <string_view>

namespace game {

// Each value must stay below 32 to fit the 32-bit CategoryMask; beard, the last, is 11 and gives
// the bit 2048.
enum class ObjectCategory {
    head = 0,
    face,
    chest,
    legs,
    foot,
    background,
    ball,
    skinColor,
    wheelSpin,
    skin,
    facePaint,
    beard
};
enum class Rareness { common = 0, rare, ultraRare, special };
enum class SkinColors { lightSkin = 0, brownSkin, darkSkin };

// Kept by hand: a category missing here is skipped by code that loops over this list.
inline constexpr std::array allObjectCategories{
    ObjectCategory::head, ObjectCategory::face,      ObjectCategory::chest,
    ObjectCategory::legs, ObjectCategory::foot,      ObjectCategory::background,
    ObjectCategory::ball, ObjectCategory::skinColor, ObjectCategory::wheelSpin,
    ObjectCategory::skin, ObjectCategory::facePaint, ObjectCategory::beard};

// Looks the name up by value, so the table must follow the enumeration's order: beard is 11 and
// reads names[11]. A value outside it gives an empty view, a negative one included, since the cast
// makes it very large.
[[nodiscard]] constexpr std::string_view ToName(ObjectCategory c) {
    constexpr std::array<std::string_view, 12> names{"head",      "face",       "chest",     "legs",
                                                     "foot",      "background", "ball",      "skinColor",
                                                     "wheelSpin", "skin",       "facePaint", "beard"};
    const auto i = static_cast<size_t>(c);
    return i < names.size() ? names[i] : "";
}

[[nodiscard]] constexpr std::string_view ToName(Rareness r) {
    constexpr std::array<std::string_view, 4> names{"common", "rare", "ultraRare", "special"};
    const auto i = static_cast<size_t>(r);
    return i < names.size() ? names[i] : "";
}

[[nodiscard]] constexpr std::string_view ToName(SkinColors s) {
    constexpr std::array<std::string_view, 3> names{"lightSkin", "brownSkin", "darkSkin"};
    const auto i = static_cast<size_t>(s);
    return i < names.size() ? names[i] : "";
}

}  // namespace game
