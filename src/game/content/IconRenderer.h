#pragma once
// Icons rendered from the items themselves on the CPU (no GL needed, so they exist headless and in
// tests): meshes drawn with the toon look into a small picture, supersampled, with a dark outline.
#include <glm/mat4x4.hpp>
#include <span>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace game {

struct IconPart {
    const engine::Mesh* mesh = nullptr;
    glm::mat4 transform{1.f};
    engine::Vec4 tint{1, 1, 1, 1};             // the material's colour
    const engine::Texture* texture = nullptr;  // CPU pixels are sampled; null: white
};

struct IconView {
    float yaw = 28.f;      // degrees, turning the items to show their right side
    float pitch = 14.f;    // degrees, looking down
    float margin = 0.08f;  // share of the picture left around the items
    engine::Vec4 outline{0.12f, 0.13f, 0.2f, 1.f};
};

/// Renders the parts into a size × size picture with a transparent background.
[[nodiscard]] engine::Bitmap RenderIcon(std::span<const IconPart> parts, int size, const IconView& view = {});

}  // namespace game
