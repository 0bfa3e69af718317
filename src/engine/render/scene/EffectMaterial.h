#pragma once
// The default look of trails and particles: unlit, blended, two-sided, no shadows, no depth writes.
#include <memory>
#include <string>

#include "engine/render/Material.h"

namespace engine {

[[nodiscard]] inline std::shared_ptr<Material> EffectMaterial(std::string name) {
    auto m = std::make_shared<Material>(std::move(name), Shading::Unlit);
    m->blend = BlendMode::AlphaBlend;
    m->cull = CullMode::None;
    m->writesDepth = false;
    m->castsShadows = false;
    m->receivesShadows = false;
    return m;
}

}  // namespace engine
