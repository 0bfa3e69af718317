#pragma once
// The first-time hints on "Manager" of "Main": a pointing hand on the main play button, the season
// map's first level and the energy screen's wake-up button, each until the player has used it once.
// Using the wake-up button ends the first session for good: from then on no hand shows and SetUsed
// writes nothing. Keys: savedKeys::UiStats (plain ints, 1 once set).
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace game {

enum class FirstTimeActions { mainPlay = 0, levelBtn = 1, wakeUpBtn = 2 };

class FirstTimeManager final : public engine::Component {
    MM_COMPONENT(FirstTimeManager)
public:
    /// The buttons that get a hand; one left unset gets none (its screen is not in the scene).
    engine::Ref<engine::Transform> mainPlayBtn, firstLevelBtn, wakeUpBtn;
    engine::Ref<engine::GameObject> signalingHandTemplate;  // an interface element
    engine::Vec3 handPosMain{-50.f, 80.f, -10000.f};        // x and y used: anchored position
    engine::Vec3 handPosFL{0.f, 120.f, -10000.f};
    engine::Vec3 handPosWU{-50.f, 80.f, -10000.f};
    engine::Vec2 hand3dSize{120.f, 120.f};  // on the level and wake-up buttons

    /// Records that the player used the button of action (nothing once the first session is over).
    void SetUsed(FirstTimeActions action);
    [[nodiscard]] bool IsFirstTimeSessionCompleted() const;
    void SetFirstSessionCompleted();
    /// The hand made on a button at Start, or null.
    [[nodiscard]] engine::GameObject* HandOn(FirstTimeActions action) const;

    void Start() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    engine::GameObject* PlaceHand(engine::Transform* button, engine::Vec3 pos, const engine::Vec2* size);
    engine::Ref<engine::GameObject> hands[3];
};

}  // namespace game
