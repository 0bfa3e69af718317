#pragma once
// The engine's demo scene, "EngineDemo": a training ground with 200 lit meshes (the ground, the ball
// and the props around it), 2 animated skinned footballers, the ball circling them with its trail, a
// particle fountain, and 150 interface elements (a title, a standings panel, a tray of match days).
// The frame benchmark and the start-up benchmark both measure this scene.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

namespace game {

/// What BuildEngineDemo made, for the benchmarks and tests that drive it.
struct EngineDemo {
    engine::GameObject* camera = nullptr;
    engine::GameObject* ball = nullptr;
    std::vector<engine::GameObject*> footballers;
    int litMeshes = 0;          // mesh renderers the demo made itself (the figures' parts not counted)
    int interfaceElements = 0;  // images and texts
};

/// Moves its object round an ellipse on the ground at a steady speed (the demo's ball).
class DemoOrbit final : public engine::Component {
    MM_COMPONENT(DemoOrbit)
public:
    engine::Vec3 centre{0.f};
    engine::Vec2 radii{2.f, 1.f};  // along x and z
    float height = 0.f;
    float radiansPerSecond = 1.f;
    float angle = 0.f;

    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }
};

/// Builds the demo into the current scene.
EngineDemo BuildEngineDemo(engine::World& world);
/// Makes the footballers' and the ball's looks ahead of BuildEngineDemo (safe on a worker thread).
void WarmUpEngineDemoLook();
/// Registers the scene "EngineDemo" (BuildEngineDemo) on the world.
void RegisterEngineDemoScene(engine::World& world);

}  // namespace game
