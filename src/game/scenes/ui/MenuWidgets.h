#pragma once
// Menu pieces built from the styled widgets: pictures drawn in code shown as interface images, icon
// buttons, a screen's header (title and back arrow) and its body panel.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/ui/Modal.h"
#include "game/scenes/ui/Widgets.h"

namespace game::ui {

/// The sprite of a picture made in code (a missing one gives an unset sprite: the image draws its colour).
[[nodiscard]] engine::Sprite SpriteOf(const std::shared_ptr<engine::Texture>& texture, std::string name);

/// A picture of a size, centred on its parent; takes no pointer (the button under it does).
engine::Image& Picture(engine::World& world, std::string_view name, engine::Transform& parent,
                       const engine::Sprite& sprite, engine::Vec2 size);

struct IconButton {
    engine::Button* button = nullptr;
    engine::Image* icon = nullptr;  // the child "Icon"
    engine::Text* label = nullptr;  // the child "Text", or null without a label
};
/// A button with its picture "Icon" above its label (or centred without one). iconShare is the
/// picture's size as a share of the button's height.
IconButton StyledIconButton(engine::World& world, std::string_view name, engine::Transform& parent,
                            std::string label, const engine::Sprite& icon, engine::Vec2 size,
                            const ButtonStyle& style, float iconShare = 0.58f);

struct ScreenHeader {
    engine::RectTransform* root = nullptr;  // "Header", across the top
    engine::Text* title = nullptr;          // "TitleTxt"
    engine::Button* back = nullptr;         // "BackBtn", upper left
};
/// The title across the screen's top and the back arrow at its upper left.
ScreenHeader BuildScreenHeader(engine::World& world, engine::Transform& screen, std::string title);

/// A full screen: its header, and a BackHandler whose onBack the scene wires with the back button's
/// action (Escape, B and the phone's back key do what the arrow does).
struct MenuScreen {
    engine::RectTransform* root = nullptr;
    ScreenHeader header;
    engine::BackHandler* back = nullptr;
};
/// Without withBack the screen has no BackHandler of its own (the face of a screen in the room, whose
/// root takes back).
MenuScreen BuildMenuScreen(engine::World& world, std::string_view name, engine::Transform& canvas,
                           std::string title, bool withBack = true);

/// The screen's body panel, centred under the header.
engine::Image& BuildScreenPanel(engine::World& world, engine::Transform& screen, engine::Vec2 size,
                                std::string_view name);

}  // namespace game::ui
