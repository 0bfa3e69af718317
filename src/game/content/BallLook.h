#pragma once
// Balls: a classic panel ball (pentagons on white) and variants for the ball items, all generated on
// a geodesic sphere with a colour per face; and the trail left behind hard shots.
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace game {

enum class BallStyle : int { classic, beach, golden, fire, galaxy, retro, candy, tennis };

struct BallLook {
    BallStyle style = BallStyle::classic;
    engine::Vec4 a{1, 1, 1, 1};              // the main panels
    engine::Vec4 b{0.14f, 0.14f, 0.17f, 1};  // the pentagons / second colour
    [[nodiscard]] std::string Key() const;
};

/// The ball's mesh (radius in world units), cached per look and radius.
[[nodiscard]] std::shared_ptr<engine::Mesh> BallMesh(const BallLook& look, float radius = 0.35f);
/// Glossy for most balls; emissive for the fire ball.
[[nodiscard]] std::shared_ptr<engine::Material> BallMaterial(const BallLook& look);
/// Adds a child "BallVisual" drawing the ball under parent (the ball object); returns it.
engine::GameObject& BuildBallVisual(engine::World& world, engine::Transform* parent, const BallLook& look,
                                    float radius = 0.35f, bool asTemplate = false);

/// Additive, unlit, colour from the trail's vertices: the hard-shot trail (for engine::TrailRenderer).
[[nodiscard]] std::shared_ptr<engine::Material> BallTrailMaterial();

}  // namespace game
