#pragma once
// The trainings as authored in assets/trainings.json: the definitions the season map's training
// levels start (id, exercise, pitch, thresholds, unit word, tip), the props groups they show
// ("TrainingScene-" + sceneId, each one exercise's course), and the praise words. Loaded once per
// process; a definition whose thresholds are out of order, whose props group is missing or of
// another exercise, or whose id repeats, is left out with one line naming it.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"
#include "game/data/DataReader.h"

namespace game {

/// Stored and passed as their integer values.
enum class TrainingType {
    coneSkip = 0,
    longShot = 1,
    juggle = 2,
    movingLongshot = 3,
    defendedLongshot = 4,
    passing = 5
};
enum class TrainingReason { none = 0, freeTraining = 1, storyMode = 2 };
enum class SuccessMeasure { none = 0, segundos = 1, puntos = 2 };
/// min: the thresholds are least scores (more is better); max: greatest values (less is better, times).
enum class MinOrMax { min = 0, max = 1 };

/// A gate of a cone course: a trigger across the path, passed in index order.
struct ConeGate {
    engine::Vec2 position{0.f};  // x, z on the ground
    float width = 3.f;           // across the path
    float yaw = 0.f;             // degrees; 0 faces +z, so the gate spans x
};

/// A cone patrolling one axis (x or z) between two values, sideToSide seconds a leg.
struct ConeMover {
    engine::Vec2 position{0.f};
    bool alongX = false;
    float minPoint = 0.f, maxPoint = 0.f;
    float seconds = 2.f;
};

/// An area on the ground between two corners [x, z] (the long shot's, the run-up's, the passer's and
/// the receiver's spots are drawn in one).
struct TrainingArea {
    engine::Vec2 min{0.f}, max{0.f};
};

/// A training defender: where it starts and how fast it runs (metres per second).
struct TrainingDefender {
    engine::Vec2 position{0.f};
    float moveSpeed = 5.f;
};

/// One props group. Each exercise reads its own part; the others stay empty.
struct TrainingSceneDefinition {
    std::string id;  // the group is "TrainingScene-" + id
    TrainingType exercise = TrainingType::coneSkip;
    // coneSkip
    engine::Vec2 playerStart{0.f}, ballStart{0.f};
    std::vector<engine::Vec2> cones;
    std::vector<ConeGate> gates;  // in passing order; the last one finishes the run
    std::vector<ConeMover> movers;
    // juggle
    float footRadius = 0.36f;      // the dragged foot's size
    float ballBounciness = 0.35f;  // livelier balls are harder to keep up
    // longShot, movingLongshot, passing, defendedLongshot (playerStart above is where the footballer
    // stands before the first shot, and the defended long shot's fixed spot)
    TrainingArea area;      // "LongshotArea", "SpawnArea" or "PlayerArea"
    TrainingArea passArea;  // passing: the receiver's spots
    std::vector<TrainingDefender> defenders;
};

struct TrainingDefinition {
    std::string trainingId;  // unique; ASCII without "/" or "*"
    std::string sceneId;     // empty: trainingId names the props group
    TrainingType trainingType = TrainingType::coneSkip;
    std::string field;  // a pitch template's name; empty: the scene's default pitch
    MinOrMax minOrMax = MinOrMax::min;
    std::string successMeasure;  // the unit word shown after the thresholds
    float threeStarsMoM = 0.f, twoStarsMoM = 0.f, oneStarMoM = 0.f;
    std::string trainingTip;

    /// sceneId, or trainingId when that is empty.
    [[nodiscard]] const std::string& ResolvedSceneId() const {
        return sceneId.empty() ? trainingId : sceneId;
    }
};

/// Whether the three thresholds can each be reached: for max T3 ≤ T2 ≤ T1, for min T3 ≥ T2 ≥ T1.
[[nodiscard]] bool AreThresholdsOrdered(MinOrMax direction, float three, float two, float one);

class TrainingCatalogue {
public:
    static constexpr std::string_view kFile = "trainings.json";
    /// The pitch templates the training scene builds, by name (the default one first).
    static constexpr std::string_view kPitches[] = {"TrainingPitch"};

    /// Reads a catalogue from text; fileName names it in messages. Never throws.
    [[nodiscard]] static TrainingCatalogue FromJson(std::string_view text,
                                                    std::string_view fileName = "assets/trainings.json");
    [[nodiscard]] static TrainingCatalogue Load();
    /// The catalogue of the data folder, loaded at the first call.
    [[nodiscard]] static const TrainingCatalogue& Shared();

    [[nodiscard]] std::span<const TrainingDefinition> All() const { return trainings; }
    [[nodiscard]] std::span<const TrainingSceneDefinition> Scenes() const { return scenes; }
    [[nodiscard]] const TrainingDefinition* Find(std::string_view trainingId) const;
    [[nodiscard]] const TrainingSceneDefinition* FindScene(std::string_view sceneId) const;
    /// Praise words for the pop-ups (as written; Spanish).
    [[nodiscard]] std::span<const std::string> PraiseWords() const { return praiseWords; }
    [[nodiscard]] const data::LoadReport& Report() const { return report; }

private:
    void Read(const engine::Json& root);

    std::vector<TrainingDefinition> trainings;
    std::vector<TrainingSceneDefinition> scenes;
    std::vector<std::string> praiseWords;
    data::LoadReport report;
};

/// The member names, indexed by value (what the data file writes).
[[nodiscard]] std::span<const std::string_view> TrainingTypeNames();
[[nodiscard]] std::span<const std::string_view> MinOrMaxNames();

}  // namespace game
