#pragma once
// Fonts: stb_truetype glyph atlases for ASCII and Latin-1 (¡ ¿ ñ á é í ó ú ü and capitals), baked at a
// few pixel sizes; text at any size picks the nearest larger bake and scales it. Metrics are exact for
// every size (taken from the font, not the bake), so measurement does not depend on the bake used.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

struct GlyphQuad {
    Vec2 p0, p1;  // offsets from the pen on the baseline, y down
    Vec2 uv0, uv1;
};

class Font {
public:
    static constexpr std::array<float, 3> kBakeSizes{24.f, 48.f, 96.f};
    static constexpr char32_t kFirstCodepoint = 32;
    static constexpr char32_t kLastCodepoint = 255;

    /// Loads a TrueType file; null and an error line naming it when it cannot.
    [[nodiscard]] static std::shared_ptr<Font> Load(const std::string& path);
    /// Loads path, or the first fallback font that loads (error line naming the missing one);
    /// null only when no font at all can be read.
    [[nodiscard]] static std::shared_ptr<Font> LoadOrFallback(const std::string& path);
    /// The rounded display font from its usual places, else a fallback (with an error line).
    [[nodiscard]] static std::shared_ptr<Font> LoadDisplayFont();
    [[nodiscard]] static std::shared_ptr<Font> FromMemory(std::string name, std::vector<std::uint8_t> ttf);
    /// The bundled display font (rounded bold) and the fallback fonts, first found wins.
    static const std::vector<std::string>& DisplayFontPaths();
    static const std::vector<std::string>& FallbackFontPaths();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    [[nodiscard]] const std::string& name() const { return fontName; }
    /// Horizontal advance in pixels at a size (the em height in pixels); unknown glyphs use '?'.
    [[nodiscard]] float Advance(char32_t codepoint, float size) const;
    [[nodiscard]] float Ascent(float size) const { return ascent * unitScale * size; }
    [[nodiscard]] float Descent(float size) const { return descent * unitScale * size; }  // negative
    [[nodiscard]] float LineHeight(float size) const {
        return (ascent - descent + lineGap) * unitScale * size;
    }
    [[nodiscard]] bool HasGlyph(char32_t codepoint) const;
    /// Quad for a glyph drawn at size; false for blank glyphs (space).
    bool Quad(char32_t codepoint, float size, float pixelScale, GlyphQuad& out) const;
    [[nodiscard]] const std::shared_ptr<Texture>& atlas() const { return atlasTexture; }

private:
    struct Impl;
    Font() = default;
    bool Bake();
    [[nodiscard]] int GlyphSlot(char32_t codepoint) const;

    std::string fontName;
    std::unique_ptr<Impl> impl;
    std::shared_ptr<Texture> atlasTexture;
    float ascent = 0, descent = 0, lineGap = 0, unitScale = 0;
    std::array<float, kLastCodepoint + 1> advanceUnits{};
    std::array<bool, kLastCodepoint + 1> present{};
};

}  // namespace engine
