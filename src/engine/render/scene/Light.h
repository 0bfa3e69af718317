#pragma once
// The directional light: shines along its transform's forward. One light is used (the first enabled).
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace engine {

/// Hard: one filtered comparison a pixel instead of four (a quarter of the shadow's shading cost).
enum class LightShadows : std::uint8_t { None, Soft, Hard };

class Light final : public Component {
    MM_COMPONENT(Light)
public:
    Vec4 color{1.f, 0.96f, 0.88f, 1.f};
    float intensity = 1.f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.65f;
    float shadowDistance = 20.f;      // half size of the shadowed box
    bool shadowFollowsCamera = true;  // centre the box ahead of the main camera, else on shadowCentre
    Vec3 shadowCentre{0};
    /// Shadow map texels per side; 0 picks them from shadowDistance (about 64 a unit, 512 to 2048).
    int shadowResolution = 0;
    /// A world box that holds everything worth shadowing (half sizes > 0 switch it on): the shadowed
    /// region is fitted to it and neither follows the camera nor uses shadowDistance.
    Vec3 shadowBoundsCentre{0};
    Vec3 shadowBoundsExtents{0};

    /// Writes this light into the environment (direction from the transform).
    void Apply(DirectionalLight& light) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    [[nodiscard]] std::uint32_t Hooks() const override { return 0; }
};

}  // namespace engine
