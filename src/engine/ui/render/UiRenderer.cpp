/*
 * Turns the toolkit's draw list into the renderer's canvases, and keeps the textures and fonts
 * that its ids refer to. InstallInterface adds the needed subsystems and a bridge that registers
 * an overlay with the render scene. When the overlay is drawn, the bridge has UiSystem build its
 * list and passes it to InterfaceBatcher, which converts a canvas only if its version or the
 * screen size changed and otherwise copies the batch it kept. Conversion changes the coordinates:
 * the toolkit's y runs up, the batch's runs down.
 */
#include "engine/ui/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StartupProfile.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// [SECTION] textures

namespace {
// A TextureId is an index into this table. Entries are only appended, so an id stays good, and the
// table's shared pointer keeps the texture alive.
std::vector<std::shared_ptr<Texture>>& TextureTable() {
    static std::vector<std::shared_ptr<Texture>> t(1);  // id 0: none
    return t;
}

/// A white disc of radius 32 texels in a 64×64 texture: nine-sliced, it rounds any panel's corners.
const Texture& RoundCorner() {
    static std::shared_ptr<Texture> tex = [] {
        const int n = 64;
        std::vector<uint8_t> alpha(size_t(n * n));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = float(x) + 0.5f - 32.f, dy = float(y) + 0.5f - 32.f;
                float d = std::sqrt(dx * dx + dy * dy);
                // The half texel softens the rim: coverage is full up to 31.5 from the centre,
                // half at 32 and zero from 32.5 on.
                alpha[size_t(y * n + x)] = uint8_t(std::clamp(32.f - d + 0.5f, 0.f, 1.f) * 255.f);
            }
        return Texture::FromAlpha("RoundCorner", n, n, alpha.data());
    }();
    return *tex;
}
}  // namespace

TextureId UiTextures::Register(std::shared_ptr<Texture> texture) {
    auto& t = TextureTable();
    // Registering the same texture again returns its first id. The search starts at 1, so a null
    // texture gets an entry of its own instead of id 0.
    for (size_t i = 1; i < t.size(); ++i)
        if (t[i] == texture) return TextureId(i);
    t.push_back(std::move(texture));
    return TextureId(t.size() - 1);
}

Texture* UiTextures::Get(TextureId id) {
    auto& t = TextureTable();
    // An id past the end gives null just as id 0 does, and AppendCommand then draws plain colour.
    return id < t.size() ? t[id].get() : nullptr;
}

Sprite UiTextures::SpriteFor(const std::shared_ptr<Texture>& texture, std::string name) {
    Sprite s;
    s.texture = Register(texture);
    // A null texture leaves the size at zero.
    if (texture) s.pixelSize = Vec2(float(texture->width()), float(texture->height()));
    s.name = std::move(name);
    return s;
}

// [SECTION] fonts

FontMeasurer::FontMeasurer() {
    // Both loads start in the background, and the constructor returns without waiting. Whichever
    // call first needs a font waits for them in Resolve.
    loadingDisplay = std::async(std::launch::async, [] { return Font::LoadDisplayFont(); });
    loadingPlain = std::async(std::launch::async, [] {
        // The plain fallback: the first of its usual places that exists (quietly: it is not missing).
        std::shared_ptr<Font> plain;
        // A file that opens but yields no font does not end the search. If none works the result
        // is null, and Resolve uses the display font instead.
        for (const std::string& path : Font::FallbackFontPaths())
            if (std::ifstream(path, std::ios::binary) && (plain = Font::Load(path))) break;
        return plain;
    });
}

void FontMeasurer::Resolve() const {
    // get() leaves the future invalid, so the work below runs once and later calls return here.
    if (!loadingDisplay.valid()) return;
    const StartupProfile::Scope profile("fonts");
    std::shared_ptr<Font> display = loadingDisplay.get(), plain = loadingPlain.get();
    // Either stands in for the other when it is missing.
    fonts.insert(fonts.begin(), display ? display : plain);
    fonts.insert(fonts.begin() + 1, plain ? plain : display);
}

FontId FontMeasurer::Add(std::shared_ptr<Font> font) {
    // The two built-in fonts must be in place first. Inserted later, they would push this font
    // along and its id would name another; added fonts thus begin at id 2.
    Resolve();
    fonts.push_back(std::move(font));
    TextMeasuresChanged();  // texts that named this id measured with the default font so far
    return FontId(fonts.size() - 1);
}

const Font& FontMeasurer::FontFor(FontId id) const {
    Resolve();
    // An unknown id or an empty slot falls back to the default font, so text can name an id before
    // its font has been added.
    if (id < fonts.size() && fonts[id]) return *fonts[id];
    return *fonts[0];
}

float FontMeasurer::Advance(FontId font, float size, char32_t cp) const {
    return FontFor(font).Advance(cp, size);
}
float FontMeasurer::LineHeight(FontId font, float size) const { return FontFor(font).LineHeight(size); }
float FontMeasurer::Ascent(FontId font, float size) const { return FontFor(font).Ascent(size); }

// [SECTION] conversion

namespace {

Vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

/// Output space of one canvas batch: screen pixels with y down, or a world canvas's own plane.
struct Space {
    bool isWorld = false;
    float height = 0;             // screen height (screen canvases)
    glm::mat4 worldToPlane{1.f};  // world canvases: world → canvas plane, y flipped
    [[nodiscard]] Vec2 Map(const Vec3& p) const {
        // On a screen 1080 high, a point 100 above the bottom lands at y 980.
        if (!isWorld) return {p.x, height - p.y};
        Vec4 q = worldToPlane * Vec4(p, 1.f);
        return {q.x, q.y};
    }
    [[nodiscard]] Vec2 MapVector(const Vec3& v) const {
        if (!isWorld) return {v.x, -v.y};
        // The zero w leaves out the translation: a direction turns and scales but does not move.
        Vec4 q = worldToPlane * Vec4(v, 0.f);
        return {q.x, q.y};
    }
};

bool IsAxisAligned(const Vec2 c[4]) {
    // Compares neighbouring corners with a tolerance of 0.01, so rounding in the matrices does not
    // make an upright rectangle count as rotated.
    return std::fabs(c[0].y - c[1].y) < 0.01f && std::fabs(c[1].x - c[2].x) < 0.01f &&
           std::fabs(c[2].y - c[3].y) < 0.01f && std::fabs(c[3].x - c[0].x) < 0.01f;
}

/// Point on the rectangle's outline in the direction of angle (radians, 0 = up, clockwise).
Vec2 OnOutline(Vec2 centre, Vec2 half, float angle) {
    Vec2 d(std::sin(angle), -std::cos(angle));  // y down: up is negative
    // The distance along d to the vertical and to the horizontal sides; the nearer one is hit
    // first. With half (50, 20) and angle 0, ty is 20 and the point is the middle of the top edge.
    // The huge value stands for a side that d runs parallel to.
    float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e9f;
    float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e9f;
    return centre + d * std::min(tx, ty);
}

// Fills part of a rectangle as a fan of thin triangles around its centre, each reaching out to the
// outline.
void DrawRadial(UiBatch& b, const Vec2 c[4], const UiDrawCommand& cmd, Color32 col, const Texture* tex) {
    // c: top-left, top-right, bottom-right, bottom-left (axis aligned in practice).
    Vec2 mn = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    Vec2 mx = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    Vec2 centre = (mn + mx) * 0.5f, half = (mx - mn) * 0.5f;
    // An empty rectangle would divide by zero in uvAt.
    if (half.x <= 0 || half.y <= 0) return;
    const float start = float(cmd.fillOrigin) * math::kPi * 0.5f + math::kPi;  // 0 bottom, 1 right...
    const float sweep =
        std::clamp(cmd.fillAmount, 0.f, 1.f) * 2.f * math::kPi * (cmd.fillClockwise ? 1.f : -1.f);
    // A full turn takes 48 steps and a quarter 12. The minimum of 1 keeps the division by steps
    // valid when the fill is 0; that single triangle has no area.
    const int steps = std::max(1, int(std::ceil(std::fabs(sweep) / (2.f * math::kPi) * 48.f)));
    auto uvAt = [&](Vec2 p) {
        // Position within the rectangle from 0 to 1, top to bottom. The flips give the same
        // texture rows as the plain quad in AppendCommand.
        Vec2 t = (p - mn) / (mx - mn);
        return Vec2(cmd.uv.x + t.x * cmd.uv.z, 1.f - (cmd.uv.y + (1.f - t.y) * cmd.uv.w));
    };
    for (int i = 0; i < steps; ++i) {
        float a0 = start + sweep * float(i) / float(steps);
        float a1 = start + sweep * float(i + 1) / float(steps);
        Vec2 p0 = OnOutline(centre, half, a0), p1 = OnOutline(centre, half, a1);
        // The batch takes quads, so the last corner is repeated to make a triangle.
        const Vec2 q[4] = {centre, p0, p1, p1};
        const Vec2 uv[4] = {uvAt(centre), uvAt(p0), uvAt(p1), uvAt(p1)};
        b.DrawQuad(q, uv, col, tex);
    }
}

void AppendCommand(const UiDrawList& ui, const UiDrawCommand& cmd, const FontMeasurer& fonts, const Space& s,
                   UiBatch& b) {
    if (cmd.hasClip && !s.isWorld) {
        // The flip of y exchanges the lower and upper edge, so the box is rebuilt from minimum and
        // size.
        Vec2 a = s.Map({cmd.clip.x, cmd.clip.y, 0}), c = s.Map({cmd.clip.z, cmd.clip.w, 0});
        b.PushClip({std::min(a.x, c.x), std::min(a.y, c.y), std::fabs(c.x - a.x), std::fabs(c.y - a.y)});
    }
    if (cmd.kind == UiDrawCommand::Kind::Quad) {
        const Texture* tex = UiTextures::Get(cmd.texture);
        const Color32 col = ToColor32(ToVec4(cmd.color));
        // toolkit order: lower-left, upper-left, upper-right, lower-right; batch: TL, TR, BR, BL
        const Vec2 c[4] = {s.Map(cmd.corners[1]), s.Map(cmd.corners[2]), s.Map(cmd.corners[3]),
                           s.Map(cmd.corners[0])};
        const float u = cmd.uv.x, v = cmd.uv.y, w = cmd.uv.z, h = cmd.uv.w;
        // the toolkit's v runs up, texture rows run down
        const Vec2 uv[4] = {{u, 1.f - (v + h)}, {u + w, 1.f - (v + h)}, {u + w, 1.f - v}, {u, 1.f - v}};
        if (cmd.isRadialFill) {
            DrawRadial(b, c, cmd, col, tex);
        } else if (cmd.cornerRadius > 0.f && !tex && IsAxisAligned(c)) {
            Vec2 mn = glm::min(c[0], c[2]), mx = glm::max(c[0], c[2]);
            // The radius is in the element's own units. An element 200 wide that is drawn 300 wide
            // has scale 1.5, so a radius of 10 becomes 15, limited to half of either side.
            float scale = cmd.size.x > 0.f ? (mx.x - mn.x) / cmd.size.x : 1.f;
            float r = std::min({cmd.cornerRadius * scale, (mx.x - mn.x) * 0.5f, (mx.y - mn.y) * 0.5f});
            b.DrawNineSlice({mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}, RoundCorner(), 31.f, r,
                            ToVec4(cmd.color));
        } else {
            // Textured or rotated quads come here too, and their corner radius has no effect.
            b.DrawQuad(c, uv, col, tex);
        }
    } else {
        const Font& font = fonts.FontFor(cmd.font);
        const Vec2 xAxis = s.MapVector(cmd.xAxis);
        // The length of the mapped axis is the scale of the text: font size 20 with length 1.5 is
        // drawn at 30. A zero length counts as 1 for the size.
        const float unit = std::sqrt(xAxis.x * xAxis.x + xAxis.y * xAxis.y);
        const float size = cmd.fontSize * (unit > 0.f ? unit : 1.f);
        const Vec2 baseline = s.Map(cmd.origin);
        TextStyle style;
        style.size = size;
        style.color = ToVec4(cmd.color);
        style.align = TextAlign::Left;
        style.verticalAlign = TextVAlign::Top;
        style.wraps = false;
        // A command with both effects gets the outline, since the style holds one effect.
        if (cmd.outlineWidth > 0.f && cmd.outlineColor.a > 0.f) {
            style.effect = TextEffect::Outline;
            style.effectColor = ToVec4(cmd.outlineColor);
            style.outlineWidth = cmd.outlineWidth * unit;
        } else if (cmd.shadowColor.a > 0.f) {
            style.effect = TextEffect::Shadow;
            style.effectColor = ToVec4(cmd.shadowColor);
            // The y offset changes sign because y runs down here.
            style.shadowOffset = Vec2(cmd.shadowOffset.x, -cmd.shadowOffset.y) * unit;
        }
        // The toolkit places text by its baseline, but DrawText takes a box with the text at its
        // top, so the ascent is taken off. The box is far wider than a line needs, as wrapping is
        // off.
        const float top = baseline.y - font.Ascent(size);
        b.DrawText(font, ui.Text(cmd), {baseline.x, top, 1e6f, font.LineHeight(size) * 2.f}, style);
    }
    // The condition matches the push above, so pushes and pops stay paired.
    if (cmd.hasClip && !s.isWorld) b.PopClip();
}

}  // namespace

namespace {
/// Adds the renderer's canvas for one batch and sets its output space; null for a world canvas whose
/// object is gone.
UiBatch* AddCanvas(const UiDrawList& ui, const UiCanvasBatch& cb, DrawList& out, Space& s) {
    if (cb.isWorldSpace) {
        if (!cb.canvas || !cb.canvas->HasOwner()) return nullptr;
        // The scale of -1 makes the plane's y run down like the screen's. The commands are in
        // world space, and the inverse brings them onto this plane.
        const glm::mat4 canvasToWorld =
            cb.canvas->transform().localToWorldMatrix() * glm::scale(glm::mat4(1.f), Vec3(1.f, -1.f, 1.f));
        s.isWorld = true;
        s.worldToPlane = glm::inverse(canvasToWorld);
        return &out.AddWorldCanvas(Vec2(1.f), canvasToWorld, uint32_t(cb.canvas->gameObject().layer));
    }
    s.height = ui.screenSize.y;
    return &out.AddScreenCanvas(ui.screenSize, cb.sortingOrder, 1.f);
}

void Convert(const UiDrawList& ui, const UiCanvasBatch& cb, const FontMeasurer& fonts, const Space& s,
             UiBatch& batch) {
    // The second test stops at the end of the commands if a batch claims more than there are.
    for (uint32_t i = cb.first; i < cb.first + cb.count && i < ui.commands.size(); ++i)
        AppendCommand(ui, ui.commands[i], fonts, s, batch);
}
}  // namespace

// Converts all canvases afresh; InterfaceBatcher::Append does the same but reuses batches.
void AppendInterface(const UiDrawList& ui, const FontMeasurer& fonts, DrawList& out) {
    for (const UiCanvasBatch& cb : ui.canvases) {
        Space s;
        if (UiBatch* batch = AddCanvas(ui, cb, out, s)) Convert(ui, cb, fonts, s, *batch);
    }
}

void InterfaceBatcher::Append(const UiDrawList& ui, const FontMeasurer& fonts, DrawList& out) {
    reused = 0;
    // Marks are cleared first and set again for the canvases met below, so whatever stays unmarked
    // can be dropped at the end.
    for (Kept& k : kept) k.isSeen = false;
    for (const UiCanvasBatch& cb : ui.canvases) {
        Space s;
        // The renderer's canvas is added even when the batch is reused, because the frame's list
        // needs an entry for it either way.
        UiBatch* batch = AddCanvas(ui, cb, out, s);
        if (!batch) continue;
        auto it =
            std::find_if(kept.begin(), kept.end(), [&](const Kept& k) { return k.canvas == cb.canvas; });
        // The screen size is checked as well because the flip of y depends on its height, which
        // the version does not cover.
        if (it != kept.end() && it->version == cb.version && it->screen == ui.screenSize) {
            *batch = it->batch;  // copies into the frame's arrays: no allocation once they have grown
            it->isSeen = true;
            ++reused;
            continue;
        }
        Convert(ui, cb, fonts, s, *batch);
        // Refreshes the old entry or adds one, so a canvas has a single entry.
        Kept& k = it != kept.end() ? *it : kept.emplace_back();
        k.canvas = cb.canvas;
        k.version = cb.version;
        k.screen = ui.screenSize;
        k.batch = *batch;
        k.isSeen = true;
    }
    // Drops canvases no longer in the list, along with the batches kept for them.
    std::erase_if(kept, [](const Kept& k) { return !k.isSeen; });
}

// [SECTION] installation

namespace {
/// Owns the measurer and hands each frame's interface to the render registry.
class InterfaceBridge final : public Subsystem {
public:
    explicit InterfaceBridge(World& w) : world(w) {
        // Hands out the address of a member, so the destructor must withdraw it before fonts is
        // destroyed.
        UiSystem::SetTextMeasurer(&fonts);
        overlay = RenderScene::For(world).AddOverlay([this](DrawList& frame) { Draw(frame); });
    }
    ~InterfaceBridge() override {
        // The overlay's callback holds this, so it must go first. Find may give null if the scene
        // no longer exists, and then there is nothing to remove.
        if (RenderScene* r = RenderScene::Find(world)) r->RemoveOverlay(overlay);
        UiSystem::SetTextMeasurer(nullptr);
    }
    void Draw(DrawList& frame) {
        UiSystem* ui = world.GetSubsystem<UiSystem>();
        if (!ui) return;
        const glm::ivec2 screen = RenderScene::For(world).screenSize();
        ui->SetScreenSize(Vec2(screen));
        batcher.Append(ui->BuildDrawList(screen.x, screen.y), fonts, frame);
    }
    FontMeasurer fonts;
    InterfaceBatcher batcher;

private:
    World& world;
    int overlay = 0;
};
}  // namespace

FontMeasurer& InstallInterface(World& world) {
    // A second call changes nothing and returns the same measurer. The reference is to a member of
    // the bridge and lasts as long as the bridge does.
    if (auto* b = world.GetSubsystem<InterfaceBridge>()) return b->fonts;
    if (!world.GetSubsystem<InputSystem>()) world.AddSubsystem<InputSystem>();
    if (!world.GetSubsystem<EventSystem>()) world.AddSubsystem<EventSystem>(world);
    if (!world.GetSubsystem<UiSystem>()) world.AddSubsystem<UiSystem>(world);
    return world.AddSubsystem<InterfaceBridge>(world).fonts;
}

}  // namespace engine
