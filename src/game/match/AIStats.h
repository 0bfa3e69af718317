#pragma once
// The rival's tuning record and the difficulty presets.
#include <optional>

#include "engine/core/Component.h"
#include "game/match/MatchTypes.h"

namespace game {

/// Tuning of a rival, on a rival footballer template or made in code. Times in seconds.
class AIStats : public engine::Component {
    MM_COMPONENT(AIStats)
public:
    RivalDifficulty difficultyType = RivalDifficulty::none;  // custom: use the numbers below
    float speed = 8.5f;                                      // world units per second
    float minFollowDelay = 0.f, maxFollowDelay = 0.f;
    float minGoToGoalDelay = 0.f, maxGoToGoalDelay = 0.f;
    float minGoToDefendGoalDelay = 0.f, maxGoToDefendGoalDelay = 0.f;
    float minDefendGoalDelay = 0.f, maxDefendGoalDelay = 0.f;
    float accuracy = 0.f;  // 0 … 1

    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

/// One row of the presets table. A speed of nullopt means the rival's own base speed (`staticSpeed`).
struct DifficultyPreset {
    std::optional<float> speed;
    float minFollow, maxFollow;
    float minGoToGoal, maxGoToGoal;
    float minDefendGoal, maxDefendGoal;    // running back to its goal
    float minProtectGoal, maxProtectGoal;  // keeping goal
    float accuracy;
};

/// The preset of quickButBad, bad, regular, slowButGreat and goat; nullopt for the other values.
[[nodiscard]] inline std::optional<DifficultyPreset> PresetFor(RivalDifficulty d) {
    switch (d) {
        case RivalDifficulty::quickButBad:
            return DifficultyPreset{std::nullopt, 0, 0, 1, 3, 1, 3, 1, 3, 0.1f};
        case RivalDifficulty::bad:
            return DifficultyPreset{6.f, 1, 2, 0, 2, 0, 1, 0, 1, 0.3f};
        case RivalDifficulty::regular:
            return DifficultyPreset{std::nullopt, 0, 1, 0, 1.5f, 0, 1.5f, 0, 1, 0.75f};
        case RivalDifficulty::slowButGreat:
            return DifficultyPreset{6.5f, 0, 0, 0, 0, 0, 0, 0, 0, 1.f};
        case RivalDifficulty::goat:
            return DifficultyPreset{std::nullopt, 0, 0, 0, 0, 0, 0, 0, 0, 1.f};
        default:
            return std::nullopt;
    }
}

}  // namespace game
