/*
 * Maps rareness and category values to fixed colours and Spanish words, without state, and usable
 * in constant expressions. Each lookup is a switch with no default, followed by one last return
 * for whatever falls out of it. The labels are views of string literals, so they stay valid for
 * the whole run.
 */
#pragma once
// The collection screens' colours and words: the interface skin's palette, and the rareness of an
// object as a colour and a Spanish label.
#include <string_view>

#include "engine/ui/UiTypes.h"
#include "game/collection/ObjectTypes.h"

namespace game::collectionstyle {

inline constexpr engine::Color kInk = engine::Color::Rgba8(0x1E, 0x22, 0x33);
inline constexpr engine::Color kPanel = engine::Color::Rgba8(0x2B, 0x3A, 0x8C);
inline constexpr engine::Color kPanelDeep = engine::Color::Rgba8(0x1F, 0x2B, 0x6E);
inline constexpr engine::Color kAccent = engine::Color::Rgba8(0xFF, 0xC9, 0x28);
inline constexpr engine::Color kGo = engine::Color::Rgba8(0x3D, 0xCB, 0x5C);
inline constexpr engine::Color kCell = engine::Color::Rgba8(0xF4, 0xF1, 0xE8);

// common breaks out to the colour after the switch, so a value that matches no case gets that
// colour too.
[[nodiscard]] constexpr engine::Color RarenessColor(Rareness r) {
    switch (r) {
        case Rareness::rare:
            return engine::Color::Rgba8(0x2F, 0x8B, 0xFF);
        case Rareness::ultraRare:
            return engine::Color::Rgba8(0xA4, 0x4B, 0xF2);
        case Rareness::special:
            return engine::Color::Rgba8(0xFF, 0xB3, 0x1A);
        case Rareness::common:
            break;
    }
    return engine::Color::Rgba8(0x8C, 0x9B, 0xB5);
}

// Keep its cases in step with RarenessColor: a rareness added to neither shows as "Común" in the
// common colour.
[[nodiscard]] constexpr std::string_view RarenessLabel(Rareness r) {
    switch (r) {
        case Rareness::rare:
            return "Rara";
        case Rareness::ultraRare:
            return "Ultrarrara";
        case Rareness::special:
            return "Especial";
        case Rareness::common:
            break;
    }
    return "Común";
}

/// What a category is called on the screens.
[[nodiscard]] constexpr std::string_view CategoryLabel(ObjectCategory c) {
    // Here every case returns, so the empty label is reached just by a value without a case, such
    // as a category added to the enum but not to this switch.
    switch (c) {
        case ObjectCategory::head:
            return "Cabeza";
        case ObjectCategory::face:
            return "Cara";
        case ObjectCategory::chest:
            return "Camiseta";
        case ObjectCategory::legs:
            return "Pantalón";
        case ObjectCategory::foot:
            return "Botas";
        case ObjectCategory::background:
            return "Fondo";
        case ObjectCategory::ball:
            return "Balón";
        case ObjectCategory::skinColor:
            return "Color de piel";
        case ObjectCategory::wheelSpin:
            return "Tirada";
        case ObjectCategory::skin:
            return "Piel";
        case ObjectCategory::facePaint:
            return "Pintura";
        case ObjectCategory::beard:
            return "Barba";
    }
    return "";
}

}  // namespace game::collectionstyle
