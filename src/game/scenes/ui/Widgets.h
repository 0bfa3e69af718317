#pragma once
// Styled interface pieces for screen and panel builders: texts, buttons and panels made with the
// toolkit and dressed from a style (see Skins.h), so a screen names its look instead of repeating
// colours, outlines and shadows. Each returns the component it made; the object is named `name`.
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/UiFactory.h"

namespace game::ui {

/// Letters: colour, an outline around the glyphs and a drop shadow (each off while clear).
struct TextStyle {
    engine::Color color = engine::Color::White();
    engine::Color outlineColor = engine::Color::Clear();
    float outlineWidth = 0.f;
    engine::Color shadowColor = engine::Color::Clear();
    engine::Vec2 shadowOffset{0.f};
};

/// An Outline component drawn around a face, offset by distance (canvas units).
struct EdgeStyle {
    engine::Color color = engine::Color::Black();
    engine::Vec2 distance{1.f, -1.f};
};

struct PanelStyle {
    engine::Color fill = engine::Color::White();
    float cornerRadius = 0.f;  // above 0: a rounded (sliced) panel
    std::optional<EdgeStyle> edge;
};

struct ButtonStyle {
    engine::Color face = engine::Color::White();
    float cornerRadius = 16.f;  // the toolkit's own
    std::optional<EdgeStyle> edge;
    float fontSize = 36.f;
    TextStyle label{engine::Color::Black()};
};

/// Anchors r at a point of its parent (0..1 on each axis) with the pivot there too, then offsets it.
engine::RectTransform& Place(engine::RectTransform& r, engine::Vec2 anchor, engine::Vec2 position);
/// The rect of an interface object (one made by the toolkit always has one).
[[nodiscard]] engine::RectTransform& RectOf(engine::Component& c);

/// An empty element of a size, centred on its parent.
engine::RectTransform& Element(engine::World& world, std::string_view name, engine::Transform& parent,
                               engine::Vec2 size = engine::Vec2(100.f));
/// An empty element filling its parent (a screen, a group of controls).
engine::RectTransform& Screen(engine::World& world, std::string_view name, engine::Transform& parent);

void Apply(engine::Text& text, const TextStyle& style);
/// A centred text in a box of `box` canvas units.
engine::Text& StyledText(engine::World& world, std::string_view name, engine::Transform& parent,
                         std::string text, float fontSize, engine::Vec2 box, const TextStyle& style);

/// A button with a centred label (none when label is empty); its label is the child "Text".
engine::Button& StyledButton(engine::World& world, std::string_view name, engine::Transform& parent,
                             std::string label, engine::Vec2 size, const ButtonStyle& style);
/// The label of a button made by the toolkit, or null.
[[nodiscard]] engine::Text* LabelOf(engine::Button& button);

engine::Image& StyledPanel(engine::World& world, std::string_view name, engine::Transform& parent,
                           engine::Vec2 size, const PanelStyle& style);
/// A plain image filling its parent (a dimmed backdrop, a panel's root), shown or hidden.
engine::Image& Overlay(engine::World& world, std::string_view name, engine::Transform& parent,
                       engine::Color color, bool isShown);

}  // namespace game::ui
