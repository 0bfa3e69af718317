/*
 * Builds styled UI elements by calling the engine's factory functions and then overriding the look
 * of what they return. The small builders stack up: Header places a RoundButton and one or two
 * Labels in a bar, then pins each to the bar's left edge. Nothing is kept here; the elements
 * belong to the world and parent passed in, and callers get references for further changes.
 */
#include "game/collection/CollectionUi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiEffects.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/collection/CollectionStyle.h"

namespace game::collectionui {

namespace style = collectionstyle;
using engine::Color;

engine::Image& SkinPanel(engine::World& world, std::string name, engine::Transform& parent, engine::Vec2 size,
                         UiPanelStyle panelStyle) {
    engine::Image& img = engine::CreateUiImage(world, std::move(name), parent, size);
    const UiNineSlice slice = UiPanel(panelStyle);
    img.sprite = engine::UiTextures::SpriteFor(slice.texture);
    // The border comes from the same slice as the texture, so the corners stay matched to the
    // panel style chosen.
    img.sprite.border = engine::Vec4(slice.borderTexels);
    img.type = engine::ImageType::Sliced;
    img.pixelsPerUnit = 1.5f;
    return img;
}

engine::Image& RoundRect(engine::World& world, std::string name, engine::Transform& parent, engine::Vec2 size,
                         Color color, float radius) {
    engine::Image& img = engine::CreateUiImage(world, std::move(name), parent, size, color);
    img.type = engine::ImageType::Sliced;
    img.cornerRadius = radius;
    return img;
}

engine::Text& Label(engine::World& world, std::string name, engine::Transform& parent, std::string text,
                    float fontSize, engine::Vec2 size, engine::TextAnchor alignment) {
    engine::Text& t = engine::CreateUiText(world, std::move(name), parent, std::move(text), fontSize, size);
    t.alignment = alignment;
    t.color = Color::White();
    t.outlineColor = style::kInk;
    // Large text gets a heavier outline: Header's 92-point title has 4 units, its 36-point
    // subtitle 2. A size of exactly 50 still gets 2.
    t.outlineWidth = fontSize > 50.f ? 4.f : 2.f;
    t.shadowColor = style::kInk.WithAlpha(0.5f);
    // The shadow drops with the outline so that it shows below it: 6 units down for an outline of
    // 4, 3 for an outline of 2.
    t.shadowOffset = {0.f, -t.outlineWidth * 1.5f};
    // Labels take no pointer input, so one laid over a button does not swallow its presses.
    t.raycastTarget = false;
    return t;
}

engine::Button& RoundButton(engine::World& world, std::string name, engine::Transform& parent,
                            std::string label, engine::Vec2 size, Color face, Color text, float fontSize) {
    engine::Button& b = engine::CreateUiButton(world, std::move(name), parent, std::move(label), size);
    auto* img = b.gameObject().GetComponent<engine::Image>();
    img->color = face;
    img->type = engine::ImageType::Sliced;
    // The radius follows the shorter side, which keeps the corners in proportion: the 230 by 104
    // back button gets 104 * 0.32, about 33 units.
    img->cornerRadius = std::min(size.x, size.y) * 0.32f;
    auto& edge = b.gameObject().AddComponent<engine::Outline>();
    edge.effectColor = style::kInk;
    edge.effectDistance = {4.f, -4.f};
    // The factory's label is looked up by its child name; without a "Text" child the button keeps
    // its new face and the text settings are skipped.
    if (engine::Transform* t = b.transform().Find("Text"))
        if (auto* txt = t->gameObject().GetComponent<engine::Text>()) {
            txt->fontSize = fontSize;
            txt->color = text;
            txt->alignment = engine::TextAnchor::MiddleCenter;
            txt->raycastTarget = false;
        }
    return b;
}

engine::Button& Header(engine::World& world, engine::Transform& screen, const std::string& backName,
                       const std::string& title, const std::string& subtitle) {
    engine::RectTransform& bar = engine::CreateUiElement(world, "Header", screen, {1400.f, 150.f});
    // Both anchors sit at the parent's top left corner, so the bar keeps its size and the offset
    // below moves it 40 right and 28 down.
    bar.SetAnchors({0.f, 1.f}, {0.f, 1.f});
    bar.SetPivot({0.f, 1.f});
    bar.SetAnchoredPosition({40.f, -28.f});
    engine::Button& back =
        RoundButton(world, backName, bar, "Volver", {230.f, 104.f}, style::kAccent, style::kInk, 46.f);
    auto* backRect = engine::AsRect(back.transform());
    backRect->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    backRect->SetPivot({0.f, 0.5f});
    backRect->SetAnchoredPosition({0.f, 0.f});
    engine::Text& name =
        Label(world, "Title", bar, title, 92.f, {1100.f, 100.f}, engine::TextAnchor::MiddleLeft);
    auto* nameRect = engine::AsRect(name.transform());
    nameRect->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    nameRect->SetPivot({0.f, 0.5f});
    // The back button ends at x = 230, so the title starts 40 units after it. With a subtitle the
    // title moves up 18 to make room; without one it stays centred on the button.
    nameRect->SetAnchoredPosition({270.f, subtitle.empty() ? 0.f : 18.f});
    if (!subtitle.empty()) {
        engine::Text& sub =
            Label(world, "Subtitle", bar, subtitle, 36.f, {1100.f, 44.f}, engine::TextAnchor::MiddleLeft);
        sub.color = style::kAccent;
        auto* subRect = engine::AsRect(sub.transform());
        subRect->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
        subRect->SetPivot({0.f, 0.5f});
        subRect->SetAnchoredPosition({274.f, -50.f});
    }
    return back;
}

}  // namespace game::collectionui
