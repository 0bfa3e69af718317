/*
 * Turns a frame's input into interface events. Pointer events are raycast against the canvases and
 * become enter, exit, press, drag and click calls on the handlers found for the hit object; keys
 * and gamepad then move a focus, submit or go back. Both paths share the selected object, which a
 * press sets and navigation moves, while isFocusShown decides whether it is reported as
 * highlighted. An open Modal narrows both what a raycast returns and where the focus may go.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Modal.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRoles.h"
#include "engine/ui/UiSystem.h"

namespace engine {

EventSystem::EventSystem(World& w) : world(w) { candidates.reserve(64); }

void EventSystem::OnFrameStart() { Process(InputSystem::Of(world)); }

// These all refer to objects of the scene going away. Pressed and dragging pointers are simply
// forgotten, without up or end-drag calls.
void EventSystem::OnBeforeSceneUnload() {
    for (Pointer& p : pointers) p = Pointer{};
    selected = nullptr;
    focusBeforeModal = nullptr;
    heldDirection = Vec2(0.f);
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

// A hit on an overlay canvas beats any hit on a world canvas; overlays compare by sortingOrder,
// world canvases by distance. The Modal test is applied to the winner only, so a blocked element
// gives an empty result instead of exposing what lies behind it.
UiRaycastHit EventSystem::Raycast(Vec2 screen) const {
    const Canvas* bestOverlay = nullptr;
    UiRaycastHit overlayHit, worldHit;
    for (const Canvas* c : Canvas::Active()) {
        if (&c->gameObject().world() != &world || !c->isRootCanvas() || !c->isActiveAndEnabled()) continue;
        if (c->renderMode == RenderMode::ScreenSpaceOverlay) {
            // Equal orders: the later canvas draws on top, so it wins.
            if (bestOverlay && c->sortingOrder < bestOverlay->sortingOrder) continue;
            UiRaycastHit h = RaycastCanvas(*c, screen);
            // Only a canvas that was really hit becomes the best, so an empty area of a high
            // canvas lets lower ones through.
            if (h.gameObject) {
                overlayHit = h;
                bestOverlay = c;
            }
        } else {
            UiRaycastHit h = RaycastCanvas(*c, screen);
            if (h.gameObject && (!worldHit.gameObject || h.distance < worldHit.distance)) worldHit = h;
        }
    }
    UiRaycastHit hit = overlayHit.gameObject ? overlayHit : worldHit;
    if (hit.gameObject && Modal::Blocks(hit.gameObject->transform())) return {};
    return hit;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const Pointer& p : pointers)
        if (p.isUsed && p.data.pointerId == pointerId) return p.hit.get() != nullptr;
    return false;
}

// The result points into a slot that is reset when another pointer takes it, so callers should not
// keep it.
const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    for (const Pointer& p : pointers)
        if (p.isUsed && p.data.pointerId == pointerId) return &p.data;
    return nullptr;
}

// Copies the tracked objects into the event data that handlers receive. It has to run after hit,
// press or drag change and before the next callback, or handlers would see the previous objects.
void EventSystem::Refresh(Pointer& p) {
    p.data.pointerCurrentRaycast = p.hit.get();
    p.data.pointerPress = p.press.get();
    p.data.pointerDrag = p.drag.get();
}

void EventSystem::Hover(Pointer& p, GameObject* hitObject) {
    GameObject* newEnter = nullptr;
    if (hitObject) (void)FindEventHandler<IPointerEnterHandler>(hitObject, &newEnter);
    GameObject* old = p.enter.get();
    // Owners of the enter handler are compared, not raw hits, so moving between two hits with the
    // same owner sends neither exit nor enter.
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
    // Set before OnInitializePotentialDrag, which may switch it off to let the drag begin on the
    // first move.
    p.data.useDragThreshold = true;
    p.press = nullptr;
    p.drag = nullptr;
    Refresh(p);

    // The drag owner is looked up apart from the press owner, so one touch can press a button and
    // still drag the scroll view around it.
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
        // An object that only handles clicks is remembered as well, because Up clicks only when
        // press and release find the same owner.
        p.press = pressOwner;
    }
    // Pressing where nothing handles a press or click leaves the selection as it was.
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
        // Measured from the press position rather than the last move, so small moves add up: with
        // a threshold of 10, two moves of 6 the same way start a drag.
        bool far = glm::length(pos - p.data.pressPosition) >= dragThreshold;
        if (p.data.useDragThreshold && !far) return;
        p.data.dragging = true;
        if (auto* h = FindEventHandler<IBeginDragHandler>(dragObj)) h->OnBeginDrag(p.data);
        // A drag that starts on another element (a scroll view under a button) cancels the press.
        GameObject* press = p.press.get();
        if (press && press != dragObj) {
            if (auto* h = FindEventHandler<IPointerUpHandler>(press)) h->OnPointerUp(p.data);
            // The press has had its OnPointerUp; clearing it keeps Up from sending a second one.
            p.press = nullptr;
            p.data.eligibleForClick = false;
        }
        Refresh(p);
    }
    if (auto* h = FindEventHandler<IDragHandler>(p.drag.get())) h->OnDrag(p.data);
}

// Handlers are called in a fixed order: pointer up, click, end drag. The click needs a release
// over the object that was pressed and is dropped for a cancelled pointer, but a cancel still
// sends the up and end-drag calls so that handlers can reset.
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
    // OnEndDrag still sees dragging and pointerDrag set; they are cleared only afterwards.
    if (p.data.dragging)
        if (auto* h = FindEventHandler<IEndDragHandler>(p.drag.get())) h->OnEndDrag(p.data);
    p.isDown = false;
    p.data.dragging = false;
    p.data.eligibleForClick = false;
    p.press = nullptr;
    p.drag = nullptr;
    Refresh(p);
    // Ids from 0 up are touches, whose slot is freed here. The mouse keeps its slot and goes on
    // hovering after a release, unless it was cancelled.
    if (p.data.pointerId >= 0 || isCancel) {
        Hover(p, nullptr);  // a lifted finger hovers nothing
        p.isUsed = false;
    }
}

void EventSystem::Process(const Input& input) {
    wasModalOpen = Modal::Top(world) != nullptr;
    const auto& events = input.PointerEvents();
    if (!events.empty()) {
        // Raycasts depend on solved rects, so layout is brought up to date before the first event
        // is handled.
        if (auto* ui = world.GetSubsystem<UiSystem>()) ui->UpdateCanvases();
    }
    for (const PointerEvent& e : events) {
        bool isMouse = e.pointerId < 0;
        if (isMouse && e.button != 0) continue;  // right and middle buttons do not press elements
        int id = isMouse ? kMousePointerId : e.pointerId;
        switch (e.type) {
            case PointerEventType::Down:
                isFocusShown = false;  // a pointer user sees no focus until a key is used again
                Down(Get(id), e.position);
                break;
            case PointerEventType::Move:
                // The mouse can hover without having pressed, so its slot is made on demand. A
                // touch move without an earlier Down is ignored.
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
    if (sendNavigationEvents) Navigate(input);
}

// [SECTION] focus

namespace {

/// The Selectable of an object that the focus can press (a button, a toggle), or null.
Selectable* SubmittableOn(const GameObject& o) {
    auto* s = FirstWithRole<Selectable>(o, kRoleSelectable);
    // A cross-cast: ISubmitHandler is a separate base that a class such as Button adds beside
    // Selectable.
    return s && dynamic_cast<ISubmitHandler*>(s) ? s : nullptr;
}

/// Screen rectangle of an element of a screen canvas (pixels).
UiRect ScreenRect(const RectTransform& rt) {
    std::array<Vec3, 4> c;
    rt.GetWorldCorners(c);
    // Rotation or negative scale can put the corners in any order, so all four go into the bounds.
    Vec2 lo = glm::min(glm::min(Vec2(c[0]), Vec2(c[1])), glm::min(Vec2(c[2]), Vec2(c[3])));
    Vec2 hi = glm::max(glm::max(Vec2(c[0]), Vec2(c[1])), glm::max(Vec2(c[2]), Vec2(c[3])));
    return UiRect::MinMax(lo, hi);
}

/// Distance between two intervals (0 when they overlap).
float Gap(float lo0, float hi0, float lo1, float hi1) { return std::max({0.f, lo1 - hi0, lo0 - hi1}); }

Vec2 DominantAxis(Vec2 v) {
    // Without this a zero vector would come out as (-1, 0). Ties go to the horizontal: (1, 1)
    // gives (1, 0).
    if (v == Vec2(0.f)) return v;
    return std::fabs(v.x) >= std::fabs(v.y) ? Vec2(v.x > 0.f ? 1.f : -1.f, 0.f)
                                            : Vec2(0.f, v.y > 0.f ? 1.f : -1.f);
}

}  // namespace

// Tests a single object, and a null scope means no restriction. It does not check whether
// something covers the element; CollectCandidates does that with a raycast.
bool EventSystem::IsCandidate(const GameObject* go, const Transform* scope) const {
    if (!go || !go->activeInHierarchy() || go->IsPendingDestroy() || &go->world() != &world) return false;
    if (scope && !IsInSubtree(go->transform(), *scope)) return false;
    Selectable* s = SubmittableOn(*go);
    if (!s || !s->isNavigable || !s->IsInteractable()) return false;
    const RectTransform* rt = AsRect(go->transform());
    const Canvas* c = rt ? rt->RootCanvas() : nullptr;
    if (!c || c->renderMode != RenderMode::ScreenSpaceOverlay || !c->isActiveAndEnabled()) return false;
    return CanvasGroup::Effective(go->transform()).alpha > 0.f;
}

// Walks depth first, parents before children. An inactive object cuts off its whole subtree, while
// one that merely fails the tests below still has its children visited.
void EventSystem::CollectCandidates(const Transform& t) {
    const GameObject& o = t.gameObject();
    if (!o.activeSelf() || o.IsPendingDestroy()) return;
    if (Selectable* s = SubmittableOn(o);
        s && s->isNavigable && s->IsInteractable() && CanvasGroup::Effective(t).alpha > 0.f) {
        // Only what a pointer would reach there: nothing covers its centre.
        if (const RectTransform* rt = AsRect(t)) {
            const UiRect r = ScreenRect(*rt);
            GameObject* owner = nullptr;
            // An element smaller than half a pixel leaves owner null and so is not collected.
            if (r.width > 0.5f && r.height > 0.5f)
                (void)FindEventHandler<ISubmitHandler>(Raycast(r.center()).gameObject, &owner);
            if (owner == &o) candidates.push_back(s);
        }
    }
    for (const Transform* child : t.Children()) CollectCandidates(*child);
}

// Returns the shared member list, which the next call refills, including calls made through
// DefaultFocus or ValidateFocus. With a Modal open, only its subtree is searched.
const std::vector<Selectable*>& EventSystem::FocusCandidates() {
    candidates.clear();
    if (auto* ui = world.GetSubsystem<UiSystem>()) ui->UpdateCanvases();
    if (const Modal* m = Modal::Top(world)) {
        CollectCandidates(m->transform());
        return candidates;
    }
    // Top canvases first, so a default focus lands on what is drawn on top.
    std::array<const Canvas*, 16> roots{};
    size_t n = 0;
    for (const Canvas* c : Canvas::Active())
        if (&c->gameObject().world() == &world && c->isRootCanvas() && c->isActiveAndEnabled() &&
            c->renderMode == RenderMode::ScreenSpaceOverlay && n < roots.size())
            roots[n++] = c;
    std::stable_sort(roots.begin(), roots.begin() + std::ptrdiff_t(n),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    for (size_t i = 0; i < n; ++i) {
        const Transform& t = roots[i]->transform();
        // Skips a canvas at once when groups above it have faded it out; groups on the canvas
        // itself are covered by the test on each element.
        if (t.parent() && CanvasGroup::Effective(*t.parent()).alpha <= 0.f) continue;
        CollectCandidates(t);
    }
    return candidates;
}

// Takes the first candidate marked as default, otherwise the first one in the list, and null when
// there is none.
GameObject* EventSystem::DefaultFocus() {
    const auto& all = FocusCandidates();
    for (Selectable* s : all)
        if (s->isDefaultFocus) return &s->gameObject();
    return all.empty() ? nullptr : &all.front()->gameObject();
}

GameObject* EventSystem::FocusedObject() {
    const Modal* m = Modal::Top(world);
    if (IsCandidate(selected.get(), m ? &m->transform() : nullptr)) return selected.get();
    // Forced, so the search happens now. Asking for the focus can therefore change the selection.
    ValidateFocus(true);
    return selected.get();
}

GameObject* EventSystem::HighlightedObject() const { return isFocusShown ? selected.get() : nullptr; }

float EventSystem::FocusAge() const { return float(Time::unscaledTime() - focusMovedAt); }

void EventSystem::SetFocus(GameObject* go, bool show) {
    // Only a real change restarts the age; focusing the same object again does not.
    if (go != selected.get()) focusMovedAt = Time::unscaledTime();
    selected = go;
    isFocusShown = show;
}

void EventSystem::ValidateFocus(bool force) {
    const Modal* m = Modal::Top(world);
    const Transform* scope = m ? &m->transform() : nullptr;
    GameObject* current = selected.get();
    if (IsCandidate(current, scope)) return;
    // A Modal took the focus away: it comes back there when the Modal closes.
    if (current && scope && IsCandidate(current, nullptr)) focusBeforeModal = current;
    selected = nullptr;
    // Looking for a new focus walks the interface: a few frames apart while there is none.
    if (!force && framesToNextCheck-- > 0) return;
    framesToNextCheck = 3;
    GameObject* next = nullptr;
    if (GameObject* back = focusBeforeModal.get(); back && IsCandidate(back, scope)) {
        // IsCandidate does not detect covered elements, so the object must also appear in the
        // list. If it does not, focusBeforeModal is kept for a later try.
        for (Selectable* s : FocusCandidates())
            if (&s->gameObject() == back) next = back;
        if (next) focusBeforeModal = nullptr;
    }
    if (!next) next = DefaultFocus();
    if (next) {
        selected = next;
        focusMovedAt = Time::unscaledTime();
    }
}

bool EventSystem::MoveFocus(Vec2 direction) {
    const Vec2 dir = DominantAxis(direction);
    // Resolved before the loop below, because it may refill the candidate list that the loop
    // walks.
    GameObject* from = FocusedObject();
    if (!from || dir == Vec2(0.f)) return false;
    const UiRect r0 = ScreenRect(*AsRect(from->transform()));
    const Vec2 c0 = r0.center();
    const bool isHorizontal = dir.x != 0.f;
    Selectable* best = nullptr;
    bool bestInCone = false;
    float bestScore = 0.f;
    for (Selectable* s : FocusCandidates()) {
        if (&s->gameObject() == from) continue;
        const UiRect r = ScreenRect(*AsRect(s->transform()));
        const Vec2 d = r.center() - c0;
        const float along = glm::dot(d, dir);
        // Candidates must lie ahead by more than half a pixel, which rules out those level with
        // the current element or behind it.
        if (along <= 0.5f) continue;
        // The distance between the facing edges, or 0 when the two overlap along the direction of
        // travel.
        const float alongGap =
            std::max(0.f, isHorizontal ? (dir.x > 0.f ? r.x - r0.max().x : r0.x - r.max().x)
                                       : (dir.y > 0.f ? r.y - r0.max().y : r0.y - r.max().y));
        const float sideGap =
            isHorizontal ? Gap(r0.y, r0.max().y, r.y, r.max().y) : Gap(r0.x, r0.max().x, r.x, r.max().x);
        const float side = std::fabs(isHorizontal ? d.y : d.x);
        // Beside each other, or within about 56° of the direction: those win over anything else.
        const bool inCone = sideGap <= 0.f || side <= along * 1.5f;
        // Lower is better, and sideways distance costs most. For elements of 100 by 40, one 20
        // pixels to the right in the same row scores 20 + 0.05 * 120 = 26. One also 70 higher has
        // a side gap of 30 and scores 20 + 60 + 17.5 + 6 = 103.5.
        const float score = alongGap + 2.f * sideGap + 0.25f * side + 0.05f * along;
        // The cone is decided before the score: a candidate inside it replaces one outside even
        // with a worse score. On equal scores the earlier candidate stays.
        if (!best || (inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
            best = s;
            bestInCone = inCone;
            bestScore = score;
        }
    }
    if (!best) return false;
    SetFocus(&best->gameObject(), isFocusShown);
    return true;
}

bool EventSystem::Back() {
    BackHandler* h = BackHandler::Top(world);
    if (!h) return false;
    h->onBack.Invoke();
    return true;
}

// Opposite keys cancel out. The stick is read only when keys and d-pad give no direction, and must
// be pushed more than halfway.
Vec2 EventSystem::HeldDirection(const Input& in) const {
    Vec2 v(0.f);
    if (in.GetKey(Key::Left) || in.GetGamepadButton(GamepadButton::DpadLeft)) v.x -= 1.f;
    if (in.GetKey(Key::Right) || in.GetGamepadButton(GamepadButton::DpadRight)) v.x += 1.f;
    if (in.GetKey(Key::Down) || in.GetGamepadButton(GamepadButton::DpadDown)) v.y -= 1.f;
    if (in.GetKey(Key::Up) || in.GetGamepadButton(GamepadButton::DpadUp)) v.y += 1.f;
    if (v == Vec2(0.f) && in.isGamepadConnected()) {
        const Vec2 stick = in.leftStick();
        if (glm::length(stick) > 0.5f) v = stick;
    }
    return DominantAxis(v);
}

void EventSystem::Navigate(const Input& in) {
    const double now = Time::unscaledTime();
    Vec2 pressed(0.f);
    if (in.GetKeyDown(Key::Left) || in.GetGamepadButtonDown(GamepadButton::DpadLeft)) pressed.x -= 1.f;
    if (in.GetKeyDown(Key::Right) || in.GetGamepadButtonDown(GamepadButton::DpadRight)) pressed.x += 1.f;
    if (in.GetKeyDown(Key::Down) || in.GetGamepadButtonDown(GamepadButton::DpadDown)) pressed.y -= 1.f;
    if (in.GetKeyDown(Key::Up) || in.GetGamepadButtonDown(GamepadButton::DpadUp)) pressed.y += 1.f;
    pressed = DominantAxis(pressed);
    const Vec2 held = HeldDirection(in);
    Vec2 move(0.f);
    // A fresh press moves at once and starts the repeat delay. With a delay of 0.4 and an interval
    // of 0.1, a key pressed at 1.0 and held repeats from 1.4 on, then about every 0.1.
    if (pressed != Vec2(0.f)) {
        move = pressed;
        heldDirection = pressed;
        nextRepeatAt = now + repeatDelay;
    } else if (held == Vec2(0.f)) {
        // Forgetting the direction lets the next push the same way count as new and move without
        // waiting.
        heldDirection = Vec2(0.f);
    } else if (held != heldDirection) {
        move = held;  // the stick pushed another way
        heldDirection = held;
        nextRepeatAt = now + repeatDelay;
    } else if (now + 1e-9 >= nextRepeatAt) {
        move = held;
        nextRepeatAt = now + repeatInterval;
    }
    const bool submit =
        in.GetKeyDown(Key::Enter) || in.GetKeyDown(Key::Space) || in.GetGamepadButtonDown(GamepadButton::A);
    const bool back = in.GetKeyDown(Key::Escape) || in.GetGamepadButtonDown(GamepadButton::B);

    if (move != Vec2(0.f) || submit) {
        // Read before the flag is set, since the move below depends on whether the focus was
        // already visible.
        const bool wasShown = isFocusShown;
        isFocusShown = true;
        GameObject* focus = FocusedObject();
        // The first key only shows where the focus is; the next ones move it.
        if (move != Vec2(0.f) && wasShown && focus) MoveFocus(move);
        // The focus is fetched again because MoveFocus may just have changed it; a move and a
        // submit in one frame submit the new element.
        if (submit)
            if (auto* h = FindEventHandler<ISubmitHandler>(FocusedObject())) h->OnSubmit();
    } else if (isFocusShown) {
        // Without a move or submit, a visible focus is still checked so that it leaves an element
        // that was hidden or disabled. A hidden focus is left until it is needed.
        ValidateFocus(false);
    }
    // The phone's back key is a key too, but it must not light up a focus on a touch screen.
    if (back) (void)Back();
}

}  // namespace engine
