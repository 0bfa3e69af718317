#pragma once
// The trigger volume around the tutorial's rival: a footballer tagged "Player" entering it is an
// attempt to rob the rival.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class TutorialManager;

class TutorialResetPoint : public engine::Component {
    MM_COMPONENT(TutorialResetPoint)
public:
    engine::Ref<TutorialManager> tutorial;  // on "Manager", found before the first frame

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
