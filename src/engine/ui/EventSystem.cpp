#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {

EventSystem::EventSystem(World& w) : world(w) {}

void EventSystem::OnFrameStart() { Process(InputSystem::Of(world)); }

void EventSystem::OnBeforeSceneUnload() {
    for (Pointer& p : pointers) p = Pointer{};
    selected = nullptr;
}

EventSystem::Pointer* EventSystem::Find(int id) {
    for (Pointer& p : pointers)
        if (p.isUsed && p.data.pointerId == id) return &p;
    return nullptr;
}

EventSystem::Pointer& EventSystem::Get(int id) {
    if (Pointer* p = Find(id)) return *p;
    for (Pointer& p : pointers)
        if (!p.isUsed) {
            p = Pointer{};
            p.isUsed = true;
            p.data.pointerId = id;
            return p;
        }
    // More simultaneous pointers than we track: reuse the last slot.
    pointers.back() = Pointer{};
    pointers.back().isUsed = true;
    pointers.back().data.pointerId = id;
    return pointers.back();
}

UiRaycastHit EventSystem::Raycast(Vec2 screen) const {
    const Canvas* bestOverlay = nullptr;
    UiRaycastHit overlayHit, worldHit;
    for (const Canvas* c : Canvas::Active()) {
        if (&c->gameObject().world() != &world || !c->isRootCanvas() || !c->isActiveAndEnabled()) continue;
        if (c->renderMode == RenderMode::ScreenSpaceOverlay) {
            // Equal orders: the later canvas draws on top, so it wins.
            if (bestOverlay && c->sortingOrder < bestOverlay->sortingOrder) continue;
            UiRaycastHit h = RaycastCanvas(*c, screen);
            if (h.gameObject) {
                overlayHit = h;
                bestOverlay = c;
            }
        } else {
            UiRaycastHit h = RaycastCanvas(*c, screen);
            if (h.gameObject && (!worldHit.gameObject || h.distance < worldHit.distance)) worldHit = h;
        }
    }
    return overlayHit.gameObject ? overlayHit : worldHit;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const Pointer& p : pointers)
        if (p.isUsed && p.data.pointerId == pointerId) return p.hit.get() != nullptr;
    return false;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    for (const Pointer& p : pointers)
        if (p.isUsed && p.data.pointerId == pointerId) return &p.data;
    return nullptr;
}

void EventSystem::Refresh(Pointer& p) {
    p.data.pointerCurrentRaycast = p.hit.get();
    p.data.pointerPress = p.press.get();
    p.data.pointerDrag = p.drag.get();
}

void EventSystem::Hover(Pointer& p, GameObject* hitObject) {
    GameObject* newEnter = nullptr;
    if (hitObject) (void)FindEventHandler<IPointerEnterHandler>(hitObject, &newEnter);
    GameObject* old = p.enter.get();
    if (old == newEnter) return;
    p.enter = newEnter;
    Refresh(p);
    if (auto* h = FindEventHandler<IPointerExitHandler>(old)) h->OnPointerExit(p.data);
    if (auto* h = FindEventHandler<IPointerEnterHandler>(newEnter)) h->OnPointerEnter(p.data);
}

void EventSystem::Down(Pointer& p, Vec2 pos) {
    p.data.delta = pos - p.data.position;
    p.data.position = pos;
    p.data.pressPosition = pos;
    p.isDown = true;
    GameObject* hit = Raycast(pos).gameObject;
    p.hit = hit;
    Hover(p, hit);
    p.data.eligibleForClick = true;
    p.data.dragging = false;
    p.data.useDragThreshold = true;
    p.press = nullptr;
    p.drag = nullptr;
    Refresh(p);

    GameObject* dragOwner = nullptr;
    auto* dragHandler = FindEventHandler<IDragHandler>(hit, &dragOwner);
    p.drag = dragOwner;
    Refresh(p);
    if (dragHandler)
        if (auto* init = FindEventHandler<IInitializePotentialDragHandler>(dragOwner))
            init->OnInitializePotentialDrag(p.data);

    GameObject* pressOwner = nullptr;
    if (auto* h = FindEventHandler<IPointerDownHandler>(hit, &pressOwner)) {
        p.press = pressOwner;
        Refresh(p);
        h->OnPointerDown(p.data);
    } else {
        (void)FindEventHandler<IPointerClickHandler>(hit, &pressOwner);
        p.press = pressOwner;
    }
    if (p.press) selected = p.press.get();
    Refresh(p);
}

void EventSystem::Move(Pointer& p, Vec2 pos) {
    p.data.delta = pos - p.data.position;
    p.data.position = pos;
    GameObject* hit = Raycast(pos).gameObject;
    p.hit = hit;
    Hover(p, hit);
    Refresh(p);
    if (!p.isDown) return;
    GameObject* dragObj = p.drag.get();
    if (!dragObj) return;
    if (!p.data.dragging) {
        bool far = glm::length(pos - p.data.pressPosition) >= dragThreshold;
        if (p.data.useDragThreshold && !far) return;
        p.data.dragging = true;
        if (auto* h = FindEventHandler<IBeginDragHandler>(dragObj)) h->OnBeginDrag(p.data);
        // A drag that starts on another element (a scroll view under a button) cancels the press.
        GameObject* press = p.press.get();
        if (press && press != dragObj) {
            if (auto* h = FindEventHandler<IPointerUpHandler>(press)) h->OnPointerUp(p.data);
            p.press = nullptr;
            p.data.eligibleForClick = false;
        }
        Refresh(p);
    }
    if (auto* h = FindEventHandler<IDragHandler>(p.drag.get())) h->OnDrag(p.data);
}

void EventSystem::Up(Pointer& p, Vec2 pos, bool isCancel) {
    if (!p.isDown) return;
    p.data.delta = pos - p.data.position;
    p.data.position = pos;
    GameObject* hit = Raycast(pos).gameObject;
    p.hit = hit;
    Refresh(p);
    GameObject* press = p.press.get();
    if (press)
        if (auto* h = FindEventHandler<IPointerUpHandler>(press)) h->OnPointerUp(p.data);
    GameObject* clickOwner = nullptr;
    auto* click = FindEventHandler<IPointerClickHandler>(hit, &clickOwner);
    if (!isCancel && click && press && clickOwner == press && p.data.eligibleForClick)
        click->OnPointerClick(p.data);
    if (p.data.dragging)
        if (auto* h = FindEventHandler<IEndDragHandler>(p.drag.get())) h->OnEndDrag(p.data);
    p.isDown = false;
    p.data.dragging = false;
    p.data.eligibleForClick = false;
    p.press = nullptr;
    p.drag = nullptr;
    Refresh(p);
    if (p.data.pointerId >= 0 || isCancel) {
        Hover(p, nullptr);  // a lifted finger hovers nothing
        p.isUsed = false;
    }
}

void EventSystem::Process(const Input& input) {
    const auto& events = input.PointerEvents();
    if (!events.empty()) {
        if (auto* ui = world.GetSubsystem<UiSystem>()) ui->UpdateCanvases();
    }
    for (const PointerEvent& e : events) {
        bool isMouse = e.pointerId < 0;
        if (isMouse && e.button != 0) continue;  // right and middle buttons do not press elements
        int id = isMouse ? kMousePointerId : e.pointerId;
        switch (e.type) {
            case PointerEventType::Down:
                Down(Get(id), e.position);
                break;
            case PointerEventType::Move:
                if (Pointer* p = isMouse ? &Get(id) : Find(id)) Move(*p, e.position);
                break;
            case PointerEventType::Up:
                if (Pointer* p = Find(id)) Up(*p, e.position, false);
                break;
            case PointerEventType::Cancel:
                if (Pointer* p = Find(id)) Up(*p, e.position, true);
                break;
        }
    }
    if (sendNavigationEvents &&
        (input.GetKeyDown(Key::Enter) || input.GetGamepadButtonDown(GamepadButton::A)))
        if (auto* h = FindEventHandler<ISubmitHandler>(selected.get())) h->OnSubmit();
}

}  // namespace engine
