#pragma once
// The props groups of the shooting and passing trainings in "TrainingField": each a child
// "TrainingScene-" + sceneId of "ScenesHolder", inactive as built, holding its own footballer and
// ball, the goal with its sensor, the areas with their side markers, and, per exercise, the time bar,
// the receiver and the defenders (names in game/names/TrainingPropsNames.h). The pitch is the frame's;
// these stand on it, the goal under attack at +x as in the match.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

namespace game {

/// An area on the grass, from min to max corner (x and z; the volume is 2 high).
struct PropsArea {
    engine::Vec2 min{0.f}, max{0.f};
};

struct PropsDefender {
    engine::Vec2 position{0.f};
    float moveSpeed = 5.f;
};

enum class ShotPropsKind { longShot, movingLongShot, passing, defendedLongShot };

/// One group's layout: which areas it has depends on the kind.
struct ShotPropsLayout {
    std::string sceneId;
    ShotPropsKind kind = ShotPropsKind::longShot;
    PropsArea area;      // LongshotArea, SpawnArea or PlayerArea
    PropsArea passArea;  // passing only
    engine::Vec2 playerStart{-6.f, 0.f};
    float playerYaw = 90.f;  // degrees; 90 faces the goal at +x
    std::vector<PropsDefender> defenders;
};

/// The layouts of the shipped shooting and passing trainings, one per sceneId.
[[nodiscard]] const std::vector<ShotPropsLayout>& ShotPropsLayouts();

/// Builds one group under scenesHolder, inactive; returns its root.
engine::GameObject& BuildShotPropsGroup(engine::World& world, engine::Transform& scenesHolder,
                                        const ShotPropsLayout& layout);
/// Builds the group of that sceneId when it is one of ShotPropsLayouts; null otherwise.
engine::GameObject* BuildShotPropsGroup(engine::World& world, engine::Transform& scenesHolder,
                                        std::string_view sceneId);

}  // namespace game
