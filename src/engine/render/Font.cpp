/*
 * Turns TrueType data into a packed glyph atlas plus metrics, and answers layout and drawing
 * queries from them. The loading functions pick a file and end in FromMemory, which parses the
 * data, fills the advance and presence tables and then bakes the atlas; a failed step gives null,
 * so a returned font is fully built. Advance works from font units, while Quad reads the baked
 * rectangles, and both put '?' in place of a codepoint the font lacks.
 */
#include "engine/render/Font.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/StartupProfile.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

namespace engine {

namespace {
// Both ends count: 255 - 32 + 1 = 224 slots per bake size, including the unprintable ones, so a
// slot is simply the codepoint minus 32.
constexpr int kGlyphCount = static_cast<int>(Font::kLastCodepoint - Font::kFirstCodepoint + 1);
// Latin-1 has no printable glyphs in 127..159; they map to '?'.
bool IsPrintable(char32_t cp) { return (cp >= 32 && cp < 127) || (cp >= 160 && cp <= 255); }
}  // namespace

struct Font::Impl {
    // stb keeps a pointer into these bytes inside info, so they must stay unchanged for as long as
    // info is used.
    std::vector<std::uint8_t> ttf;
    stbtt_fontinfo info{};
    // Indexed by bake size, then by GlyphSlot.
    std::array<std::array<stbtt_packedchar, kGlyphCount>, kBakeSizes.size()> packed{};
    int atlasWidth = 0, atlasHeight = 0;
};

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
Font::~Font() = default;

const std::vector<std::string>& Font::DisplayFontPaths() {
    static const std::vector<std::string> paths{"assets/fonts/Comfortaa-Bold.ttf",
                                                "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"};
    return paths;
}

const std::vector<std::string>& Font::FallbackFontPaths() {
    static const std::vector<std::string> paths{"assets/fonts/DejaVuSans-Bold.ttf",
                                                "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                                "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    return paths;
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Font not found: ", path);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromMemory(path, std::move(bytes));
}

std::shared_ptr<Font> Font::LoadOrFallback(const std::string& path) {
    if (auto font = Load(path)) return font;
    for (const std::string& fallback : FallbackFontPaths()) {
        // Load writes an error line for a missing file; probing first keeps absent fallbacks
        // quiet.
        std::ifstream probe(fallback, std::ios::binary);
        if (!probe) continue;
        if (auto font = Load(fallback)) {
            Log::Error("Using the fallback font ", fallback, " instead of ", path);
            return font;
        }
    }
    Log::Error("No font could be loaded (wanted ", path, "); text will not be drawn");
    return nullptr;
}

std::shared_ptr<Font> Font::LoadDisplayFont() {
    for (const std::string& path : DisplayFontPaths()) {
        std::ifstream probe(path, std::ios::binary);
        if (probe) return LoadOrFallback(path);
    }
    // None could be opened, so this call is expected to fail on the path, log it and go on to the
    // fallback fonts.
    return LoadOrFallback(DisplayFontPaths().back());
}

std::shared_ptr<Font> Font::FromMemory(std::string name, std::vector<std::uint8_t> ttf) {
    const StartupProfile::Scope profile("fonts");
    std::shared_ptr<Font> font(new Font());
    font->fontName = std::move(name);
    font->impl = std::make_unique<Impl>();
    // The bytes move to their final home before stbtt_InitFont records their address.
    font->impl->ttf = std::move(ttf);
    Impl& im = *font->impl;
    // Empty data has no header to read, so it takes the same error path as a bad offset.
    const int offset = im.ttf.empty() ? -1 : stbtt_GetFontOffsetForIndex(im.ttf.data(), 0);
    if (offset < 0 || stbtt_InitFont(&im.info, im.ttf.data(), offset) == 0) {
        Log::Error("Font file is damaged or not TrueType: ", font->fontName);
        return nullptr;
    }
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&im.info, &a, &d, &g);
    font->ascent = static_cast<float>(a);
    font->descent = static_cast<float>(d);
    font->lineGap = static_cast<float>(g);
    // stb's scale makes ascent minus descent one pixel high, so metric * unitScale * size gives
    // pixels. With ascent 900 and descent -300 the scale is 1/1200, and an advance of 600 at size
    // 24 becomes 12 pixels.
    font->unitScale = stbtt_ScaleForPixelHeight(&im.info, 1.f);
    for (char32_t cp = kFirstCodepoint; cp <= kLastCodepoint; ++cp) {
        const int glyph = IsPrintable(cp) ? stbtt_FindGlyphIndex(&im.info, static_cast<int>(cp)) : 0;
        // Glyph 0 is the font's "missing" glyph. Space counts as present regardless, so it never
        // turns into a visible '?'.
        font->present[cp] = glyph != 0 || cp == ' ';
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&im.info, glyph, &advance, &bearing);
        font->advanceUnits[cp] = static_cast<float>(advance);
    }
    // Every substitution ends at '?', so a font without it cannot be used.
    if (!font->present['?']) {
        Log::Error("Font has no basic Latin glyphs: ", font->fontName);
        return nullptr;
    }
    if (!font->Bake()) {
        Log::Error("Font glyphs did not fit the atlas: ", font->fontName);
        return nullptr;
    }
    return font;
}

// Tries taller atlases until all bake sizes fit in one texture. Each attempt starts with blank
// pixels and a new packing context, and a later attempt overwrites the rectangles left by a failed
// one.
bool Font::Bake() {
    Impl& im = *impl;
    for (int height : {1024, 2048, 4096}) {
        const int width = 1024;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        stbtt_pack_context pc;
        if (stbtt_PackBegin(&pc, pixels.data(), width, height, 0, 1, nullptr) == 0) return false;
        bool fits = true;
        for (std::size_t tier = 0; tier < kBakeSizes.size() && fits; ++tier) {
            fits = stbtt_PackFontRange(&pc, im.ttf.data(), 0, kBakeSizes[tier],
                                       static_cast<int>(kFirstCodepoint), kGlyphCount,
                                       im.packed[tier].data()) != 0;
        }
        // Ends the packing before the fit is checked, so the context's memory is freed on failed
        // attempts too.
        stbtt_PackEnd(&pc);
        if (!fits) continue;
        im.atlasWidth = width;
        im.atlasHeight = height;
        atlasTexture = Texture::FromAlpha("Font atlas " + fontName, width, height, pixels.data());
        atlasTexture->hasMipmaps = false;
        return true;
    }
    return false;
}

int Font::GlyphSlot(char32_t cp) const {
    // The range test must come first, since it guards the array index. Codepoints below 32 were
    // never marked present, so they also become '?' and the subtraction cannot wrap.
    if (cp > kLastCodepoint || !present[cp]) cp = '?';
    return static_cast<int>(cp - kFirstCodepoint);
}

bool Font::HasGlyph(char32_t cp) const { return cp <= kLastCodepoint && present[cp]; }

float Font::Advance(char32_t cp, float size) const {
    if (cp > kLastCodepoint || !present[cp]) cp = '?';
    return advanceUnits[cp] * unitScale * size;
}

// pixelScale only affects which bake is chosen; the offsets stay in the units of size. Size 20 at
// pixelScale 2 wants 40 pixels, picks the 48 bake and scales its offsets by 20/48. On false, out
// is left untouched.
bool Font::Quad(char32_t cp, float size, float pixelScale, GlyphQuad& out) const {
    if (cp == ' ' || cp == 0xA0) return false;
    const float wanted = size * pixelScale;
    // Starts at the largest bake, which is enlarged when more than 96 pixels are wanted. The first
    // match is the smallest sufficient one only while kBakeSizes is ascending.
    std::size_t tier = kBakeSizes.size() - 1;
    for (std::size_t t = 0; t < kBakeSizes.size(); ++t) {
        if (kBakeSizes[t] >= wanted) {
            tier = t;
            break;
        }
    }
    const stbtt_packedchar& g = impl->packed[tier][static_cast<std::size_t>(GlyphSlot(cp))];
    if (g.x1 <= g.x0 || g.y1 <= g.y0) return false;
    const float k = size / kBakeSizes[tier];
    out.p0 = Vec2(g.xoff, g.yoff) * k;
    out.p1 = Vec2(g.xoff2, g.yoff2) * k;
    const float iw = 1.f / static_cast<float>(impl->atlasWidth),
                ih = 1.f / static_cast<float>(impl->atlasHeight);
    out.uv0 = Vec2(static_cast<float>(g.x0) * iw, static_cast<float>(g.y0) * ih);
    out.uv1 = Vec2(static_cast<float>(g.x1) * iw, static_cast<float>(g.y1) * ih);
    return true;
}

}  // namespace engine
