/*
 * Assembles menu pieces from the basic styled widgets and returns plain structs of pointers to
 * what it made. The world's objects own those pieces, and the caller adds the actions.
 * BuildMenuScreen puts a header on a full screen, the header gets its arrow from StyledIconButton,
 * and that places its icon with Picture, so a change to Picture reaches them all.
 */
#include "game/scenes/ui/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/content/MenuIcons.h"
#include "game/names/MainNames.h"
#include "game/scenes/ui/Skins.h"

namespace game::ui {

using engine::Vec2;
namespace mainNames = names::main;

engine::Sprite SpriteOf(const std::shared_ptr<engine::Texture>& texture, std::string name) {
    if (!texture) return {};
    return engine::UiTextures::SpriteFor(texture, std::move(name));
}

engine::Image& Picture(engine::World& world, std::string_view name, engine::Transform& parent,
                       const engine::Sprite& sprite, Vec2 size) {
    // A picture that failed to draw still shows where it belongs: a soft stand-in disc.
    engine::Image& img = engine::CreateUiImage(world, std::string(name), parent, size,
                                               sprite.IsSet() ? engine::Color::White() : menuSkin::soon);
    img.sprite = sprite;
    // Half the height as radius makes a disc of a square picture; a 75 by 50 flag becomes a
    // rounded bar instead.
    if (!sprite.IsSet()) img.cornerRadius = size.y * 0.5f;
    img.raycastTarget = false;
    return img;
}

IconButton StyledIconButton(engine::World& world, std::string_view name, engine::Transform& parent,
                            std::string label, const engine::Sprite& icon, Vec2 size,
                            const ButtonStyle& style, float iconShare) {
    // Read before the label is moved into the button, since a moved-from string may no longer tell
    // whether there was text.
    const bool hasLabel = !label.empty();
    IconButton out;
    out.button = &StyledButton(world, name, parent, std::move(label), size, style);
    const float side = size.y * iconShare;
    out.icon = &Picture(world, mainNames::icon, out.button->transform(), icon, Vec2(side));
    if (!hasLabel) return out;
    Place(RectOf(*out.icon), {0.5f, 1.f}, {0.f, -size.y * 0.08f});
    out.label = LabelOf(*out.button);
    if (out.label) {
        engine::RectTransform& r = RectOf(*out.label);
        r.SetAnchors({0.f, 0.f}, {1.f, 0.f});
        r.SetPivot({0.5f, 0.f});
        // The label is stretched across the button less 12 units. For a height of 100 and a share
        // of 0.58 it is 34 tall and starts 4 above the bottom edge. Keep iconShare below 0.92, or
        // the height reaches zero or less.
        r.SetSizeDelta({-12.f, size.y * (0.92f - iconShare)});
        r.SetAnchoredPosition({0.f, size.y * 0.04f});
    }
    return out;
}

ScreenHeader BuildScreenHeader(engine::World& world, engine::Transform& screen, std::string title) {
    ScreenHeader h;
    h.root = &Element(world, mainNames::header, screen, {0.f, 170.f});
    // Both anchors lie on the top edge, from left to right, so the width of 0 given above means
    // exactly the screen's width and the header follows its size.
    h.root->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    h.root->SetPivot({0.5f, 1.f});
    h.root->SetAnchoredPosition({0.f, 0.f});
    h.title = &StyledText(world, mainNames::screenTitle, *h.root, std::move(title), 84.f, {1300.f, 130.f},
                          menuSkin::ScreenTitle());
    h.title->alignment = engine::TextAnchor::MiddleCenter;
    Place(RectOf(*h.title), {0.5f, 0.5f}, {0.f, -10.f});
    const engine::Sprite arrow = SpriteOf(MenuIconTexture(MenuIcon::back, 128), "back");
    h.back = StyledIconButton(world, mainNames::backBtn, *h.root, "", arrow, {130.f, 130.f},
                              menuSkin::RoundButton(130.f), 0.62f)
                 .button;
    Place(RectOf(*h.back), {0.f, 0.5f}, {48.f, -10.f});
    return h;
}

MenuScreen BuildMenuScreen(engine::World& world, std::string_view name, engine::Transform& canvas,
                           std::string title, bool withBack) {
    MenuScreen s;
    s.root = &Screen(world, name, canvas);
    s.header = BuildScreenHeader(world, *s.root, std::move(title));
    // The handler has no action yet; the caller must add one to onBack. Without withBack, s.back
    // stays null and callers have to test it.
    if (withBack) s.back = &s.root->gameObject().AddComponent<engine::BackHandler>();
    s.root->gameObject().SetActive(false);  // UIManager shows it
    return s;
}

engine::Image& BuildScreenPanel(engine::World& world, engine::Transform& screen, Vec2 size,
                                std::string_view name) {
    engine::Image& panel = StyledPanel(world, name, screen, size, menuSkin::ScreenPanel());
    // The 60 units downwards make up for part of the 170-unit header, so the panel sits below the
    // true centre.
    Place(RectOf(panel), {0.5f, 0.5f}, {0.f, -60.f});
    return panel;
}

}  // namespace game::ui
