/*
 * Copies a light component's settings into the DirectionalLight it is given, deriving direction,
 * shadow bounds and map size on the way, and keeps the component registered with its world's
 * RenderScene while enabled.
 */
#include "engine/render/scene/Light.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/scene/RenderScene.h"

namespace engine {

void Light::Apply(DirectionalLight& light) const {
    light.direction = HasOwner() ? transform().forward() : math::kDown;
    light.color = color;
    light.intensity = intensity;
    light.castsShadows = shadows != LightShadows::None;
    light.hasSoftShadows = shadows == LightShadows::Soft;
    light.shadowStrength = shadowStrength;
    light.shadowExtent = shadowDistance;
    light.shadowCentre = shadowCentre;
    // All three half sizes must be positive; a box that is flat on one axis leaves the bounds off.
    light.hasShadowBounds =
        shadowBoundsExtents.x > 0.f && shadowBoundsExtents.y > 0.f && shadowBoundsExtents.z > 0.f;
    light.shadowBoundsMin = shadowBoundsCentre - shadowBoundsExtents;
    light.shadowBoundsMax = shadowBoundsCentre + shadowBoundsExtents;
    if (shadowResolution > 0) {
        light.shadowMapSize = shadowResolution;
    } else {
        // The nearest power of two to 64 texels a unit: a small box needs no big map.
        const float wanted = std::max(shadowDistance, 0.1f) * 2.f * 64.f;
        light.shadowMapSize = std::clamp(1 << static_cast<int>(std::lround(std::log2(wanted))), 512, 2048);
    }
}

void Light::OnEnable() { RenderScene::For(gameObject().world()).Add(*this); }
void Light::OnDisable() {
    if (RenderScene* s = RenderScene::Find(gameObject().world())) s->Remove(*this);
}
void Light::OnDestroy() { OnDisable(); }

}  // namespace engine
