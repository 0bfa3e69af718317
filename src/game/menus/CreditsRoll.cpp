/*
 * Scrolls content from top to bottom by changing the scroll view's normalized position, where y is
 * 1 at the top and 0 at the end. OnEnable resets the position and the wait. Update then rolls by
 * itself until the first manual input, after which only the user moves the content until the next
 * OnEnable.
 */
#include "game/menus/CreditsRoll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

namespace game {

namespace {
/// How far the content can move: its height beyond the visible area (0 when it fits).
float Range(const engine::ScrollRect& s) {
    const engine::RectTransform* content = s.content.get();
    const engine::RectTransform* view = s.viewport ? s.viewport.get() : engine::AsRect(s.transform());
    if (!content || !view) return 0.f;
    return std::max(0.f, content->rect().height - view->rect().height);
}
}  // namespace

// With 400 units of range, a normalized y of 0.75 gives 100.
float CreditsRoll::Offset() const {
    if (!scroll) return 0.f;
    return (1.f - scroll->normalizedPosition().y) * Range(*scroll);
}

void CreditsRoll::OnEnable() {
    waited = 0.f;
    isTakenOver = false;
    if (scroll) {
        scroll->StopMovement();
        scroll->SetNormalizedPosition({0.f, 1.f});
    }
}

// Positive units move towards the end: 45 units of a 500 range lower y by 0.09. Needs scroll to be
// set, which Update checks first.
void CreditsRoll::MoveBy(float units) {
    const float range = Range(*scroll);
    if (range <= 0.f) return;
    engine::Vec2 n = scroll->normalizedPosition();
    n.y = std::clamp(n.y - units / range, 0.f, 1.f);
    scroll->SetNormalizedPosition(n);
}

void CreditsRoll::Update() {
    if (!scroll) return;
    // Unscaled time keeps the roll independent of the game's time scale.
    const float dt = engine::Time::unscaledDeltaTime();
    const engine::Input& in = engine::InputSystem::Of(gameObject().world());
    float manual = -in.mouseScrollDelta().y * wheelStep;
    if (in.GetKey(engine::Key::Down) || in.GetGamepadButton(engine::GamepadButton::DpadDown))
        manual += keySpeed * dt;
    if (in.GetKey(engine::Key::Up) || in.GetGamepadButton(engine::GamepadButton::DpadUp))
        manual -= keySpeed * dt;
    if (manual != 0.f || scroll->isDragging()) {
        isTakenOver = true;
        if (manual != 0.f) MoveBy(manual);
        return;
    }
    if (isTakenOver) return;
    waited += dt;
    if (waited >= startDelay) MoveBy(rollSpeed * dt);
}

}  // namespace game
