/*
 * Draws an image as one quad, or as up to nine for a sliced sprite. Populate starts from the rect
 * and the tinted colour, then picks a path by type. A sliced image without a texture, pixel size
 * or border falls through to the single quad, where cornerRadius applies. Horizontal and vertical
 * fills trim the rect and uv here, while a radial fill keeps both whole and passes its settings on
 * in the draw command.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || sprite.pixelSize.x <= 0.f || sprite.pixelSize.y <= 0.f) return;
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    rt->SetSizeDelta(sprite.pixelSize);
}

Vec4 Image::SliceBorder(const UiRect& r) const {
    float ppu = pixelsPerUnit > 0.f ? pixelsPerUnit : 1.f;
    Vec4 b = sprite.border / ppu;
    // Opposite borders shrink by one factor when they don't fit: 30 and 30 in a width of 40 scale
    // by 40/60 to 20 each, leaving no middle.
    float fx = b.x + b.z > r.width && b.x + b.z > 0.f ? r.width / (b.x + b.z) : 1.f;
    float fy = b.y + b.w > r.height && b.y + b.w > 0.f ? r.height / (b.y + b.w) : 1.f;
    return {b.x * fx, b.y * fy, b.z * fx, b.w * fy};
}

void Image::Populate(UiDrawContext& ctx) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    UiRect r = ctx.elementRect ? *ctx.elementRect : rt->rect();
    Color c = DrawColor();
    Vec4 uv = sprite.uvRect;

    if (type == ImageType::Sliced && sprite.texture != 0 && sprite.pixelSize.x > 0.f &&
        sprite.pixelSize.y > 0.f && sprite.border != Vec4(0.f)) {
        Vec4 b = SliceBorder(r);
        // Uses the sprite's full border, not the shrunk one, so a squeezed corner still shows all
        // its artwork. A border of 16 on a 64 pixel sprite with uv width 0.5 spans 0.125.
        Vec4 ub{sprite.border.x / sprite.pixelSize.x * uv.z, sprite.border.y / sprite.pixelSize.y * uv.w,
                sprite.border.z / sprite.pixelSize.x * uv.z, sprite.border.w / sprite.pixelSize.y * uv.w};
        const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
        const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
        const float us[4] = {uv.x, uv.x + ub.x, uv.x + uv.z - ub.z, uv.x + uv.z};
        const float vs[4] = {uv.y, uv.y + ub.y, uv.y + uv.w - ub.w, uv.y + uv.w};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                UiRect cell = UiRect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]});
                // A zero border, or borders that use up the side, leave cells with no area.
                if (cell.width <= 0.f || cell.height <= 0.f) continue;
                UiDrawCommand& q = ctx.AddQuad(cell, c);
                q.texture = sprite.texture;
                q.uv = {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            }
        return;
    }

    if (type == ImageType::Filled) {
        float amount = math::Clamp01(fillAmount);
        if (amount <= 0.f) return;
        if (fillMethod == FillMethod::Horizontal) {
            float w = r.width * amount, du = uv.z * amount;
            // Origin 1 keeps the far edge fixed: a width of 200 at 0.25 becomes 50 and x moves by
            // 150. The uv start moves by the same share, so the texture is cropped, not squeezed.
            if (fillOrigin == 1) {
                r.x += r.width - w;
                uv.x += uv.z - du;
            }
            r.width = w;
            uv.z = du;
        } else if (fillMethod == FillMethod::Vertical) {
            float h = r.height * amount, dv = uv.w * amount;
            if (fillOrigin == 1) {
                r.y += r.height - h;
                uv.y += uv.w - dv;
            }
            r.height = h;
            uv.w = dv;
        }
    }
    UiDrawCommand& q = ctx.AddQuad(r, c);
    q.texture = sprite.texture;
    q.uv = uv;
    // Measured after the fill has trimmed the rect: a 100 by 20 bar filled to 0.1 is 10 wide, so
    // its radius is at most 5.
    q.cornerRadius = std::max(0.f, std::min(cornerRadius, 0.5f * std::min(r.width, r.height)));
    if (type == ImageType::Filled && fillMethod == FillMethod::Radial360) {
        q.isRadialFill = true;
        q.fillAmount = math::Clamp01(fillAmount);
        q.fillOrigin = fillOrigin;
        q.fillClockwise = fillClockwise;
    }
}

}  // namespace engine
