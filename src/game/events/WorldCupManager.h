#pragma once
// The World Cup on "Manager" of "Main": the team choice, ten qualifying matches (seven wins qualify),
// a group of four (two wins of three pass), then round of 16, quarter-finals, semi-final and final,
// one match at a time against the other teams' footballers. Everything the player reached is saved
// (savedKeys::worldCup…); the event ends for good at dateLimit ("dd/mm/yyyy", local 00:00).
//
// Stages, saved as a number: 0 qualifying, 1 groups, 2 round of 16, 3 quarter-finals, 4 semi-final,
// 5 final. Team lists are saved as ids joined by "*".
//
// Bad saves: an unknown team id in a list reads as an empty entry (logged once per read); a stage
// outside 0–5 is read as 0 and logged, keeping the saved value until the player moves on; an
// unreadable dateLimit logs and keeps the event open (nothing the player owns is taken away).
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/collection/PackType.h"
#include "game/events/TeamScriptable.h"
#include "game/match/MatchTypes.h"

namespace game {

class Brunzinotifications;
class InventoryManager;
class RewardManager;
struct UnlockableObject;

/// A local date and time of the device's clock.
struct LocalDateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    auto operator<=>(const LocalDateTime&) const = default;
};
/// The device's local clock now.
[[nodiscard]] LocalDateTime LocalNow();
/// "dd/mm/yyyy" as that day at 00:00; none when it is not a real date in that form.
[[nodiscard]] std::optional<LocalDateTime> ParseDayFirstDate(std::string_view text);

/// Team lists as saved: ids joined by "*" (no sign at either end; "" is the empty list).
[[nodiscard]] std::vector<std::string> SplitTeamList(std::string_view saved);
[[nodiscard]] std::string AppendToTeamList(std::string_view saved, std::string_view id);

class WorldCupManager : public engine::Component {
    MM_COMPONENT(WorldCupManager)
public:
    static constexpr int kQualy = 0, kGroups = 1, kRoundOf16 = 2, kRoundOf8 = 3, kSemis = 4, kFinal = 5;

    // [SECTION] tunables and texts
    std::string dateLimit = "02/01/2023";
    int matchesXQualy = 10;
    int matchesToQualify = 7;
    int requiredWinsGroups = 2;
    int matchTimeQualy = 70, matchTimeGroupPhase = 80, matchTimeRoundOf16 = 80, matchTimeRoundOf8 = 80;
    int matchTimeSemis = 90, matchTimeFinal = 100;
    std::vector<engine::Ref<TeamScriptable>> teams;
    std::vector<engine::Ref<TeamScriptable>> group1, group2, group3, group4, group5, group6, group7, group8;
    float fullAnimDuration = 9.f;
    float animEndDuration = 2.f;
    engine::Color selectedColor = engine::Color::Rgba8(0, 159, 13, 255);
    engine::Color unselectedColor = engine::Color::White();
    std::vector<std::string> onQualyMessages{"¡Felicidades, clasificaste al mundial!"};
    std::string postWinMsg = "¡FELICIDADES! ¡Eres el campeón!";
    std::string semisRewardMsg = "¡Has ganado un Pack de UN ITEM especial!";
    std::string finalRewardMsg = "¡Has ganado un Pack de DOS ITEMS especiales!";
    std::string wonRewardMsg = "¡Has ganado un Pack de TRES ITEM especiales!";
    std::string youReachedToMsg = "LLEGASTE HASTA";
    std::string youWonFinalText = "GANASTE LA FINAL";
    std::string tipForQualy = "¡GANA 7 DE 10 PARTIDOS PARA CLASIFICAR!";
    std::string tipForGroups = "¡GANA 2 PARTIDOS PARA PASAR!";
    std::string tipForPlayOffs = "¡GANA PARA CONTINUAR!";
    std::string wordForMatches = "PARTIDOS";
    std::string wordForEliminated = "¡ELIMINADO!";
    std::string wordForWon = "¡GANASTE!";
    std::string wordForQualy = "Clasificatorio", wordForGroups = "Fase de Grupos";
    std::string wordForRoundOf16 = "8vos de Final", wordForRoundOf8 = "4vos de Final";
    std::string wordForSemis = "Semifinal", wordForFinal = "Final";
    std::string wordForWinner = "Ganador";
    std::string youHaveWonText = "Ganaste", outOfText = "de";

    // [SECTION] interface (any may be unset: what it would show is skipped)
    engine::Ref<engine::GameObject> WCUI;
    engine::Ref<engine::GameObject> teamSelectUI, qualyUI, groupPhaseUI, playOffsUI, endedUI;
    engine::Ref<engine::GameObject> roundCompletedNot;  // children "ResultTxt", "SubResultTxt"
    std::vector<engine::Ref<engine::GameObject>> playButtons;
    std::vector<engine::Ref<engine::Text>> stageTxts, tipBoxTxts;
    std::vector<engine::Ref<engine::Image>> ownFlags;
    engine::Ref<engine::GameObject> animPlayers, animTrophy, animEndScreen;
    engine::Ref<engine::GameObject> keepShownDuringAnim;  // the title and back arrow: the way out stays
    engine::Ref<engine::GameObject> teamSelectTemplate, teamSelectHolder;  // "NameTxt", "FlagIcon"
    engine::Ref<engine::GameObject> teamHolderTemplate, teamsBoxHolder,
        groupsBoxHolder;  // "TeamName", "Flag"
    engine::Ref<engine::Transform> qualyProgressFill;
    engine::Ref<engine::Text> qualyProgressTxt;
    engine::Ref<engine::GameObject> myTeamElement;  // "FlagIcon", "NameTxt"
    engine::Ref<engine::Text> myResultTxt;
    engine::Ref<engine::Image> localFlag, visitingFlag;
    engine::Ref<engine::GameObject> displayPlayer, displayPlayer2, trophy;
    engine::Vec3 playerSidePos{0.f};
    /// The bracket: one entry per knock-out stage 2–5, each with "Flag", "TeamName" and "StageName".
    std::vector<engine::Ref<engine::GameObject>> bracketRounds;
    engine::Ref<engine::Text> groupRecordTxt;  // the group's wins and matches
    engine::Ref<engine::GameObject> stageBar;  // the stage's name, tip, own flag and buttons: while playing

    // [SECTION] hooks set by the scene
    std::function<LocalDateTime()> clock;                                     // LocalNow when unset
    std::function<void()> reopenPanel;                                        // UIManager::GoToWorldCup
    std::function<void(const engine::GameObject& rivalTemplate)> dressRival;  // displayPlayer2 in a kit
    std::function<void()> playMatchMusic;

    // [SECTION] run-time state
    engine::Vec3 playerInitialPos{0.f};
    std::string preSelectedTeam;
    std::vector<engine::Ref<engine::Button>> selectTeamBtns;
    bool qualyListLoaded = false, groupListLoaded = false;

    // [SECTION] called by other parts
    void LoadWorldCup();
    void OnMatchEnded(MatchResult result, const std::string& winner);
    [[nodiscard]] bool IsWorldCupActive() const;
    [[nodiscard]] TeamScriptable* GetRandomTeam() const;

    // [SECTION] the panel's buttons
    void PreSelectTeam(const std::string& id, engine::Button* button);
    void ConfirmTeamSelection();
    void PlayMatch();
    void TryNextStage();
    void CloseWC();
    void ResetWorldCup();
    void SelectStage(int stage);

    // [SECTION] queries
    [[nodiscard]] int GetCurrentStage() const;
    [[nodiscard]] TeamScriptable* GetSelectedTeam() const;
    [[nodiscard]] bool IsRoundCompleted() const;
    [[nodiscard]] int GetStageCompleted() const;
    [[nodiscard]] bool WonRound() const;
    [[nodiscard]] int GetWins(int stage) const;
    [[nodiscard]] int GetPlayedMatches(int stage) const;
    [[nodiscard]] int QualyStatus() const;
    [[nodiscard]] TeamScriptable* GetNextRival() const;
    [[nodiscard]] TeamScriptable* GetTeamByID(std::string_view id) const;
    /// The three other teams of team's group (team itself removed from the authored list).
    [[nodiscard]] std::vector<engine::Ref<TeamScriptable>> GetTeamsGroup(const TeamScriptable& team);
    [[nodiscard]] std::string StageToString(int stage) const;
    [[nodiscard]] std::vector<const UnlockableObject*> GetSelectedTeamShirt() const;
    /// A saved list read back as teams; an unknown id gives a null entry.
    [[nodiscard]] std::vector<TeamScriptable*> ReadTeamList(std::string_view saved) const;

    void UpdateUI();
    void Start() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    void PlayStartAnimation();
    engine::Routine StartAnimation();
    void LoadTeamSelect();
    void MakeQualyTeams();
    void SetAllPlayOffsRivals();
    void MakeRo16Teams();
    void LoadQualyUI();
    void LoadGroupList();
    void FillTeamList(engine::GameObject* holder, std::span<TeamScriptable* const> list);
    void OnPlayOffResult(bool lost);
    void AddPlayedMatch(const TeamScriptable* rival, bool won);
    void CheckGroups();
    void Qualify();
    void OnRoundCompleted(bool won);
    void LoadRoundCompletedNotification(bool won, int stage);
    void LoadEndedUI();
    void ReDress();
    void FindServices();
    void LoadBracket(int stage);
    void HideStagePanels();
    void SetTip(const std::string& message);
    void ShowOwnFlags();
    void SetPlayButtonsShown(bool isShown);
    void AddPack(PackType type);
    [[nodiscard]] std::vector<engine::Ref<TeamScriptable>>* GroupList(int group);

    // Found on this object at the first need: the post-match hand-over comes before Start.
    std::vector<engine::Ref<engine::GameObject>> hiddenForAnim;
    bool isAnimating = false;
    mutable InventoryManager* inventory = nullptr;
    Brunzinotifications* notifications = nullptr;
    RewardManager* rewards = nullptr;
};

}  // namespace game
