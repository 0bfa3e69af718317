#pragma once
// Draws the interface toolkit's draw list with the renderer: fonts measure the toolkit's text, sprites'
// texture ids name registered textures, screen canvases become screen batches and world canvases
// batches placed in the world. Rounded corners use a nine-sliced disc; radial fills a fan of wedges.
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;
class Font;
class Texture;
class DrawList;
struct UiDrawList;

/// Textures that interface sprites name by id (0 is "none": plain colour).
class UiTextures {
public:
    static TextureId Register(std::shared_ptr<Texture> texture);
    [[nodiscard]] static Texture* Get(TextureId id);
    /// A sprite covering the whole texture, registered on first use.
    [[nodiscard]] static Sprite SpriteFor(const std::shared_ptr<Texture>& texture, std::string name = {});
};

/// The renderer's fonts as the toolkit's measurer: font id 0 is the display font, 1 the fallback.
/// Both are read and baked on worker threads from construction; the first use waits for them.
class FontMeasurer final : public TextMeasurer {
public:
    FontMeasurer();
    [[nodiscard]] float Advance(FontId font, float size, char32_t codePoint) const override;
    [[nodiscard]] float LineHeight(FontId font, float size) const override;
    [[nodiscard]] float Ascent(FontId font, float size) const override;
    [[nodiscard]] const Font& FontFor(FontId id) const;
    /// Adds a font; returns its id.
    FontId Add(std::shared_ptr<Font> font);

private:
    void Resolve() const;

    mutable std::vector<std::shared_ptr<Font>> fonts;
    mutable std::future<std::shared_ptr<Font>> loadingDisplay, loadingPlain;
};

/// Input, event system and interface pass in a world, with its draw list handed to the renderer.
/// Call once per world before the first frame; returns the measurer (owned by the world's bridge).
FontMeasurer& InstallInterface(World& world);

/// Converts one frame's interface draw list into renderer batches (exposed for tests).
void AppendInterface(const UiDrawList& ui, const FontMeasurer& fonts, DrawList& out);

/// AppendInterface frame after frame, keeping what it made of each canvas: a canvas whose commands
/// are the same as last frame's (same version, same screen) is copied instead of converted again.
class InterfaceBatcher {
public:
    void Append(const UiDrawList& ui, const FontMeasurer& fonts, DrawList& out);
    /// Canvases the last Append copied from the frame before.
    [[nodiscard]] int reusedCount() const { return reused; }

private:
    struct Kept {
        const Canvas* canvas = nullptr;
        uint64_t version = 0;
        Vec2 screen{0.f};
        UiBatch batch;
        bool isSeen = false;
    };
    std::vector<Kept> kept;
    int reused = 0;
};

}  // namespace engine
