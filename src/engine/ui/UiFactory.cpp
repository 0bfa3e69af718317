/*
 * Builds ready-made interface objects in code. The helpers stack: CreateUiElement makes the object
 * and its rect, CreateUiImage and CreateUiText add a graphic, and the button, joystick and scroll
 * view assemble those and add their behaviour component to the background object. The returned
 * references point to components owned by the world's objects, so callers can go on adjusting
 * them.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Mask.h"

namespace engine {

Canvas& CreateUiCanvas(World& world, std::string name, RenderMode mode) {
    // The mode and the scaler or size are set inside the batch, so whatever it holds back until
    // EndAwakeBatch meets a fully configured canvas.
    world.BeginAwakeBatch();
    GameObject& o = world.CreateGameObject(std::move(name));
    RectTransform& rt = o.AddComponent<RectTransform>();
    Canvas& c = o.AddComponent<Canvas>();
    c.renderMode = mode;
    if (mode == RenderMode::ScreenSpaceOverlay) {
        o.AddComponent<CanvasScaler>();
    } else {
        // Other modes get no scaler and start as a 1 by 1 rect.
        rt.SetSizeDelta(Vec2(1.f));
    }
    world.EndAwakeBatch();
    return c;
}

RectTransform& CreateUiElement(World& world, std::string name, Transform& parent, Vec2 size,
                               Vec2 anchoredPosition) {
    GameObject& o = world.CreateGameObject(std::move(name), &parent);
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(anchoredPosition);
    // The layer is copied once at creation; changing the parent's later does not carry over.
    o.layer = parent.gameObject().layer;
    return rt;
}

Image& CreateUiImage(World& world, std::string name, Transform& parent, Vec2 size, Color color) {
    RectTransform& rt = CreateUiElement(world, std::move(name), parent, size);
    Image& im = rt.gameObject().AddComponent<Image>();
    im.color = color;
    return im;
}

Text& CreateUiText(World& world, std::string name, Transform& parent, std::string text, float fontSize,
                   Vec2 size) {
    RectTransform& rt = CreateUiElement(world, std::move(name), parent, size);
    Text& t = rt.gameObject().AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.alignment = TextAnchor::MiddleCenter;
    return t;
}

Button& CreateUiButton(World& world, std::string name, Transform& parent, std::string label, Vec2 size) {
    Image& im = CreateUiImage(world, std::move(name), parent, size);
    im.type = ImageType::Sliced;
    im.cornerRadius = 16.f;
    Button& b = im.gameObject().AddComponent<Button>();
    // An empty label creates no text child at all.
    if (!label.empty()) {
        Text& t = CreateUiText(world, "Text", im.transform(), std::move(label), 36.f, size);
        t.color = Color::Black();
        // Keeps the label from taking the pointer in place of the button's own image.
        t.raycastTarget = false;
        AsRect(t.transform())->Stretch();
    }
    return b;
}

Joystick& CreateUiJoystick(World& world, std::string name, Transform& parent, float diameter) {
    Image& bg = CreateUiImage(world, std::move(name), parent, Vec2(diameter), Color(1, 1, 1, 0.35f));
    bg.type = ImageType::Sliced;
    // Half the side as radius turns the square into a circle. For a diameter of 180 the background
    // radius is 90, and the handle is 60 wide with radius 30.
    bg.cornerRadius = diameter * 0.5f;
    Image& handle =
        CreateUiImage(world, "Handle", bg.transform(), Vec2(diameter / 3.f), Color(1, 1, 1, 0.8f));
    handle.type = ImageType::Sliced;
    handle.cornerRadius = diameter / 6.f;
    handle.raycastTarget = false;
    return bg.gameObject().AddComponent<Joystick>();
}

ScrollRect& CreateUiScrollView(World& world, std::string name, Transform& parent, Vec2 size, Vec2 contentSize,
                               bool isVertical) {
    Image& bg = CreateUiImage(world, std::move(name), parent, size, Color(0, 0, 0, 0.2f));
    RectTransform& viewport = CreateUiElement(world, "Viewport", bg.transform());
    viewport.Stretch();
    viewport.gameObject().AddComponent<RectMask2D>();
    RectTransform& content = CreateUiElement(world, "Content", viewport);
    if (isVertical) {
        // Content spans the viewport's width and hangs from its top edge. The size delta is
        // relative to the anchors, so 0 means full width and contentSize.x is ignored: (300, 900)
        // gives a height of 900.
        content.SetAnchors({0.f, 1.f}, {1.f, 1.f});
        content.SetPivot({0.5f, 1.f});
        content.SetSizeDelta({0.f, contentSize.y});
    } else {
        // The sideways case mirrors this: full height, pinned to the left edge, with only
        // contentSize.x used.
        content.SetAnchors({0.f, 0.f}, {0.f, 1.f});
        content.SetPivot({0.f, 0.5f});
        content.SetSizeDelta({contentSize.x, 0.f});
    }
    // With pivot and anchors on the same edge, a zero position puts the start of the content flush
    // with the viewport.
    content.SetAnchoredPosition(Vec2(0.f));
    ScrollRect& s = bg.gameObject().AddComponent<ScrollRect>();
    s.content = &content;
    s.viewport = &viewport;
    s.horizontal = !isVertical;
    s.vertical = isVertical;
    return s;
}

}  // namespace engine
