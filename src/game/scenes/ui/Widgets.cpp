/*
 * Builds interface objects in two steps: the toolkit makes the object and its components, then the
 * look is copied onto them from a style. Styles are read only while building, so changing one
 * later leaves existing objects as they are. Apply dresses both free-standing texts and button
 * labels, and AddEdge outlines both buttons and panels, which keeps the two kinds consistent.
 */
#include "game/scenes/ui/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiEffects.h"
#include "game/names/Interface.h"

namespace game::ui {

using engine::Vec2;

namespace {

// Without an edge the object gets no Outline at all. Each call with one adds a new component, so
// call it once per object.
void AddEdge(engine::GameObject& o, const std::optional<EdgeStyle>& edge) {
    if (!edge) return;
    auto& outline = o.AddComponent<engine::Outline>();
    outline.effectColor = edge->color;
    outline.effectDistance = edge->distance;
}

}  // namespace

// Anchor and pivot coincide, so position is the gap between matching points: anchor {1, 1} with
// {-48, -30} puts the top right corner 48 left of and 30 below the parent's.
engine::RectTransform& Place(engine::RectTransform& r, Vec2 anchor, Vec2 position) {
    r.SetAnchors(anchor, anchor);
    r.SetPivot(anchor);
    r.SetAnchoredPosition(position);
    return r;
}

// The result is dereferenced unchecked, so c must sit on an object with a RectTransform.
engine::RectTransform& RectOf(engine::Component& c) { return *engine::AsRect(c.transform()); }

engine::RectTransform& Element(engine::World& world, std::string_view name, engine::Transform& parent,
                               Vec2 size) {
    return engine::CreateUiElement(world, std::string(name), parent, size);
}

engine::RectTransform& Screen(engine::World& world, std::string_view name, engine::Transform& parent) {
    engine::GameObject& o = world.CreateGameObject(std::string(name), &parent);
    engine::RectTransform& r = o.AddComponent<engine::RectTransform>();
    r.Stretch();
    return r;
}

void Apply(engine::Text& text, const TextStyle& style) {
    text.color = style.color;
    text.outlineColor = style.outlineColor;
    text.outlineWidth = style.outlineWidth;
    text.shadowColor = style.shadowColor;
    text.shadowOffset = style.shadowOffset;
}

engine::Text& StyledText(engine::World& world, std::string_view name, engine::Transform& parent,
                         std::string text, float fontSize, Vec2 box, const TextStyle& style) {
    engine::Text& t = engine::CreateUiText(world, std::string(name), parent, std::move(text), fontSize, box);
    Apply(t, style);
    return t;
}

engine::Text* LabelOf(engine::Button& button) {
    // Null covers both a missing child and a child without a Text.
    engine::Transform* t = button.transform().Find(names::ui::label);
    return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
}

engine::Button& StyledButton(engine::World& world, std::string_view name, engine::Transform& parent,
                             std::string label, Vec2 size, const ButtonStyle& style) {
    engine::Button& b = engine::CreateUiButton(world, std::string(name), parent, std::move(label), size);
    if (auto* face = b.gameObject().GetComponent<engine::Image>()) {
        face->color = style.face;
        face->cornerRadius = style.cornerRadius;
    }
    AddEdge(b.gameObject(), style.edge);
    // An empty label leaves no text to dress, so the label style is then skipped.
    if (engine::Text* text = LabelOf(b)) {
        text->fontSize = style.fontSize;
        Apply(*text, style.label);
    }
    return b;
}

engine::Image& StyledPanel(engine::World& world, std::string_view name, engine::Transform& parent, Vec2 size,
                           const PanelStyle& style) {
    engine::Image& img = engine::CreateUiImage(world, std::string(name), parent, size, style.fill);
    // At radius 0 the image keeps the type the toolkit gave it.
    if (style.cornerRadius > 0.f) {
        img.type = engine::ImageType::Sliced;
        img.cornerRadius = style.cornerRadius;
    }
    AddEdge(img.gameObject(), style.edge);
    return img;
}

engine::Image& Overlay(engine::World& world, std::string_view name, engine::Transform& parent,
                       engine::Color color, bool isShown) {
    engine::Image& img = engine::CreateUiImage(world, std::string(name), parent, Vec2(100.f), color);
    // Stretching makes the 100-unit size above irrelevant.
    RectOf(img).Stretch();
    img.gameObject().SetActive(isShown);
    return img;
}

}  // namespace game::ui
