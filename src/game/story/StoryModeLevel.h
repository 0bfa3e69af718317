#pragma once
// One level button of the season map: which level it is, what it plays and what it gives. Its press
// goes to the StoryModeManager on "Manager" (PlayLevelButton).
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/story/SeasonCatalogue.h"
#include "game/story/StoryServices.h"

namespace game {

class MatchScriptable;
class StoryModeManager;

class StoryModeLevel : public engine::Component {
    MM_COMPONENT(StoryModeLevel)
public:
    std::string id;  // stored as the last played level
    int rawId = 0;   // index on the map, 0 first
    LevelType type = LevelType::match;
    engine::Ref<MatchScriptable> match;      // on a template; none for a training level
    std::string trainingId;                  // as authored
    std::optional<SeasonTraining> training;  // set once the training can be played
    game::Reward reward;
    std::string levelMusic;  // a music loop's name; empty: the generic training music
    engine::Ref<StoryModeManager> storyMode;

    [[nodiscard]] bool IsMatch() const { return static_cast<bool>(match); }
    [[nodiscard]] bool IsTraining() const { return training.has_value(); }
    /// Neither a match nor a playable training: the press is ignored.
    [[nodiscard]] bool IsPlayable() const { return IsMatch() || IsTraining(); }

    /// Replaces the button's listeners with one that opens this level's confirmation.
    void Start() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
