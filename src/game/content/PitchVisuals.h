#pragma once
// The stadium around a match, visuals only (no colliders: the match scene adds its own): striped grass,
// the lines, both goals with nets, the boards and frame beside the goals, stands full of fans, the
// floodlights, the sun, and the sky and ambient light of the scene.
//
// World layout (defaults match the match scene): goal lines at x = ±halfLength, long sides at
// z = ±halfWidth, goal mouths goalWidth wide and goalHeight high centred on the goal lines, nets
// goalDepth deep behind them.
#include "engine/core/World.h"
#include "engine/render/DrawList.h"

namespace game {

struct PitchParams {
    float halfLength = 20.f;
    float halfWidth = 14.f;
    float goalWidth = 6.f;
    float goalHeight = 2.5f;
    float goalDepth = 1.5f;
    float lineWidth = 0.14f;
    float penaltyDepth = 8.f;  // the big box: from the goal line to x = ±(halfLength − penaltyDepth)
    float penaltyWidth = 16.f;
    float centreRadius = 4.f;
    int mowingStripes = 14;
    bool includeGoals = true;  // false when the match scene puts the goal visuals under its own goals
    bool includeStands = true;
    bool includeSun = true;
    int crowdRows = 6;
    float crowdFill = 0.88f;  // share of seats taken
    std::uint32_t crowdSeed = 7;
    engine::Vec4 homeColor{0.91f, 0.22f, 0.24f, 1};
    engine::Vec4 awayColor{0.18f, 0.42f, 0.87f, 1};
};

/// Adds the stadium under parent (one root object "PitchVisuals"); returns that root.
engine::GameObject& BuildPitchVisuals(engine::World& world, engine::Transform* parent,
                                      const PitchParams& params = {});

/// Makes the stadium's meshes, textures and materials, so building it later finds them made (safe on
/// a worker thread).
void WarmUpPitchLook(const PitchParams& params = {});

/// One goal's posts, crossbar, frame and net under goalRoot, whose origin is the middle of the goal
/// line on the ground; side is -1 for the goal at -x (its net towards -x) and +1 for the other. Put it
/// under the object a giant goal scales so the visuals grow with it.
engine::GameObject& BuildGoalVisuals(engine::World& world, engine::Transform* goalRoot, float side,
                                     const PitchParams& params = {});

/// The sky, ambient and fog that suit the stadium (for the world's RenderScene environment) and the
/// camera clear colour to go with them.
void ApplyPitchEnvironment(engine::RenderEnvironment& environment);
[[nodiscard]] engine::Vec4 PitchSkyColor();

}  // namespace game
