/*
 * Plays the tutorial by reading the lesson's step flags each frame and answering through the
 * simulated stick and the action button's press and release events. Start finds the lesson, the
 * message panel and the player; without a lesson or player, Update does nothing. An open panel
 * comes before any step: the stick is let go and OK is clicked after a pause. Presses last several
 * frames, so PressAction only starts one and a later Update ends it.
 */
#include "game/diagnostics/TutorialBot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/match/BallController.h"
#include "game/match/JoystickInput.h"
#include "game/match/PlayerController.h"
#include "game/names/TutorialNames.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialNotifications.h"

namespace game {

using engine::Vec3;

namespace {
float Flat(const Vec3& v) { return std::hypot(v.x, v.z); }
}  // namespace

Vec3 TutorialBot::ApproachPoint(const PlayerController& player, const Vec3& ball, const Vec3& rival) {
    Vec3 out = ball - rival;
    out.y = 0.f;
    const float n = Flat(out);
    if (n < 1e-3f) return ball;
    const Vec3 front = ball + out / n * 1.2f;
    const Vec3 at = player.transform().position();
    // Running through the rival only shoves it along: come round to the ball's open side first.
    return Flat(at - front) < 0.6f || Flat(at - ball) < Flat(front - ball) ? ball : front;
}

void TutorialBot::Start() {
    lesson = gameObject().GetComponent<TutorialManager>();
    panel = gameObject().GetComponent<TutorialNotifications>();
    if (lesson) player = lesson->player;
}

engine::Button* TutorialBot::ActionButton() const {
    engine::GameObject* b = lesson ? lesson->actionBtn.get() : nullptr;
    return b && b->activeInHierarchy() ? b->GetComponent<engine::Button>() : nullptr;
}

void TutorialBot::Steer(const Vec3& towards) const {
    PlayerController* p = player.get();
    JoystickInput* stick = p ? p->GetJoystick() : nullptr;
    // The stick is moved only while it is active on screen, as a person could do no more.
    if (!stick || !lesson || !lesson->joystick || !lesson->joystick->activeInHierarchy()) return;
    Vec3 d = towards - p->transform().position();
    d.y = 0.f;
    const float length = engine::math::Magnitude(d);
    // Already there: no direction is left to divide by the length. Otherwise the stick gets full
    // tilt at any distance.
    if (length < 1e-3f) return Release();
    stick->SetSimulatedValues(d.x / length, d.z / length);
}

void TutorialBot::Release() const {
    if (PlayerController* p = player.get())
        if (JoystickInput* stick = p->GetJoystick(); stick && stick->IsDragging())
            stick->SetSimulatedValues(0.f, 0.f);
}

// Calls during a hold are ignored, so a step may ask for a press every frame without restarting it
// or extending its release time.
void TutorialBot::PressAction(float holdSeconds) {
    engine::Button* b = ActionButton();
    if (!b || !b->interactable || isHolding) return;
    b->onPress.Invoke();
    isHolding = true;
    releaseAt = now + holdSeconds;
}

void TutorialBot::Update() {
    now = engine::Time::unscaledTime();
    TutorialManager* m = lesson.get();
    PlayerController* p = player.get();
    if (!m || !p) return;
    // Handled before the panel check, so a message opening in mid-press cannot leave the button
    // held.
    if (isHolding && now >= releaseAt) {
        isHolding = false;
        if (engine::Button* b = ActionButton()) b->onRelease.Invoke();
    }
    if (TutorialNotifications* n = panel.get(); n && n->IsOpen()) {
        Release();
        if (now < nextOkAt) return;
        // Set before the click, so a panel that stays open, or the next one, gets another full
        // reading time instead of a click every frame.
        nextOkAt = now + readingTime;
        if (engine::Button* ok = n->okBtn.get()) ok->Click();
        return;
    }
    nextOkAt = now + readingTime;  // a panel that opens next is read before OK
    const Vec3 rival = m->ai ? m->ai->transform().position() : Vec3(0.f);
    if (m->checkPlayerMove) {
        // The target moves along with the player, so it is never reached and the run goes on until
        // the step changes.
        Steer(p->transform().position() + Vec3(1.f, 0.f, 0.f));
    } else if (m->checkStealTry) {
        Steer(rival);
    } else if (m->checkForSlide) {
        PressAction(0.15f);
    } else if (m->checkForSteal) {
        const BallController* ball = m->ballController.get();
        const Vec3 target = ball ? ball->transform().position() : rival;
        Steer(ApproachPoint(*p, target, rival));
        // Reach is measured on the ground from the detector when there is one, otherwise from the
        // player's own position.
        const Vec3 foot = p->detectorOrigin ? p->detectorOrigin->position() : p->transform().position();
        Vec3 gap = target - foot;
        gap.y = 0.f;
        // The rest time spaces out tries, and no new slide is asked for during one; steering goes
        // on meanwhile.
        if (engine::math::Magnitude(gap) < slideReach && now >= nextSlideAt && !p->isSliding) {
            PressAction(0.1f);
            nextSlideAt = now + slideRest;
        }
    } else if (m->checkForFullShot) {
        // Held slightly longer than timeToFullForce, so the release comes after full strength is
        // reached.
        PressAction(p->timeToFullForce + 0.1f);
    } else {
        Release();
    }
}

// Calling it again adds no second bot, and a scene without the tutorial's manager is left alone.
void AttachTutorialBot(engine::World& world) {
    engine::GameObject* manager = world.Find(names::tutorial::manager);
    if (manager && manager->GetComponent<TutorialManager>() && !manager->GetComponent<TutorialBot>())
        manager->AddComponent<TutorialBot>();
}

}  // namespace game
