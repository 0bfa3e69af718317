#pragma once
// The match scene "Playfield" (its object names in game/names/PlayfieldNames.h), and the authored
// templates (the rival body, the watcher figure and the rival outfits) that live for the whole run.
//
// Pitch (world units): x ∈ [−20, 20] from the player's goal (−x) to the rival's (+x), z ∈ [−14, 14]
// between "FrontWall" (−z, nearest the camera) and "BackWall" (+z). Goal mouths are 6 wide (z ∈ [−3, 3])
// and 2.5 high, centred on the goal lines x = ±20. The main camera at height 15.9, offset −10 in z from
// its target and clamped to x ∈ [−18, 18], z ∈ [−16, −4], frames the whole pitch.
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "game/names/Layers.h"

namespace game {

struct PlayfieldLayout {
    static constexpr float halfLength = 20.f;  // goal lines at x = ±halfLength
    static constexpr float halfWidth = 14.f;   // long sides at z = ±halfWidth
    static constexpr float goalWidth = 6.f;
    static constexpr float goalHeight = 2.5f;
    static constexpr float goalDepth = 1.5f;
    static constexpr float ballRadius = 0.35f;
    static constexpr int ballDetectionLayer = names::layers::ballDetectionIndex;
    static constexpr int goalLayer = names::layers::goalLayerIndex;
};

/// Names the layers "BallDetection" and "GoalLayer".
void SetUpMatchLayers();

struct MatchTemplates {
    engine::GameObject* rivalBody = nullptr;  // spawned for every rival
    engine::GameObject* watcher = nullptr;    // waiting rivals' figure
    std::vector<engine::GameObject*> rivals;  // authored rival outfits with tuning, one per preset and more
};

/// The authored templates, made once per world.
MatchTemplates EnsureMatchTemplates(engine::World& world);
/// The authored rival template whose outfit has that uid, or null.
[[nodiscard]] engine::GameObject* FindRivalTemplate(engine::World& world, std::string_view uid);

/// Builds "Playfield" into the world (the scene builder): composes the pitch, the ball, the
/// footballer, the cameras, "Manager" and the display, then wires them.
void BuildPlayfield(engine::World& world);
/// Registers the builder under "Playfield".
void RegisterPlayfieldScene(engine::World& world);

}  // namespace game
