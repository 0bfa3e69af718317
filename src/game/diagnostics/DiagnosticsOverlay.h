#pragma once
// The diagnostics overlay: frames a second and frame time with a graph of the last seconds, CPU time
// by phase, draw calls, triangles, allocations, resident memory, the scene and its object count (the
// same FrameStats the benchmarks read); switches that hide parts of the stadium, stop the rival,
// slow or speed the game, outline the physics shapes and show what the rival is thinking; and the
// level restarter. F3 shows and hides it in every scene; the switches are buttons (mouse, touch, and
// the keys 1–9 and 0 while shown), named in DiagnosticsNames.h for scripts.
//
// Hidden, it costs one key check and one flag check per frame: its canvas is built the first time it
// is shown, kept across scene loads and switched off while hidden.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/diagnostics/DiagnosticsSwitches.h"
#include "game/diagnostics/LevelRestarter.h"

namespace engine {
class Button;
class DebugLines;
class GameObject;
class Image;
class Input;
class Text;
}  // namespace engine

namespace game {

class FrameGraph;

struct DiagnosticsOptions {
    bool isShown = false;  // from the first frame
};

/// Whether this build shows the overlay from start-up (the MM_DIAGNOSTICS build setting).
[[nodiscard]] bool IsDiagnosticsOnByBuild();

class DiagnosticsOverlay final : public engine::Subsystem {
public:
    /// Once per world, before its first frame (subsystems are not added mid-frame); a second call
    /// returns the one installed.
    static DiagnosticsOverlay& Install(engine::World& world, const DiagnosticsOptions& options = {});
    [[nodiscard]] static DiagnosticsOverlay* Find(const engine::World& world);

    DiagnosticsOverlay(engine::World& world, const DiagnosticsOptions& options);
    ~DiagnosticsOverlay() override;
    DiagnosticsOverlay(const DiagnosticsOverlay&) = delete;
    DiagnosticsOverlay& operator=(const DiagnosticsOverlay&) = delete;

    /// After the components' LateUpdate (cameras placed), before the interface pass lays texts out.
    [[nodiscard]] int Priority() const override { return 50; }
    void OnLateUpdate() override;
    void OnSceneLoaded(const std::string& name) override;

    /// Shown from this frame's late phase on (built then the first time).
    void SetShown(bool shown);
    [[nodiscard]] bool IsShown() const { return wantsShown; }
    /// Whether its canvas exists yet.
    [[nodiscard]] bool IsBuilt() const { return root.get() != nullptr; }

    [[nodiscard]] DiagnosticsSwitches& switches() { return sceneSwitches; }
    [[nodiscard]] LevelRestarter& restarter() { return levelRestarter; }
    /// The figures as the panel shows them now.
    [[nodiscard]] const std::string& figuresText() const { return figures; }
    /// The rival's thoughts as shown beside it ("" while not shown).
    [[nodiscard]] std::string rivalText() const;
    [[nodiscard]] const engine::DebugLines* lines() const { return debugLines.get(); }

private:
    struct SwitchButton {
        DiagSwitch which;
        engine::Ref<engine::Image> image;
    };

    void Build();
    void Show(bool shown);
    void HandleKeys(const engine::Input& input);
    void Sample();
    void RefreshFigures();
    void RefreshButtons();
    void RefreshRestartInfo();
    void PlaceRivalInfo();
    engine::Button& AddButton(const std::string& name, const std::string& label, float x, float y, float w,
                              float h);

    engine::World& world;
    DiagnosticsSwitches sceneSwitches;
    LevelRestarter levelRestarter;
    bool wantsShown = false;
    bool isCanvasOn = false;              // the canvas is switched on
    const engine::Input* keys = nullptr;  // the world's input, once it has one

    engine::Ref<engine::GameObject> root, panel;
    engine::Ref<engine::Text> figuresLabel, restartLabel, speedLabel, rivalLabel;
    engine::Ref<FrameGraph> graph;
    std::vector<SwitchButton> switchButtons;
    std::unique_ptr<engine::DebugLines> debugLines;

    // Sums over the figures' window (a quarter of a second of real time).
    struct Window {
        int frames = 0;
        double frameMs = 0, worstMs = 0, updateMs = 0, physicsMs = 0, animationMs = 0, interfaceMs = 0,
               drawListMs = 0, renderMs = 0, presentMs = 0;
        long long drawCalls = 0, triangles = 0, allocations = 0;
        bool isCountingAllocations = true;
    } window;
    double windowStart = -1.0;
    double rivalRefreshAt = 0.0;
    std::string figures;
};

}  // namespace game
