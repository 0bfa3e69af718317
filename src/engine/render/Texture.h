#pragma once
// Textures: RGBA8 (or one-channel coverage, shown as white with that alpha) pixels kept on the CPU
// and uploaded lazily; render textures (colour + depth) for figures shown inside the interface.
// Pixel rows run top to bottom; UV (0, 0) is the top-left pixel.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GpuResource.h"
#include "engine/render/Mesh.h"

namespace engine {

/// A plain RGBA8 picture in memory, rows top to bottom (screenshots, procedural textures).
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    void Resize(int w, int h, Color32 fill = {0, 0, 0, 0});
    [[nodiscard]] Color32 At(int x, int y) const;
    void Set(int x, int y, Color32 c);
    /// Writes a PNG; false (and an error line naming the file) when it cannot.
    bool WritePng(const std::string& path) const;
};

/// The next mipmap level of a picture (channels 1 or 4): each texel the mean of a 2×2 block, sizes
/// halved and rounded down to at least 1, as GL sizes its levels; `out` is resized.
void HalveLevel(const std::uint8_t* pixels, int width, int height, int channels,
                std::vector<std::uint8_t>& out);

enum class TextureFilter : std::uint8_t { Linear, Nearest };
enum class TextureWrap : std::uint8_t { Clamp, Repeat };

class Texture {
public:
    Texture() = default;
    explicit Texture(std::string textureName) : name(std::move(textureName)) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Copies width × height RGBA8 pixels (rows top to bottom).
    [[nodiscard]] static std::shared_ptr<Texture> FromRgba(std::string name, int width, int height,
                                                           const std::uint8_t* rgba);
    [[nodiscard]] static std::shared_ptr<Texture> FromBitmap(std::string name, const Bitmap& image);
    /// One channel of coverage, sampled as white with that alpha (glyph atlases, masks).
    [[nodiscard]] static std::shared_ptr<Texture> FromAlpha(std::string name, int width, int height,
                                                            const std::uint8_t* alpha);
    /// A 1×1 texture of one colour.
    [[nodiscard]] static std::shared_ptr<Texture> Solid(std::string name, Color32 color);

    std::string name;
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    bool hasMipmaps = true;

    [[nodiscard]] int width() const { return w; }
    [[nodiscard]] int height() const { return h; }
    [[nodiscard]] int channels() const { return channelCount; }
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return data; }
    /// Replaces the pixels (channels 1 or 4) and asks for a new upload.
    void SetPixels(int width, int height, int channels, const std::uint8_t* pixels);
    [[nodiscard]] std::uint32_t version() const { return changeCount; }
    /// Render textures are drawn by the GPU; their first row is the bottom one.
    [[nodiscard]] bool IsRenderTarget() const { return isTarget; }

    mutable GpuHandle gpu;

private:
    friend class RenderTexture;
    std::vector<std::uint8_t> data;
    int w = 0, h = 0, channelCount = 4;
    std::uint32_t changeCount = 1;
    bool isTarget = false;
};

/// A colour + depth target a camera can draw into; its colour is a texture for the interface.
class RenderTexture {
public:
    RenderTexture(std::string name, int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    [[nodiscard]] int width() const { return colour->width(); }
    [[nodiscard]] int height() const { return colour->height(); }
    void Resize(int width, int height);
    [[nodiscard]] const std::shared_ptr<Texture>& texture() const { return colour; }

    mutable GpuHandle gpu;  // framebuffer and depth buffer

private:
    std::shared_ptr<Texture> colour;
};

}  // namespace engine
