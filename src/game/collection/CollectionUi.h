#pragma once
// Pieces the collection screens are built from, in the interface skin: rounded panels, styled texts,
// buttons, and the titled header with its back button.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/UiSkin.h"

namespace game::collectionui {

/// A nine-sliced panel of the skin, size in canvas units.
engine::Image& SkinPanel(engine::World& world, std::string name, engine::Transform& parent, engine::Vec2 size,
                         UiPanelStyle style = UiPanelStyle::panel);
/// A plain rounded rectangle.
engine::Image& RoundRect(engine::World& world, std::string name, engine::Transform& parent, engine::Vec2 size,
                         engine::Color color, float radius);
/// White display-font text with the ink outline and shadow of the menus.
engine::Text& Label(engine::World& world, std::string name, engine::Transform& parent, std::string text,
                    float fontSize, engine::Vec2 size,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
/// A rounded button with a label.
engine::Button& RoundButton(engine::World& world, std::string name, engine::Transform& parent,
                            std::string label, engine::Vec2 size, engine::Color face, engine::Color text,
                            float fontSize);
/// The title at the top left of a screen, with the back button "{screenName}" + "BackBtn" before it.
/// Returns the back button.
engine::Button& Header(engine::World& world, engine::Transform& screen, const std::string& backName,
                       const std::string& title, const std::string& subtitle);

}  // namespace game::collectionui
