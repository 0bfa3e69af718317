#pragma once
// What the season map reaches on "Manager" from the modules above the story: the menu's navigation,
// the power-up chooser and the training starter. The scene sets each call where it adds the component
// behind it; a call left empty has a sound fallback (noted on each), so the map plays its levels in a
// scene that lacks any of them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/match/MatchTypes.h"

namespace engine {
class GameObject;
}

namespace game {

/// What the after-training screen shows of a training: its three thresholds and their unit.
struct SeasonTraining {
    std::string trainingId;
    float oneStarMoM = 0.f, twoStarsMoM = 0.f, threeStarsMoM = 0.f;
    std::string successMeasure;  // "segundos", "toques", "goles"…
};

/// The season map as the post-match dispatcher sees it (StoryModeManager).
class SeasonMapMatchReceiver {
public:
    virtual ~SeasonMapMatchReceiver() = default;
    virtual void OnMatchEnded(MatchResult result, const std::string& winner, int playerGoals,
                              int rivalGoals) = 0;
};

/// The menu's navigation (UIManager), which sits above the story.
struct SeasonNavigation {
    std::function<void()> goToStoryMode, preSetStoryMode, goToEnergyUI, closeEveryMenuAndUI;
    /// UIManager::OpenFader; empty: both run at once.
    std::function<void(std::function<void()> whileBlack, std::function<void()> after)> openFader;
};

struct SeasonCalls {
    /// PUMenuManager's chooser: lets the player pick the match's power-ups, then runs play. Empty: play
    /// at once.
    std::function<void(std::function<void()> play)> chooseAndPlay;
    /// TrainingManager: the training of that id when it can be played, else none (the level shows as
    /// coming soon). Empty: no training can be played yet.
    std::function<std::optional<SeasonTraining>(std::string_view trainingId)> findTraining;
    /// TrainingManager::StartTraining with the reason storyMode (checks energy again, loads the scene).
    std::function<void(std::string_view trainingId)> startTraining;
};

}  // namespace game
