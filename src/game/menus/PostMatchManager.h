#pragma once
// In "Main", before its first frame: hands the outcome of the match just left (the "MatchSummary"
// carrier) to the mode that started it, found on the same object, and destroys the carrier.
// A quick match's summary is dropped; without a carrier nothing happens.
#include <string>

#include "engine/core/Component.h"
#include "game/match/MatchTypes.h"
#include "game/story/StoryServices.h"  // SeasonMapMatchReceiver

namespace game {

/// The stories (StoryManager).
class StoryMatchReceiver {
public:
    virtual ~StoryMatchReceiver() = default;
    virtual void OnMatchEnded(MatchResult result, const std::string& winner, const std::string& storyId) = 0;
};

/// The World Cup (WorldCupManager).
class WorldCupMatchReceiver {
public:
    virtual ~WorldCupMatchReceiver() = default;
    virtual void OnMatchEnded(MatchResult result, const std::string& winner) = 0;
};

class PostMatchManager : public engine::Component {
    MM_COMPONENT(PostMatchManager)
public:
    /// Before the season map reads its progress.
    [[nodiscard]] int ExecutionOrder() const override { return -50; }
    void Start() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
