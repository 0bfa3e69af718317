#pragma once
// What the season map reaches beside it on "Manager" but does not own: the energy, the reward screen,
// the dialog player, the first-time hands, the power-up chooser and the training starter. The scene
// sets each call where it adds the component behind it; a call left empty has a sound fallback (noted
// on each), so the map plays its levels in a scene that lacks any of them.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/match/MatchTypes.h"

namespace engine {
class GameObject;
}

namespace game {

struct AwardingDialog;
struct LevelReward;

enum class FirstTimeActions { mainPlay = 0, levelBtn = 1, wakeUpBtn = 2 };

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
    /// EnergyManager::CheckEnergy. Empty: the footballer always has energy.
    std::function<bool(int amount)> checkEnergy;
    /// EnergyManager::ConsumeAllEnergy. Empty: nothing.
    std::function<void()> consumeAllEnergy;
    /// RewardManager::GiveRewards: grants and presents the rewards, then runs andThen once. Empty: the
    /// map has granted them itself and runs andThen at once.
    std::function<void(std::span<const LevelReward> rewards, std::function<void()> andThen)> giveRewards;
    /// DialogManager::SetDialog with the backdrop, then PlayDialog after the fade. Empty: the messages
    /// go through the message panel one by one, then the rewards as above.
    std::function<void(const AwardingDialog& dialog, engine::GameObject* backdrop)> setDialog;
    std::function<void()> playDialog;
    /// FirstTimeManager::SetUsed. Empty: nothing.
    std::function<void(FirstTimeActions action)> setUsed;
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
