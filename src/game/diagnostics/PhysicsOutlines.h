#pragma once
// The physics world's shapes as outlines over the frame: solid colliders green, triggers amber.
#include "engine/core/World.h"
#include "engine/render/scene/DebugLines.h"

namespace game {

inline constexpr engine::Vec4 kSolidOutline{0.2f, 1.f, 0.35f, 0.9f};
inline constexpr engine::Vec4 kTriggerOutline{1.f, 0.7f, 0.1f, 0.9f};

/// Adds the outline of every enabled collider on an active object to lines; returns how many.
int AddPhysicsOutlines(const engine::World& world, engine::DebugLines& lines);

}  // namespace game
