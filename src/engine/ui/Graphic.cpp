/*
 * Turns local rectangles and text lines into draw commands in output space, each carrying the
 * context's clip and accumulated alpha. The returned reference lets the caller add what is
 * missing, as Image does with its texture and uv before the next append.
 */
#include "engine/ui/Graphic.h"

namespace engine {

Vec3 UiDrawContext::ToOutput(Vec2 local) const { return Vec3(toOutput * Vec4(local + offset, 0.f, 1.f)); }

UiDrawCommand& UiDrawContext::AddQuad(const UiRect& r, const Color& c) {
    UiDrawCommand& cmd = list->commands.emplace_back();
    cmd.kind = UiDrawCommand::Kind::Quad;
    cmd.corners = {ToOutput({r.x, r.y}), ToOutput({r.x, r.y + r.height}),
                   ToOutput({r.x + r.width, r.y + r.height}), ToOutput({r.x + r.width, r.y})};
    cmd.size = r.size();
    // For an effect colour with alpha 0.5, a graphic alpha of 0.5 and a context alpha of 0.5, the
    // result is 0.125, or 0.25 when the graphic's alpha is left out.
    Color base = !hasColorOverride          ? c
                 : overrideUsesGraphicAlpha ? colorOverride * Color(1, 1, 1, c.a)
                                            : colorOverride;
    cmd.color = base.WithAlpha(base.a * alpha);
    cmd.hasClip = hasClip;
    cmd.clip = clip;
    return cmd;
}

UiDrawCommand& UiDrawContext::AddTextLine(std::string_view utf8, Vec2 localBaseline, const Color& c) {
    UiDrawCommand& cmd = list->commands.emplace_back();
    cmd.kind = UiDrawCommand::Kind::Text;
    // The offset must be read before the append, while it still marks where this line starts.
    cmd.textOffset = uint32_t(list->text.size());
    cmd.textLength = uint32_t(utf8.size());
    list->text.append(utf8);
    cmd.origin = ToOutput(localBaseline);
    // A w of 0 keeps the matrix's translation out of the axes.
    cmd.xAxis = Vec3(toOutput * Vec4(1.f, 0.f, 0.f, 0.f));
    cmd.yAxis = Vec3(toOutput * Vec4(0.f, 1.f, 0.f, 0.f));
    cmd.color = c.WithAlpha(c.a * alpha);
    cmd.hasClip = hasClip;
    cmd.clip = clip;
    return cmd;
}

bool Graphic::RaycastLocal(Vec2 local) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->rect().Contains(local);
}

}  // namespace engine
