#pragma once
// Routes every pointer (the mouse and each finger, independently) to the top-most raycast-target
// element under it: down, up, click, enter/exit, drag. Keeps the keyboard and gamepad focus: arrows,
// the D-pad and the left stick move it to the nearest button that way, Enter, Space and the gamepad's
// A press it, Escape, B and the phone's back key go "back" (BackHandler). Pointers and the focus
// reach only the open Modal when there is one. Runs at the start of each frame, after input and
// before the components' Update.
//
// Focus candidates: active, visible (canvas group alpha above 0), interactable, navigable buttons
// and toggles of screen canvases whose centre a pointer would reach (nothing covers it), inside the
// open Modal if any. The focus shows (the interface draws a ring and a pulse on it) from the first
// key or gamepad use, and hides at the next pointer press.
#include <array>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiRaycast.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Modal;
class Selectable;

/// How the interface draws the focused button: a crisp ring and a soft glow behind it, and a
/// gentle scale pulse of the button itself (canvas units, seconds).
struct FocusStyle {
    Color ringColor{1.f, 1.f, 1.f, 1.f};
    Color glowColor{1.f, 0.84f, 0.2f, 1.f};
    float ringWidth = 12.f;  // past the edge: wider than the outlines buttons draw themselves
    float glowWidth = 30.f;
    float pulseScale = 0.035f;  // the button grows up to 1 + this
    float pulsePeriod = 1.1f;
    float popScale = 0.07f;  // extra growth when the focus arrives, fading in popSeconds
    float popSeconds = 0.18f;
};

class EventSystem final : public Subsystem {
public:
    static constexpr int kPriority = -50;
    explicit EventSystem(World& world);

    [[nodiscard]] int Priority() const override { return kPriority; }
    void OnFrameStart() override;
    void OnBeforeSceneUnload() override;

    /// Routes the pointer events, navigation, submit and back of this frame (OnFrameStart calls it
    /// with the world's input).
    void Process(const Input& input);

    /// Screen pixels a pointer must travel before a drag begins (unless the handler opts out).
    float dragThreshold = 10.f;
    /// Keyboard and gamepad navigation, submit and back; off: pointers only.
    bool sendNavigationEvents = true;
    /// A held direction moves again after repeatDelay, then every repeatInterval (real seconds).
    float repeatDelay = 0.42f;
    float repeatInterval = 0.14f;
    FocusStyle focusStyle;

    /// The element hit at a screen point: screen canvases by sortingOrder (highest first), then
    /// world canvases nearest first. Outside the open Modal nothing is hit.
    [[nodiscard]] UiRaycastHit Raycast(Vec2 screen) const;
    /// Whether the pointer (mouse or finger id) is over an interface element.
    [[nodiscard]] bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;
    /// The live state of a pointer, or null when it is unknown or lifted.
    [[nodiscard]] const PointerEventData* GetPointer(int pointerId) const;

    /// The selection: the last element pressed or the focus.
    void SetSelectedGameObject(GameObject* go) { selected = go; }
    [[nodiscard]] GameObject* currentSelectedGameObject() const { return selected.get(); }

    // [SECTION] focus
    /// The selection when it is a focus candidate, else the default candidate (null: none).
    [[nodiscard]] GameObject* FocusedObject();
    /// The focused object while the focus shows (what the interface highlights), else null.
    [[nodiscard]] GameObject* HighlightedObject() const;
    [[nodiscard]] bool isFocusVisible() const { return isFocusShown; }
    /// Moves the focus to go (a candidate or not) and shows it or not.
    void SetFocus(GameObject* go, bool show);
    /// Moves the focus to the nearest candidate in a direction (y up); false when none lies that way.
    bool MoveFocus(Vec2 direction);
    /// The candidate the focus takes when a screen opens: the first with isDefaultFocus, else the
    /// first in hierarchy order.
    [[nodiscard]] GameObject* DefaultFocus();
    /// Focus candidates in hierarchy order (valid until the next call).
    [[nodiscard]] const std::vector<Selectable*>& FocusCandidates();
    /// Seconds (real time) since the focus last moved.
    [[nodiscard]] float FocusAge() const;

    // [SECTION] back and modals
    /// Sends "back" to the top-most BackHandler; false when none took it.
    bool Back();
    /// Whether a Modal was open when this frame's input was routed (game code reading keys itself
    /// asks it, so a key meant for a dialog does not also act beneath).
    [[nodiscard]] bool IsModalOpen() const { return wasModalOpen; }

    [[nodiscard]] static EventSystem* Of(const World& world) { return world.GetSubsystem<EventSystem>(); }

private:
    struct Pointer {
        bool isUsed = false;
        bool isDown = false;
        PointerEventData data;
        Ref<GameObject> press, drag, enter, hit;
    };
    Pointer& Get(int id);
    Pointer* Find(int id);
    void Down(Pointer& p, Vec2 pos);
    void Move(Pointer& p, Vec2 pos);
    void Up(Pointer& p, Vec2 pos, bool isCancel);
    void Hover(Pointer& p, GameObject* hitObject);
    void Refresh(Pointer& p);

    void Navigate(const Input& input);
    [[nodiscard]] Vec2 HeldDirection(const Input& input) const;
    [[nodiscard]] bool IsCandidate(const GameObject* go, const Transform* scope) const;
    void CollectCandidates(const Transform& t);
    /// Keeps the selection a candidate: the focus from before a Modal opened, else the default.
    void ValidateFocus(bool force);

    World& world;
    static constexpr size_t kMaxPointers = 16;
    std::array<Pointer, kMaxPointers> pointers{};
    Ref<GameObject> selected;
    Ref<GameObject> focusBeforeModal;  // restored when the Modal that took the focus closes
    std::vector<Selectable*> candidates;
    bool isFocusShown = false;
    bool wasModalOpen = false;
    Vec2 heldDirection{0.f};
    double nextRepeatAt = 0.0;
    double focusMovedAt = -1e9;
    int framesToNextCheck = 0;
};

/// First active, enabled component implementing H on go or its ancestors; its object in owner.
template <class H>
[[nodiscard]] H* FindEventHandler(GameObject* go, GameObject** owner = nullptr);

}  // namespace engine

#include "engine/ui/EventSystem.inl"
