#pragma once
// Base of every drawn interface element (Image, Text): a colour, whether pointers hit it, and how it
// fills the draw list.
#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class TextMeasurer;

/// What a graphic draws into: the element's matrix to output space, the accumulated alpha and clip.
struct UiDrawContext {
    UiDrawList* list = nullptr;
    const TextMeasurer* measurer = nullptr;
    glm::mat4 toOutput{1.f};
    float alpha = 1.f;
    bool hasClip = false;
    Vec4 clip{0.f};
    // Effect passes (outline, shadow of an image): the copy is offset and takes the effect's colour.
    bool hasColorOverride = false;
    Color colorOverride;
    bool overrideUsesGraphicAlpha = true;
    Vec2 offset{0.f};
    /// What the element's components are (UiRole bits): a graphic skips looking for effects that
    /// are not there. Every bit when unknown.
    uint32_t elementRoles = ~0u;
    /// The element's rect, already solved by the walk (null: the graphic asks its RectTransform).
    const UiRect* elementRect = nullptr;

    /// Appends a quad covering a local rectangle; colour is multiplied by alpha (or overridden).
    UiDrawCommand& AddQuad(const UiRect& local, const Color& color);
    /// Appends a text line whose baseline starts at a local point.
    UiDrawCommand& AddTextLine(std::string_view utf8, Vec2 localBaseline, const Color& color);
    [[nodiscard]] Vec3 ToOutput(Vec2 local) const;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    /// Pointers stop at it (and reach the handlers on it or its ancestors).
    bool raycastTarget = true;
    /// Multiplied into color when drawn; buttons set it for their pressed and disabled tints.
    Color tint = Color::White();

    [[nodiscard]] RectTransform* rectTransform() const { return AsRect(transform()); }
    void SetAlpha(float a) { color.a = a; }

    virtual void Populate(UiDrawContext& ctx) const = 0;
    /// Text draws its outline itself; images get effect passes from the interface pass.
    [[nodiscard]] virtual bool DrawsEffectsItself() const { return false; }
    /// Local point inside the element for pointer tests.
    [[nodiscard]] virtual bool RaycastLocal(Vec2 local) const;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

protected:
    [[nodiscard]] Color DrawColor() const { return color * tint; }
};

}  // namespace engine
