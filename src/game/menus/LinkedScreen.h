#pragma once
// On a screen in the room (under canvas3D): shows its 2D face, on a screen canvas of its own, exactly
// while the screen shows, so the face's buttons take pointers, keys and the gamepad like any screen's.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class LinkedScreen : public engine::Component {
    MM_COMPONENT(LinkedScreen)
public:
    engine::Ref<engine::GameObject> face;

    void OnEnable() override {
        if (face) face->SetActive(true);
    }
    void OnDisable() override {
        if (face) face->SetActive(false);
    }
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
