#pragma once
// Routes every pointer (the mouse and each finger, independently) to the top-most raycast-target
// element under it: down, up, click, enter/exit, drag; Enter or the gamepad's A submits the selected
// element. Runs at the start of each frame, after input and before the components' Update.
#include <array>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiRaycast.h"

namespace engine {

class EventSystem final : public Subsystem {
public:
    static constexpr int kPriority = -50;
    explicit EventSystem(World& world);

    [[nodiscard]] int Priority() const override { return kPriority; }
    void OnFrameStart() override;
    void OnBeforeSceneUnload() override;

    /// Routes the pointer events of this frame (OnFrameStart calls it with the world's input).
    void Process(const Input& input);

    /// Screen pixels a pointer must travel before a drag begins (unless the handler opts out).
    float dragThreshold = 10.f;
    bool sendNavigationEvents = true;

    /// The element hit at a screen point: screen canvases by sortingOrder (highest first), then
    /// world canvases nearest first.
    [[nodiscard]] UiRaycastHit Raycast(Vec2 screen) const;
    /// Whether the pointer (mouse or finger id) is over an interface element.
    [[nodiscard]] bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;
    /// The live state of a pointer, or null when it is unknown or lifted.
    [[nodiscard]] const PointerEventData* GetPointer(int pointerId) const;

    void SetSelectedGameObject(GameObject* go) { selected = go; }
    [[nodiscard]] GameObject* currentSelectedGameObject() const { return selected.get(); }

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

    World& world;
    static constexpr size_t kMaxPointers = 16;
    std::array<Pointer, kMaxPointers> pointers{};
    Ref<GameObject> selected;
};

/// First active, enabled component implementing H on go or its ancestors; its object in owner.
template <class H>
[[nodiscard]] H* FindEventHandler(GameObject* go, GameObject** owner = nullptr);

}  // namespace engine

#include "engine/ui/EventSystem.inl"
