#pragma once
// The season map on "Manager" of "Main": the level buttons' looks (cleared, current, locked), the
// scroll to the last played level, the confirmation panel, starting a level (energy, power-ups, the
// match carrier or the training), and the return: the after-match and after-training screens with
// their coins, stars and rewards, progress and the season's completion with its two awarding dialogs.
//
// Progress lives in plain keys (savedKeys: storyModeCurrentLevel, HighestStars, storyModeJustPlayed,
// the four season keys, RewardedLevel). The current level only grows by one, when it is itself won or
// earns a star; nothing here ever lowers it except the testers' ResetLevels.
//
// The screens are found by their paths (names::season) under the objects set in the fields, so a
// scene without one of them plays its levels and skips that screen.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/ui/UiTypes.h"
#include "game/match/MatchTypes.h"
#include "game/match/PowerUpTypes.h"
#include "game/story/DialogCatalogue.h"
#include "game/story/SeasonCatalogue.h"
#include "game/story/StoryServices.h"

namespace engine {
class ScrollRect;
class RectTransform;
}  // namespace engine

namespace game {

class StoryModeLevel;
class MapFigure;
class RegularCoinsManager;
class InventoryManager;
class EnergyManager;
class RewardManager;
class DialogManager;
class FirstTimeManager;

class StoryModeManager : public engine::Component, public SeasonMapMatchReceiver {
    MM_COMPONENT(StoryModeManager)
public:
    enum class SeasonCompletitionType { notCompleted = 0, completed = 1, completedAllStars = 2 };

    int coinsPerStar = 16;
    int coinsPerWin = 36;
    std::string wordForNormicoins = "NORMICOINS";
    engine::Vec2 biggerStarSize{300.f, 300.f};
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Transform> levelMap;  // its children with a StoryModeLevel are the levels
    std::vector<engine::Ref<StoryModeLevel>> allLevels;
    engine::Vec2 textBtnUnderPos{0.f, -55.f};
    engine::Vec2 textBtnRegPos{0.f, 25.f};
    engine::Vec2 btnRightPos{140.f, 35.f};
    engine::Vec2 btnLeftPos{-140.f, 35.f};
    std::string abandonMsg = "Abandonaste el entrenamiento :(";
    std::string stars0msg = "¡Nivel no superado! Mejora tu puntación para pasar";
    std::string stars1msg = "¡Ganaste 1 estrella! ¿volver a intentar?";
    std::string stars2msg = "¡Ganaste 2 estrellas! Estuviste cerca de la tercera!";
    std::string stars3msg = "¡Ganaste 3 estrellas! El mejor resultado posible.";
    std::string wonTxt = "¡GANASTE!";
    std::string lostTxt = "PERDISTE :(";
    engine::Sprite oneStarSprite, twoStarsSprite, threeStarsSprite;
    engine::Ref<engine::GameObject> playerForButton;  // a figure template with a child "PreviewPlayer"
    engine::Sprite blueToken;
    engine::Ref<engine::GameObject> afterTrainingSc, afterMatchSc;
    engine::Ref<engine::GameObject> starTemplate;
    engine::Sprite placeholderStarSprite, starSprite;
    engine::Ref<engine::GameObject> playConfirmationUI;
    std::string seasonBaseString = "gameData_storyMode_completed_season_";
    std::string seasonAllStarsBaseString = "gameData_storyMode_completedAllStars_season_";
    std::string seasonRewardedBaseString = "gameData_storyMode_rewarded_season_";
    std::string seasonRewardedAllStarsBaseString = "gameData_storyMode_rewardedAllStars_season_";
    engine::Ref<engine::GameObject> awardingScene;
    DialogScriptable season1DialogBasic, season1DialogAllStars;
    std::string levelRewardedString = "gameData_storyMode_rewarded_level_";
    std::string storedOutfit;
    std::vector<engine::Ref<MapFigure>> dressedCharacters;
    engine::Ref<RegularCoinsManager> normicoins;
    engine::Ref<InventoryManager> inventory;
    // Beside it on "Manager", looked up when first needed; each may be missing (see the .cpp).
    engine::Ref<EnergyManager> energy;
    engine::Ref<RewardManager> rewardManager;
    engine::Ref<DialogManager> dialogs;
    engine::Ref<FirstTimeManager> firstTime;
    SeasonCalls calls;
    SeasonNavigation ui;  // the menu's navigation
    /// The picture of a power-up reward (the power-ups' own icons live with the match's look).
    std::function<engine::Sprite(PowerUp)> powerUpPicture;

    // [SECTION] the map
    void GetLevels();
    void UpdateLevelButtons();
    /// Each time the story-mode screen opens (after CheckDressedCharacters).
    void OnOpen();
    void MoveToCurrentLevel();
    void SnapTo(engine::RectTransform& target);
    /// The level's press: the confirmation panel, unless the level is locked.
    void PlayLevelButton(StoryModeLevel& level);
    /// Starts the level: energy, then the training or (after the power-ups) the match.
    void PlayLevel(StoryModeLevel& level);
    /// Leaves the carrier "MatchScriptable" with a copy of m and loads "Playfield".
    void GoToMatch(const MatchScriptable& m);
    static void CopyMatch(MatchScriptable& to, const MatchScriptable& from);
    /// Replaces the player's figures when the saved look changed since they were dressed.
    void CheckDressedCharacters();

    // [SECTION] the return
    /// The dispatcher, for a returning storyModeMatch summary.
    void OnMatchEnded(MatchResult result, const std::string& winner, int playerGoals,
                      int rivalGoals) override;
    /// The training starter, for a returning story-mode training: stars −1 abandoned, 0 not passed, 1–3.
    /// result is the summary's measure (−2: none).
    void OnTrainingEnded(const SeasonTraining& training, float result, int stars);
    void OpenAfterMatch(MatchResult result, const game::Reward& reward, int playerGoals, int rivalGoals,
                        StoryModeLevel* level);
    void CloseAfterMatch();
    void OpenAfterTraining(int stars, const SeasonTraining& training, float result,
                           const game::Reward& reward, StoryModeLevel* level);
    void CloseAfterTraining();
    /// Grants a level reward: a power-up's key, or the object's unlock. Twice is harmless.
    void Reward(const game::Reward& reward);
    [[nodiscard]] engine::Sprite GetRewardSprite(const game::Reward& reward) const;

    // [SECTION] the season
    void CheckForCompletion(int seasonNumber);
    [[nodiscard]] SeasonCompletitionType GetSeasonCompletitionType(int seasonNumber) const;
    [[nodiscard]] bool GetSeasonRewarded(int seasonNumber) const;
    [[nodiscard]] bool GetSeasonRewardedAllStars(int seasonNumber) const;
    void SetCompleted(int seasonNumber, bool allStars);
    void SetRewarded(int seasonNumber, bool allStars);
    void PlayAwardingDialog(const DialogScriptable& dialog);
    [[nodiscard]] bool IsLastLevel(int levelIndex) const;
    /// Every training level at 3 stars and no match level beyond the current level.
    [[nodiscard]] bool IsAllStars() const;

    // [SECTION] progress
    [[nodiscard]] int GetCurrentLevel() const;
    void SetCurrentLevel(int lvl);
    /// −1 and "Level is null" for no level.
    [[nodiscard]] int GetHighestStars(const StoryModeLevel* l) const;
    void SetHighestStars(const StoryModeLevel& l, int stars);
    [[nodiscard]] std::string GetLastPlayedLevelID() const;
    [[nodiscard]] StoryModeLevel* GetLevelByID(std::string_view id);

    // [SECTION] for testers (no caller in the game)
    void SetAllStars();
    void SetCurrentLevelToMax();
    void ResetLevels();
    void SetCompleted() { SetCompleted(1, false); }
    void SetCompletedAllStars() { SetCompleted(1, true); }
    void ResetPrefs();

    /// After the dispatcher and the training starter, so the map is drawn from the progress they wrote.
    [[nodiscard]] int ExecutionOrder() const override { return -40; }
    void Start() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    void AddCoins(int coins);
    template <class C>
    C* Sibling(engine::Ref<C>& slot);
    void SetUsed(int action);
    void GiveRewards(std::span<const game::Reward> rewards, std::function<void()> andThen);
    MapFigure* AddFigure(engine::Transform& button, engine::Vec2 at, float scale = 1.f);
    void ShowCoins(engine::GameObject& screen, int coins, bool upper);
    void ArrangeReward(engine::GameObject& screen, const game::Reward& reward, const StoryModeLevel* level,
                       bool isEarned, std::function<void()> close);
    void AfterScreenContinue(engine::GameObject& screen, std::function<void()> close);
    void ShowMessagesThenRewards(std::vector<std::string> messages, std::vector<game::Reward> rewards);
    bool started = false;
};

/// The season as map levels: makes each match level's definition (a template, once per world) and
/// fills the level's fields from the catalogue entry.
void FillLevel(engine::World& world, StoryModeLevel& level, const SeasonLevel& def, int rawId);

}  // namespace game
