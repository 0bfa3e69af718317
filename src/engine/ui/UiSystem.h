#pragma once
// The interface pass of a World: places screen canvases on the screen, lays out again the canvases
// whose layouts' inputs changed, raises 2D trigger enter/exit between interface rectangles, and builds
// the draw list for the renderer. Runs in the late phase, after components' LateUpdate.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class RectTransform;
class UITrigger2D;
class TextMeasurer;
struct UiDrawContext;

class UiSystem final : public Subsystem {
public:
    static constexpr int kPriority = 100;
    explicit UiSystem(World& world);

    [[nodiscard]] int Priority() const override { return kPriority; }
    void OnLateUpdate() override;
    void OnEndOfFrame() override { isLaidOutThisFrame = false; }
    void OnBeforeSceneUnload() override { triggerPairs.clear(); }

    /// The screen in pixels (the window's drawable size); 1920×1080 until set.
    void SetScreenSize(Vec2 pixels) { screen = pixels; }
    [[nodiscard]] Vec2 screenSize() const { return screen; }

    /// Scales screen canvases and runs now every layout whose inputs changed.
    void UpdateCanvases();
    /// Canvases the last UpdateCanvases laid out again (0 when nothing they lay out changed).
    [[nodiscard]] int canvasesLaidOut() const { return laidOut; }
    /// Compares every pair of 2D triggers and sends enter/exit (OnLateUpdate calls it).
    void UpdateTriggers();
    /// A trigger being switched off or destroyed: exits for its pairs now, while both still exist.
    void ExitPairsOf(UITrigger2D& trigger);
    /// The draw list of this frame for a screen of that size; valid until the next call.
    const UiDrawList& BuildDrawList(int screenW, int screenH);
    [[nodiscard]] const UiDrawList& drawList() const { return list; }

    /// Root canvases of this world in draw order: world canvases, then screen canvases by sortingOrder.
    [[nodiscard]] const std::vector<Canvas*>& SortedCanvases();

    /// The renderer's measurer for every Text (null: fixed width); see SetActiveTextMeasurer.
    static void SetTextMeasurer(const TextMeasurer* measurer);

private:
    /// solvedParent: t's parent when it is a rect this walk has just solved.
    void DrawTree(const Transform& t, const RectTransform* solvedParent, const glm::mat4& parentToOutput,
                  UiDrawContext& ctx, float parentAlpha);
    /// The focus ring and glow behind a focused element; returns its matrix with the focus pulse.
    glm::mat4 DrawFocus(const RectTransform& rt, const Graphic* face, const glm::mat4& toOutput,
                        UiDrawContext& ctx, float alpha) const;
    void Collect();
    /// Gives a batch of the list just built the version of the same canvas's batch in the previous
    /// list when their commands are the same, else a new one.
    void Version(UiCanvasBatch& batch) const;

    World& world;
    Vec2 screen{1920.f, 1080.f};
    bool isLaidOutThisFrame = false;
    int laidOut = 0;
    UiDrawList list, previousList;
    std::vector<Canvas*> canvases;
    EventSystem* events = nullptr;  // found at the first draw list; owned by the world
    const GameObject* focusObject = nullptr;
    float focusAge = 0.f;
    FocusStyle focusStyle;

    struct TriggerPair {
        uint64_t key;
        Ref<UITrigger2D> a, b;
    };
    std::vector<TriggerPair> triggerPairs, nextPairs;
    std::vector<UITrigger2D*> triggers;
    std::vector<UiRect> triggerRects;
    std::vector<const Canvas*> triggerCanvas;
    std::vector<uint32_t> order;
};

}  // namespace engine
