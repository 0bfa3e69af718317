#pragma once
// The overlay's switches, as state applied to the running scene: hiding a group of the stadium
// deactivates its root objects (their renderers leave the draw list), hiding shadows switches the
// lights' shadows off (no shadow pass), stopping the rival pauses its controller while the match goes
// on, and the game's speed is a tester's factor over the game's own time scale. What is switched on
// applies again to every scene loaded after. Outlines and the rival's thoughts are drawn by the overlay.
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/scene/Light.h"

namespace game {

class AIController;
class GameManager;

enum class DiagSwitch : int {
    hideCrowd,
    hideStands,
    hideBoards,
    hideShadows,
    hidePitchLines,
    stopRival,
    physicsOutlines,
    rivalInfo,
    kCount
};
inline constexpr int kDiagSwitchCount = static_cast<int>(DiagSwitch::kCount);

class DiagnosticsSwitches {
public:
    explicit DiagnosticsSwitches(engine::World& world) : world(world) {}

    /// Applies at once to the current scene.
    void Set(DiagSwitch which, bool isOn);
    void Toggle(DiagSwitch which) { Set(which, !IsOn(which)); }
    [[nodiscard]] bool IsOn(DiagSwitch which) const { return on[Index(which)]; }

    /// The speed steps ×0.25, ×0.5, ×1, ×2, ×4.
    void Slower();
    void Faster();
    void NormalSpeed();
    [[nodiscard]] float speed() const;

    /// A new scene was built: what is switched on applies to it.
    void OnSceneLoaded();
    /// Whether a switch has per-frame work (a stopped rival: the match may spawn another).
    [[nodiscard]] bool NeedsFrames() const { return IsOn(DiagSwitch::stopRival); }
    /// The per-frame work of the switches that have some.
    void KeepApplied();
    /// The match controller of the scene, or null.
    [[nodiscard]] GameManager* match() const;

private:
    static int Index(DiagSwitch s) { return static_cast<int>(s); }
    void ApplyGroups(DiagSwitch which, bool hide);
    void ApplyShadows(bool hide);
    void ApplyRival(bool stop);

    engine::World& world;
    std::array<bool, kDiagSwitchCount> on{};
    std::array<std::vector<engine::Ref<engine::GameObject>>, kDiagSwitchCount> hidden;  // what each hid
    std::vector<std::pair<engine::Ref<engine::Light>, engine::LightShadows>> shadowLights;
    engine::Ref<GameManager> gameManager;
    engine::Ref<AIController> pausedRival;
    int speedStep = 2;  // into the speed steps
};

}  // namespace game
