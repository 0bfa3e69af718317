#pragma once
// The start-up scene's choice of the first scene: the tutorial on a first launch, the menus after.
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class StatsManager : public engine::Component {
    MM_COMPONENT(StatsManager)
public:
    /// Whether the tutorial can be played; while false every launch goes on to the menus.
    bool isTutorialReady = false;

    /// "Tutorial" while "gameData_stats_playedBefore" is 0 and the tutorial is ready, else "Main".
    [[nodiscard]] std::string_view FirstSceneName() const;

    /// Loads the first scene (at the end of this frame).
    void Awake() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
