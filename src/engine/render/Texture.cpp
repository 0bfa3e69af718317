/*
 * Holds pixels in CPU memory for pictures and textures, and produces reduced mipmap levels. The
 * factories go through SetPixels, which stores a copy and raises the version so that a changed
 * texture can be recognised. Render textures keep just a size and version on their colour texture,
 * without filling its pixel array. Destructors hand GPU handles to a shared queue instead of
 * freeing them on the spot.
 */
#include "engine/render/Texture.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

// The previous picture is not preserved: each pixel is overwritten with fill. Negative sizes
// become 0, which gives an empty bitmap.
void Bitmap::Resize(int w, int h, Color32 fill) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = fill.r;
        rgba[i + 1] = fill.g;
        rgba[i + 2] = fill.b;
        rgba[i + 3] = fill.a;
    }
}

// Outside the picture this reads as transparent black, and Set ignores the write, so callers may
// run over the edges.
Color32 Bitmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Bitmap::Set(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    rgba[i] = c.r;
    rgba[i + 1] = c.g;
    rgba[i + 2] = c.b;
    rgba[i + 3] = c.a;
}

bool Bitmap::WritePng(const std::string& path) const {
    // An empty picture is refused before the encoder is called. Rows are tightly packed, hence the
    // stride of width * 4 bytes.
    if (width <= 0 || height <= 0 ||
        stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        Log::Error("Could not write the PNG picture ", path);
        return false;
    }
    return true;
}

void HalveLevel(const std::uint8_t* pixels, int width, int height, int channels,
                std::vector<std::uint8_t>& out) {
    // A 5 × 1 picture becomes 2 × 1. Its texels come from columns 0 to 3, and both row samples
    // land on row 0.
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    const auto c = static_cast<std::size_t>(channels);
    out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * c);
    auto at = [&](int x, int y, std::size_t k) -> unsigned {
        // An odd or single-texel side repeats its last row or column.
        x = std::min(x, width - 1);
        y = std::min(y, height - 1);
        return pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)) *
                          c +
                      k];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (std::size_t k = 0; k < c; ++k) {
                const unsigned sum = at(2 * x, 2 * y, k) + at(2 * x + 1, 2 * y, k) + at(2 * x, 2 * y + 1, k) +
                                     at(2 * x + 1, 2 * y + 1, k);
                // Adding 2 rounds to nearest: 10, 11, 11, 11 sum to 43, and 45 / 4 gives 11 where
                // plain division would give 10.
                out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                     static_cast<std::size_t>(x)) *
                        c +
                    k] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
}

// Copying is deleted, so two textures cannot queue the same handle through a copy.
Texture::~Texture() { GpuGarbage::Queue(GpuKind::Texture, gpu); }

std::shared_ptr<Texture> Texture::FromRgba(std::string name, int width, int height,
                                           const std::uint8_t* rgba) {
    auto t = std::make_shared<Texture>(std::move(name));
    t->SetPixels(width, height, 4, rgba);
    return t;
}

std::shared_ptr<Texture> Texture::FromBitmap(std::string name, const Bitmap& image) {
    return FromRgba(std::move(name), image.width, image.height, image.rgba.data());
}

std::shared_ptr<Texture> Texture::FromAlpha(std::string name, int width, int height,
                                            const std::uint8_t* alpha) {
    auto t = std::make_shared<Texture>(std::move(name));
    t->SetPixels(width, height, 1, alpha);
    return t;
}

std::shared_ptr<Texture> Texture::Solid(std::string name, Color32 color) {
    const std::uint8_t px[4] = {color.r, color.g, color.b, color.a};
    auto t = FromRgba(std::move(name), 1, 1, px);
    // A single texel has no smaller level to build.
    t->hasMipmaps = false;
    return t;
}

void Texture::SetPixels(int width, int height, int channels, const std::uint8_t* pixels) {
    w = std::max(width, 0);
    h = std::max(height, 0);
    // Any count other than 1 is stored as 4, and the source must then hold width × height × 4
    // bytes.
    channelCount = channels == 1 ? 1 : 4;
    data.assign(
        static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * static_cast<std::size_t>(channelCount),
        0);
    // A null source leaves the texture zeroed at the requested size.
    if (pixels != nullptr && !data.empty()) std::memcpy(data.data(), pixels, data.size());
    ++changeCount;
}

RenderTexture::RenderTexture(std::string name, int width, int height)
    : colour(std::make_shared<Texture>(std::move(name))) {
    // This mark makes UiBatch::DrawRect flip v, because the first row of a render target is the
    // bottom one.
    colour->isTarget = true;
    colour->hasMipmaps = false;
    Resize(width, height);
}

RenderTexture::~RenderTexture() { GpuGarbage::Queue(GpuKind::RenderTarget, gpu); }

// Sizes are kept to at least 1 × 1. The GPU handle is not touched here; the raised version is the
// sign that the size was set anew.
void RenderTexture::Resize(int width, int height) {
    colour->w = std::max(width, 1);
    colour->h = std::max(height, 1);
    ++colour->changeCount;
}

}  // namespace engine
