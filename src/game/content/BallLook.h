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
    engine::Vec4 a{1, 1, 1, 1};           // the main panels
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

/// Additive, unlit, colour from the ribbon's vertices: the hard-shot trail.
[[nodiscard]] std::shared_ptr<engine::Material> BallTrailMaterial();

/// A ribbon following its object while emitting: flat (seen from above), widest at the ball and fading
/// over `lifetime` seconds. The ribbon is its own root object in world space, made on first use.
class TrailRibbon final : public engine::Component {
    MM_COMPONENT(TrailRibbon)
public:
    bool isEmitting = false;
    float lifetime = 0.35f;
    float width = 0.5f;
    engine::Vec4 color{1.f, 0.75f, 0.3f, 1.f};

    void Play() { isEmitting = true; }
    void Stop() { isEmitting = false; }
    [[nodiscard]] std::size_t PointCount() const { return points.size(); }

    void LateUpdate() override;
    void OnDestroy() override;
    [[nodiscard]] uint32_t Hooks() const override { return kLateUpdate; }

private:
    struct Point {
        engine::Vec3 position;
        float age;
    };
    void Rebuild();
    std::vector<Point> points;
    engine::Ref<engine::GameObject> ribbon;
    std::shared_ptr<engine::Mesh> mesh;
};

}  // namespace game
