#pragma once
// Beside a button that needs a rewarded advert: its child "UnavailableTxt" shows while no rewarded
// advert is loaded (or there is no advert manager). The button itself stays active.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class AdButtonAutoUpdater : public engine::Component {
    MM_COMPONENT(AdButtonAutoUpdater)
public:
    engine::Ref<engine::GameObject> unavailable;  // the child "UnavailableTxt"

    void Awake() override;
    void OnEnable() override;
    /// A load that ends while the button is on screen updates the mark at once.
    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

    /// Shows or hides the mark for the advert manager's state now.
    void Refresh();

private:
    bool lastShown = false;
};

}  // namespace game
