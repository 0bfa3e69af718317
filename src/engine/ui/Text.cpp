/*
 * Turns a string into drawable lines and caches the measuring behind them. Width, height and line
 * queries pass through Revalidate, which drops the cached measures once the text, font, size or
 * the shared measure generation differ. LinesFor then breaks the text again only if its lines were
 * dropped or the wrap width moved. Populate places those lines in the rect and adds one draw
 * command per non-empty line, carrying outline and shadow.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UiEffects.h"
#include "engine/ui/UiRoles.h"

namespace engine {

namespace {
const TextMeasurer* gMeasurer = nullptr;
uint64_t gMeasureGeneration = 1;
}  // namespace

const TextMeasurer& ActiveTextMeasurer() {
    static const FixedWidthMeasurer fixed;
    return gMeasurer ? *gMeasurer : fixed;
}

// Bumping the generation makes each Text measure again at its next query, since widths cached from
// the previous measurer no longer apply.
void SetActiveTextMeasurer(const TextMeasurer* measurer) {
    gMeasurer = measurer;
    TextMeasuresChanged();
}

void TextMeasuresChanged() { ++gMeasureGeneration; }

void Text::Revalidate() const {
    bool same = measuredGeneration == gMeasureGeneration && measuredFont == font && measuredSize == fontSize;
    // The string comparison comes last, so it is only paid for when the cheap fields already
    // match. Wrap width is checked in LinesFor instead, because it affects the lines but not the
    // unwrapped width.
    if (same && measuredText == text) return;
    measuredText = text;  // reuses its storage once it has grown
    measuredFont = font;
    measuredSize = fontSize;
    measuredGeneration = gMeasureGeneration;
    hasWidth = hasLines = false;
}

float Text::PreferredWidth() const {
    Revalidate();
    if (!hasWidth) {
        // A separate scratch vector keeps the wrapped result in lines intact while the text is
        // measured without wrapping.
        static thread_local std::vector<TextLine> tmp;
        LayoutText(ActiveTextMeasurer(), text, {font, fontSize, 0.f}, tmp);
        unwrappedWidth = 0.f;
        for (const TextLine& l : tmp) unwrappedWidth = std::max(unwrappedWidth, l.width);
        hasWidth = true;
    }
    return unwrappedWidth;
}

float Text::PreferredHeight() const {
    const TextMeasurer& m = ActiveTextMeasurer();
    return float(Lines().size()) * LineHeight(m);
}

const std::vector<TextLine>& Text::Lines() const {
    const RectTransform* rt = rectTransform();
    return LinesFor(rt ? rt->rect().width : 0.f);
}

const std::vector<TextLine>& Text::LinesFor(float rectWidth) const {
    // A wrap of 0 means unbounded. The small slack added below keeps a rect exactly as wide as its
    // text from wrapping through float rounding.
    float wrap = horizontalOverflow == HorizontalWrapMode::Wrap ? rectWidth : 0.f;
    // A rect of zero width would put every letter on its own line; treat it as unbounded.
    float wrapWidth = wrap > 0.f ? wrap + 1e-3f : 0.f;
    Revalidate();
    if (!hasLines || linesWrap != wrapWidth) {
        LayoutText(ActiveTextMeasurer(), text, {font, fontSize, wrapWidth}, lines);
        hasLines = true;
        linesWrap = wrapWidth;
    }
    return lines;
}

void Text::Populate(UiDrawContext& ctx) const {
    const RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    const TextMeasurer& m = ActiveTextMeasurer();
    // A rect supplied by the context takes precedence over the element's own. The layout call
    // after it refreshes lines, which the rest of the method reads directly.
    UiRect r = ctx.elementRect ? *ctx.elementRect : rt->rect();
    (void)LinesFor(r.width);
    float lh = LineHeight(m);
    float ascent = m.Ascent(font, fontSize);
    float total = float(lines.size()) * lh;
    float ax = AnchorX(alignment), ay = AnchorY(alignment);
    // Shares out the free height by the anchor: with y 0, height 100, total 40 and ay 0.5, top is
    // 100 - 60 * 0.5 = 70, so the lines span 70 down to 30.
    float top = r.y + r.height - (r.height - total) * (1.f - ay);

    Color oc = outlineColor;
    float ow = outlineWidth;
    Color sc = shadowColor;
    Vec2 so = shadowOffset;
    float baseAlpha = DrawColor().a;
    for (const auto& c : gameObject().Components()) {
        if (!(ctx.elementRoles & kRoleShadow)) break;
        uint32_t roles = UiRolesOf(*c);
        if (!(roles & kRoleShadow) || !c->isActiveAndEnabled()) continue;
        // Outline derives from Shadow, so its role is tested first. With several effects of one
        // kind, the last enabled one wins.
        if (roles & kRoleOutline) {
            auto* o = static_cast<const Outline*>(c.get());
            oc = o->effectColor;
            ow = std::max(std::abs(o->effectDistance.x), std::abs(o->effectDistance.y));
            if (o->useGraphicAlpha) oc.a *= baseAlpha;
        } else {
            auto* s = static_cast<const Shadow*>(c.get());
            sc = s->effectColor;
            so = s->effectDistance;
            if (s->useGraphicAlpha) sc.a *= baseAlpha;
        }
    }

    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLine& l = lines[i];
        float lineTop = top - float(i) * lh;
        // Stops at the first line whose bottom falls below the rect. Empty lines are skipped only
        // after this, and still take up their height through i.
        if (verticalOverflow == VerticalWrapMode::Truncate && lineTop - lh < r.y - 1e-3f) break;
        if (l.length == 0) continue;
        Vec2 baseline(r.x + (r.width - l.width) * ax, lineTop - ascent);
        UiDrawCommand& cmd = ctx.AddTextLine(LineText(l), baseline, DrawColor());
        cmd.font = font;
        cmd.fontSize = fontSize;
        cmd.outlineColor = oc.WithAlpha(oc.a * ctx.alpha);
        cmd.outlineWidth = ow;
        cmd.shadowColor = sc.WithAlpha(sc.a * ctx.alpha);
        cmd.shadowOffset = so;
    }
}

}  // namespace engine
