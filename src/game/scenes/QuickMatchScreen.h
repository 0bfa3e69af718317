#pragma once
// The quick-match set-up screen "QuickMatchUI", a screen in the room: the player's figure and the
// rival's (drawn live into pictures by two cameras of a booth away from the menu room), the rival's
// name and difficulty, goals or time and how many, and the play and edit buttons. UIManager opens it
// (GoToQuickMatch) and leaves it; the QuickMatchCustomizer on "Manager" fills it.
//
//   Canvas3D › "QuickMatchUI" (QuickMatchScreen, LinkedScreen, BackHandler)
//   Canvas3DHud › "QuickMatchHud": the face, shown with it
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
#include "engine/ui/Modal.h"

namespace game {

class QuickMatchCustomizer;

/// On "QuickMatchUI": the edit, cancel and play buttons, and the preview booth, which draws only
/// while the screen shows.
class QuickMatchScreen : public engine::Component {
    MM_COMPONENT(QuickMatchScreen)
public:
    engine::Ref<QuickMatchCustomizer> customizer;
    engine::Ref<engine::GameObject> booth;  // the preview figures and their cameras
    engine::Ref<engine::Button> editBtn, playBtn, cancelBtn;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

struct QuickMatchScreenRefs {
    engine::GameObject* screen = nullptr;  // "QuickMatchUI" under canvas3D, hidden
    engine::GameObject* face = nullptr;    // "QuickMatchHud" under faces, shown with it
    engine::Button* backBtn = nullptr;     // "Header" › "BackBtn": the navigation connects it
    engine::BackHandler* back = nullptr;   // on the screen: the navigation connects it
    QuickMatchScreen* component = nullptr;
    QuickMatchCustomizer* customizer = nullptr;  // on manager
};

/// Builds "QuickMatchUI" under canvas3D with its face under faces (both hidden) and its booth, and
/// adds the QuickMatchCustomizer to manager with the quick match's rival outfits. The previews are
/// dressed through the inventory on manager.
QuickMatchScreenRefs BuildQuickMatchScreen(engine::World& world, engine::Transform& canvas3D,
                                           engine::Transform& faces, engine::GameObject& manager);

}  // namespace game
