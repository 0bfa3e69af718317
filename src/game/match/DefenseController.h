#pragma once
// The defensive area ("DefensiveArea"): switches the rival's defensive mode by the score and by who
// is inside.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class AIController;
class BallController;
class GameManager;

class DefenseController : public engine::Component {
    MM_COMPONENT(DefenseController)
public:
    engine::Ref<GameManager> gameManager;        // on "Manager"
    engine::Ref<AIController> AIController_;     // the spawned rival's, taken whenever missing
    engine::Ref<BallController> ballController;  // on "Ball"
    std::string lastScored;                      // "PlayerGoal" enables switching the mode on
    int goalsDifference = 0;                     // refreshed when something enters
    int minDifference = 2;                       // least lead of the rival for the defensive mode

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    [[nodiscard]] const std::string& LastScored() const { return lastScored; }
    void SetLastScored(std::string v) { lastScored = std::move(v); }

    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

private:
    void FindReferences();
    [[nodiscard]] bool RivalLeadsEnough() const;
};

}  // namespace game
