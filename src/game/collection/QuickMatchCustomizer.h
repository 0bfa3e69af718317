#pragma once
// The quick-match set-up of "Main" (on "Manager"): the rival's outfit and difficulty, goals or time
// and how many, kept as a QuickMatchSettings record; play turns the saved record into a match.
// The screen shows the saved choice (preMatchUI) and edits it in matchSettingsUI; closing the editing
// panel without saving reads the record again, so unsaved changes never outlive it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/collection/QuickMatchSettings.h"
#include "game/match/MatchSettings.h"
#include "game/match/RivalCustomizationScriptable.h"

namespace game {

class InventoryManager;

class QuickMatchCustomizer : public engine::Component {
    MM_COMPONENT(QuickMatchCustomizer)
public:
    std::vector<engine::Ref<RivalCustomizationScriptable>> rivalList;  // outfits on rival templates
    int rivalIndex = 0;
    // Figures dressed as the shown outfit (each carries an OutfitFigure: an AutoDress in the menu).
    std::vector<engine::Ref<engine::GameObject>> previewPlayers;
    engine::Ref<engine::Text> rivalTxt;  // the shown outfit's name
    engine::Ref<engine::Button> nextRivalBtn, lastRivalBtn;
    engine::Ref<engine::Text> difficultyTxt;
    RivalDifficulty selectedDifficulty = RivalDifficulty::regular;
    engine::Ref<engine::Button> nextDifficultyBtn, lastDifficultyBtn;
    engine::Color mainColor = engine::Color::White(), selectedColor = engine::Color::White();
    engine::Ref<engine::Transform> modeHolder;  // holds "GoalsSide" and "TimeSide"
    engine::Ref<engine::Button> goalSide, timeSide;
    MatchMode mode = MatchMode::goals;
    engine::Ref<engine::Text> quantitativeTxt;
    // With nothing saved the screen shows the number play would use (defMaxGoals), not 1.
    int quantitativeField = 3;
    engine::Ref<engine::Button> nextNumberBtn, lastNumberBtn;
    int minGoals = QuickMatchSettings::minGoals, maxGoals = QuickMatchSettings::maxGoals;
    int minMinutes = QuickMatchSettings::minMinutes, maxMinutes = QuickMatchSettings::maxMinutes;
    engine::Ref<engine::Button> saveButton;
    engine::Ref<engine::GameObject> matchSettingsUI, preMatchUI;
    engine::Ref<engine::Transform> playerHolder;
    engine::Ref<engine::GameObject> previewPlayerTemplate;  // a footballer figure with an AutoDress
    engine::Ref<engine::GameObject> spawnedPlayer;
    std::string playerOutfit;                 // the look spawnedPlayer wears, as equipment text
    engine::Ref<InventoryManager> inventory;  // the one on this object when unset
    int defMaxGoals = 3;
    bool loaded = false;
    engine::Ref<engine::Text> unitTxt;  // under the number: goals to win or minutes

    /// The first time: wires the buttons. Every time: the play panel with the saved record (what an
    /// earlier visit left unsaved is dropped).
    void Load();
    /// Applies the saved record; nothing saved, or a damaged record (logged), changes nothing.
    void LoadSettings();
    void UpdateAllUI();

    void NextRival();
    void LastRival();
    /// Shows the outfit's name and dresses every preview figure as it.
    void UpdateRival();
    void NextDifficulty();
    void LastDifficulty();
    void UpdateDifficulty();
    /// The difficulty's name in capitals ("RÁPIDO PERO MALO", … "DESCONOCIDO").
    [[nodiscard]] static std::string TranslateDifficulty(RivalDifficulty difficulty);
    void ChangeMode(MatchMode newMode);
    void UpdateMode();
    void NextNumber();
    void LastNumber();
    void UpdateNumber();
    void LimitQuantitativeField();

    void OpenMatchSettings();
    /// Back to the play panel, showing the saved record again (unsaved changes dropped).
    void CloseMatchSettings();
    [[nodiscard]] bool IsEditing() const;
    /// Saves the shown choice and closes the editing panel.
    void SaveSettings();
    /// The saved record (the default one, saved, when there is none or it is damaged) as a match;
    /// stores it and loads "Playfield". A second call before the load does nothing.
    void PlayMatchWithSettings();
    /// Saves and returns the default record: first outfit, goals, the shown difficulty, defMaxGoals.
    std::string SaveDefaultMatch();
    /// The outfit with that uid, else the first; null only when rivalList is empty.
    [[nodiscard]] RivalCustomizationScriptable* GetOutfitByUID(std::string_view uid) const;
    /// The match a record describes (what PlayMatchWithSettings stores).
    [[nodiscard]] MatchSettings MatchFor(const QuickMatchSettings& record) const;
    /// Keeps the player's preview figure dressed in the current equipment (the inventory's), rebuilt
    /// only on a change.
    void UpdatePlayer();

    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    [[nodiscard]] QuickMatchSettings Shown() const;
    /// What showed when the editing panel opened: put back on closing, saved record or not.
    std::optional<QuickMatchSettings> beforeEditing;
    int rivalIndexBeforeEditing = 0;
};

/// Upper case of UTF-8 text, the accented Latin-1 letters included ("á" → "Á").
[[nodiscard]] std::string UpperCase(std::string_view text);

}  // namespace game
