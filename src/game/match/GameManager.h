#pragma once
// The match controller of "Playfield" (on "Manager"): reads the match description, places and tunes
// the rival, keeps the score, runs the rules (goals, clock, golden goal, several rivals), stages the
// pause after each goal, ends the match, restarts it, and leaves the outcome record for "Main".
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "game/match/AIController.h"
#include "game/match/AIPowerUpController.h"
#include "game/match/AIStats.h"
#include "game/match/MatchScriptable.h"
#include "game/match/MatchSettings.h"
#include "game/match/MatchTypes.h"
#include "game/match/RivalCustomizationScriptable.h"
#include "game/save/SavedKeys.h"

namespace engine {
class GameObject;
class Rigidbody;
class Text;
class Transform;
}  // namespace engine

namespace game {

class AIController;
class BallController;
class CamerasManager;
class DefenseController;
class Dresser;
class InGameUIManager;
class MatchSummary;
class PlayerController;
class TimerController;

class GameManager : public engine::Component {
    MM_COMPONENT(GameManager)
public:
    // The match description in force: the scene's own (matchType, rivalDifficulty) until ApplyMatch
    // replaces it at start; rivalFit and rivalStats are then those of the rival on the pitch. The rest
    // of the match reads it through the accessors below.
    MatchSettings matchSettings;
    MatchExtras matchExtras;  // what a definition adds: flags, fixed winner

    // Live match state, started from the description and changed by play: the scores, goalsToWin
    // (several rivals and golden goal raise it) and isTimed (golden goal clears it).
    bool isTimed = false;
    int playerGoals = 0;
    int rivalGoals = 0;
    int goalsToWin = 2;  // until a description sets it
    bool goldenMatch = false;
    bool isBallInPlay = true;  // false from a goal until play resumes, and from the result on

    // Several rivals (the list and the goals per rival are the description's).
    int curRivalIndex = 0;
    int lastChangedAt = 0;
    std::vector<engine::Ref<engine::GameObject>> watchers;
    engine::Ref<engine::GameObject> watcherTemplate;
    engine::Vec3 watcherFirstPos{24.f, 1.5f, 14.f};
    engine::Vec3 distanceBetweenWatchers{-2.f, 0.f, 0.f};
    engine::Vec3 watchersRotation{0.f, 180.f, 0.f};

    // Authored references.
    engine::Ref<engine::GameObject> rivalTemplate;  // the one body spawned for every rival
    engine::Ref<engine::Transform> ballResetPlayer;
    std::vector<engine::Ref<engine::Transform>> ballResetRival;
    engine::Ref<engine::Transform> playerReset, rivalReset;
    engine::Ref<engine::GameObject> offensiveControls, defensiveControls;
    std::vector<engine::Ref<engine::Text>> playerScoreTxts, rivalScoreTxts, globalScoreTxts;
    engine::Ref<engine::GameObject> flags;  // "FlagLocal"/"FlagVisiting" › "Image" under it

    // Tunables.
    float goalCelebDuration = 2.f;  // real seconds
    float goldenGoalWait = 1.f;     // real seconds
    engine::Vec3 spawnPosition{6.f, 1.5f, 0.f};
    engine::Vec3 spawnRotation{0.f, 270.f, 0.f};
    int coinsToRestart = 100;
    std::string matchSentString = savedKeys::matchSettings.Name();

    // Recorded.
    engine::Vec3 initPlayerPosition{0.f}, initBallPosition{0.f}, initRivalPosition{0.f};
    engine::Quat initPlayerRotation{1, 0, 0, 0}, initRivalRotation{1, 0, 0, 0};
    std::string currentMatchJSON;  // the description a restart stores again

    [[nodiscard]] int ExecutionOrder() const override { return -100; }
    void Awake() override;
    void Start() override;

    /// A goal into the goal side.
    void OnGoal(GoalSide side);
    /// "PlayerGoal" counts for the rival, "RivalGoal" for the player; nothing else happens.
    void AddGoal(const std::string& tag);
    void UpdateControls(bool hasBall);
    void TimeOver();
    void RestartWithCoins();
    void RestartMatch();
    void AbandonMatch();
    void GoBackToMain(bool makeSummary);
    /// Timed matches only: the clock runs out within the next frames with the player ahead.
    void WinMatch();
    void LoseMatch();
    void InfiniteGame() { goalsToWin = 10000; }
    void ToggleDefenseMode();
    /// "ai": the player shoots inaccurately and runs at 0.75 × the rival's speed; the rival gets goat.
    void SetFixedWinner(const std::string& winner);
    [[nodiscard]] bool IsTimed() const { return isTimed; }

    /// Applies a match description, the one way a description becomes the match: the JSON road
    /// passes the record alone, a definition its record (MatchScriptable::ToSettings) and its extras.
    /// A later description replaces an earlier one, but an untimed one leaves a running clock alone.
    /// A record's own outfit and tuning go before its template's (rivals[0], else rival). Start applies
    /// what it finds before it spawns the rival.
    void ApplyMatch(const MatchSettings& settings, const MatchExtras* extras = nullptr);
    /// The description a restart stores again: every member but the outfit, the tuning and the
    /// difficulty, which keep their defaults.
    [[nodiscard]] static MatchSettings KeptForRestart(const MatchSettings& settings);

    // The description in force, under the names the rest of the match reads.
    [[nodiscard]] MatchType matchType() const { return matchSettings.matchType; }
    [[nodiscard]] const std::string& storyId() const { return matchSettings.storyID; }
    [[nodiscard]] RivalCustomizationScriptable* rivalFit() const { return matchSettings.rivalFit.get(); }
    [[nodiscard]] AIStats* rivalStats() const { return matchSettings.rivalStats.get(); }
    [[nodiscard]] RivalDifficulty rivalDifficulty() const { return matchSettings.rivalDifficulty; }
    [[nodiscard]] AIPowerUpController* aiPu() const { return matchSettings.aiPowerUpController.get(); }
    [[nodiscard]] const std::vector<engine::Ref<engine::GameObject>>& rivals() const {
        return matchSettings.rivals;
    }
    [[nodiscard]] int goalsPerRival() const { return matchSettings.goalsPerRival; }
    [[nodiscard]] const std::string& localFlag() const { return matchExtras.localFlag; }
    [[nodiscard]] const std::string& visitingFlag() const { return matchExtras.visitingFlag; }
    [[nodiscard]] const std::string& fixedWinner() const { return matchExtras.fixedWinner; }

    [[nodiscard]] int PlayerGoals() const { return playerGoals; }
    [[nodiscard]] int RivalGoals() const { return rivalGoals; }
    [[nodiscard]] bool GoldenMatch() const { return goldenMatch; }
    [[nodiscard]] engine::Transform* Rival() const { return rival.get(); }
    [[nodiscard]] AIController* RivalController() const { return rivalController.get(); }

    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    void SetTimed(int duration);
    void TakeOutfitFrom(const engine::GameObject* rivalTemplateObj);
    void SpawnWatchers();
    void SpawnRival();
    void RefreshScores();
    void ShowFlags();
    void CheckRivalChange(GoalSide side);
    void EndByGoals(const std::string& who);
    void ShowResult(MatchResult result);
    /// The outcome record "MatchSummary" of this match, its score not yet written.
    MatchSummary& NewSummary();
    void PlaceBall(const engine::Vec3& position, bool resetRotation);
    void FreezeFootballers(bool canMoveValue);
    static void Teleport(engine::Transform& t, engine::Rigidbody* body, const engine::Vec3& p,
                         const engine::Quat& q);
    engine::Routine ResumeAfterGoal();
    engine::Routine GoldenGoal();
    Dresser* Inventory() const;

    engine::Ref<engine::GameObject> player, ball;
    engine::Ref<engine::Transform> rival;
    engine::Ref<PlayerController> playerController;
    engine::Ref<AIController> rivalController;
    engine::Ref<BallController> ballController;
    engine::Ref<engine::Rigidbody> playerBody, rivalBody, ballBody;
    engine::Ref<DefenseController> defenseController;
    engine::Ref<CamerasManager> cams;
    engine::Ref<InGameUIManager> ui;
    engine::Ref<TimerController> timerController;
    engine::Ref<engine::GameObject> fadeController;  // the golden-goal caption, carrying a Fader
};

}  // namespace game
