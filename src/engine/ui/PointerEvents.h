#pragma once
// Pointer events and the handler interfaces components implement to receive them. A pointer event
// goes to the first active, enabled handler on the element under the pointer or its ancestors.
#include "engine/core/MathUtil.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = -1;  // kMousePointerId (−1) for the mouse, 0.. for fingers
    int button = 0;
    Vec2 position{0.f};  // screen pixels, y up
    Vec2 delta{0.f};     // since the previous event of this pointer
    Vec2 pressPosition{0.f};
    GameObject* pointerCurrentRaycast = nullptr;  // the element under the pointer
    GameObject* pointerPress = nullptr;           // the element that took the press
    GameObject* pointerDrag = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
    /// A handler of OnInitializePotentialDrag clears it to get drag events from the first move.
    bool useDragThreshold = true;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
/// Sent to the element that took the press, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
/// Press and release on the same element, without a drag starting in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
/// Enter on the keyboard or A on the gamepad while the element is selected.
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

}  // namespace engine
