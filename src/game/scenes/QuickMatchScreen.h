#pragma once
// The quick-match set-up screen "QuickMatchUI": the player's figure and the rival's (drawn live into
// pictures by two cameras of a booth away from the menu room), the rival's name and difficulty, goals
// or time and how many, and the play and edit buttons. The QuickMatchCustomizer on "Manager" fills it.
//
//   "QuickMatchUI" (QuickMatchScreen)
//   ├─ "Backdrop", "Header" › "BackBtn", "Title"
//   ├─ "PlayerCard" › "PlayerView", "PlayerName"
//   ├─ "RivalCard" › "RivalView", "RivalName", "DifficultyPill" › "DifficultyTxt"
//   ├─ "VsBadge", "RuleBlock" › "NumberPill" › "QuantitativeTxt", "UnitTxt"
//   ├─ "PreMatchUI" › "EditBtn", "PlayMatchBtn"
//   └─ "MatchSettingsUI" › "LastRivalBtn", "NextRivalBtn", "LastDifficultyBtn", "NextDifficultyBtn",
//                          "ModeHolder" › "GoalsSide", "TimeSide"; "LastNumberBtn", "NextNumberBtn",
//                          "CancelBtn", "SaveBtn"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace game {

class QuickMatchCustomizer;

/// On "QuickMatchUI": opening and leaving the screen, Esc or B to go back, and the preview booth,
/// which draws only while the screen shows.
// FIXME: UIManager::GoToQuickMatch and GoToMain take over Open and Back once the navigation exists.
class QuickMatchScreen : public engine::Component {
    MM_COMPONENT(QuickMatchScreen)
public:
    engine::Ref<QuickMatchCustomizer> customizer;
    engine::Ref<engine::GameObject> booth;  // the preview figures and their cameras
    engine::Ref<engine::Button> backBtn, editBtn, playBtn, cancelBtn;
    engine::Ref<engine::GameObject> hiddenMenu, hiddenPlayer;  // what Open hid, shown again by Back

    /// Hides the main menu and the menu footballer, shows the screen, dresses the player's figure
    /// and loads the saved choice.
    void Open();
    /// From the editing panel: drops the unsaved changes. Otherwise back to the main menu.
    void Back();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }
};

struct QuickMatchScreenRefs {
    engine::GameObject* screen = nullptr;  // "QuickMatchUI", hidden
    QuickMatchScreen* component = nullptr;
    QuickMatchCustomizer* customizer = nullptr;  // on manager
};

/// Builds "QuickMatchUI" under canvas (hidden) and its booth, and adds the QuickMatchCustomizer to
/// manager with the quick match's rival outfits.
QuickMatchScreenRefs BuildQuickMatchScreen(engine::World& world, engine::Transform& canvas,
                                           engine::GameObject& manager);

}  // namespace game
