/*
 * Leads the player through a chain of steps, each a series of messages followed by an action to
 * perform. Open shows a series, and its closing comes back through NotificationClosed, which
 * either opens the next series or sets the scene and raises a check flag. Update, OnTriedToSteal
 * and ActionButtonPressed lower that flag when the action happens, and Then opens the following
 * series after a delay. The flags must be raised only after the scene is ready, since the next
 * matching event advances the lesson.
 */
#include "game/tutorial/TutorialManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/match/BallController.h"
#include "game/match/PlayerController.h"
#include "game/names/PlayfieldNames.h"
#include "game/names/Scenes.h"
#include "game/save/SavedKeys.h"
#include "game/tutorial/TutorialNotifications.h"

namespace game {

using engine::Vec3;
namespace steps = tutorialSteps;

namespace {
/// Puts a footballer on a point (keeping its height) and stops it there.
void PutAt(engine::GameObject& footballer, const engine::Transform& point) {
    const Vec3 p = point.position();
    const Vec3 at(p.x, footballer.transform().position().y, p.z);
    footballer.transform().SetPosition(at);
    footballer.transform().SetRotation(point.rotation());
    // The body receives the same pose as the transform and loses its speed, so a run from the
    // previous step does not carry on.
    if (auto* rb = footballer.GetComponent<engine::Rigidbody>()) {
        rb->SetPosition(at);
        rb->SetRotation(point.rotation());
        rb->SetVelocity(Vec3(0.f));
    }
}
}  // namespace

void TutorialManager::Start() {
    if (ball && !ballController) ballController = ball->GetComponent<BallController>();
    // The routine takes its reference as a parameter, which is kept in the coroutine's own frame,
    // and tests it after the wait because the manager may be gone by then.
    StartRoutine([](engine::Ref<TutorialManager> self, float delay) -> engine::Routine {
        co_await engine::WaitSeconds{delay};
        if (self) self->PlayWelcome();
    }(this, startDelay));
}

TutorialNotifications* TutorialManager::Panel() const {
    return gameObject().GetComponent<TutorialNotifications>();
}

void TutorialManager::Open(const std::vector<std::string>& messages, std::string_view step) {
    // The name is stored before the panel opens, and the stored copy is what the panel receives.
    currentStep = step;
    engine::Log::Info("tutorial: ", currentStep);
    Highlight(false, false);
    if (TutorialNotifications* panel = Panel())
        panel->OpenNotification(messages, currentStep);
    else
        NotificationClosed(step);  // without a panel the lesson still goes on
}

void TutorialManager::Then(float delay, const std::vector<std::string>& messages, std::string_view step) {
    StartRoutine(OpenAfter(delay, messages, std::string(step)));
}

// Messages and name are taken by value: the routine outlives the call that started it, so
// references could dangle after the wait.
engine::Routine TutorialManager::OpenAfter(float delay, std::vector<std::string> messages, std::string step) {
    co_await engine::WaitSeconds{delay};
    Open(messages, step);
}

void TutorialManager::Show(engine::GameObject* object, bool isShown) const {
    if (object) object->SetActive(isShown);
}

void TutorialManager::Highlight(bool onJoystick, bool onAction) const {
    Show(joystickHighlight.get(), onJoystick);
    Show(actionHighlight.get(), onAction);
}

void TutorialManager::GiveBallToRival() const {
    BallController* b = ballController.get();
    engine::Transform* foot = ai ? ai->transform().Find(names::playfield::foot) : nullptr;
    if (!b || !foot) return;
    // Attaching is skipped when the ball is already at this foot, so the call can be repeated.
    if (b->AttachedObject() != foot) b->AttachBall(*foot);
}

void TutorialManager::SetActionLabel(const char* label) const {
    if (engine::Text* t = actionLabel.get()) t->text = label;
}

// [SECTION] the steps

void TutorialManager::PlayWelcome() {
    for (engine::GameObject* o : {joystick.get(), actionBtn.get(), ai.get(), ball.get()}) Show(o, false);
    Open(welcomeMessages, steps::welcome);
}

// The lesson's order lives in this chain: the name of the closed series selects what follows, and
// an unknown name does nothing.
void TutorialManager::NotificationClosed(std::string_view reason) {
    if (reason == steps::welcome) {
        Show(joystick.get(), true);
        Highlight(true, false);
        // Raised only now, so moving the stick while the welcome is open does not count.
        checkPlayerMove = true;
    } else if (reason == steps::completedStep1) {
        PlayTryToSteal();
    } else if (reason == steps::tryToSteal) {
        for (engine::GameObject* o : {joystick.get(), ai.get(), ball.get()}) Show(o, true);
        GiveBallToRival();
        Highlight(true, false);
        checkStealTry = true;
    } else if (reason == steps::cantSteal) {
        TryASlide();
    } else if (reason == steps::stealIt) {
        StealSetup();
    } else if (reason == steps::fullShot) {
        FullShotSetup();
    } else if (reason == steps::fullShotExp) {
        Open(finalMsgs, steps::final);
    } else if (reason == steps::final) {
        EndTutorial();
    }
}

void TutorialManager::PlayTryToSteal() {
    Show(joystick.get(), false);
    Show(actionBtn.get(), false);
    Open(tryToStealMessages, steps::tryToSteal);
}

void TutorialManager::TryASlide() {
    // The slide is first practised alone: rival, ball and stick are hidden and only the action
    // button remains.
    checkForSlide = true;
    for (engine::GameObject* o : {ai.get(), ball.get(), joystick.get()}) Show(o, false);
    Show(actionBtn.get(), true);
    SetActionLabel("BARRER");
    Highlight(false, true);
}

void TutorialManager::StealSetup() {
    Show(joystick.get(), true);
    Show(actionBtn.get(), true);
    // Both footballers are placed before the rival is shown, so it appears at its reset point.
    if (player && playerResetPoint) PutAt(player->gameObject(), *playerResetPoint);
    if (ai && mainResetPoint) PutAt(*ai, *mainResetPoint);
    Show(ai.get(), true);
    Show(ball.get(), true);
    // A ball that went astray in an earlier step is back at the rival's feet: the step can always be done.
    GiveBallToRival();
    Highlight(false, true);
    // Update takes the player's hasBall as success, so the ball goes back to the rival before this
    // watch begins.
    checkForSteal = true;
}

void TutorialManager::FullShotSetup() {
    // Stick and rival go, but the ball is left as it is after the steal, ready for the shot.
    Show(joystick.get(), false);
    Show(ai.get(), false);
    Show(actionBtn.get(), true);
    SetActionLabel("TIRAR");
    Highlight(false, true);
    checkForFullShot = true;
}

void TutorialManager::EndTutorial() {
    // StatsManager reads this mark at start-up and then goes to the menus instead of the tutorial.
    savedKeys::statsPlayedBefore.Set(1);
    engine::Time::SetTimeScale(1.f);
    gameObject().world().LoadScene(std::string(names::scenes::main));
}

// [SECTION] the awaited actions

void TutorialManager::Update() {
    PlayerController* p = player.get();
    if (!p) return;
    if (checkPlayerMove) {
        // The test below compares squares to avoid a root: a minMoveSpeed of 0.1 means the sum
        // must exceed 0.01. A frame with no elapsed time, as in a pause, is not counted.
        const Vec3 v = p->accurateVelocity;
        // Running moves the body by position, so its velocity stays 0: the measured one counts.
        if (engine::Time::deltaTime() > 0.f && v.x * v.x + v.z * v.z > minMoveSpeed * minMoveSpeed) {
            checkPlayerMove = false;
            PlayerMoved();
        }
    }
    if (checkForSteal && p->hasBall) {
        // Lowered before the call, since hasBall stays true over many frames and would otherwise
        // queue the next series repeatedly.
        checkForSteal = false;
        OnSteal();
    }
}

void TutorialManager::PlayerMoved() {
    Highlight(false, false);
    Then(delayAfterMove, completedStep1Msgs, steps::completedStep1);
}

void TutorialManager::OnTriedToSteal() {
    // Entering the volume outside this step, or a second time, is ignored.
    if (!checkStealTry) return;
    checkStealTry = false;
    Then(delayAfterStealTry, cantStealMessages, steps::cantSteal);
}

void TutorialManager::ActionButtonPressed() {
    // The two flags belong to different steps, and OnSlide only starts a wait, so one press cannot
    // complete both the slide and the shot.
    if (checkForSlide) {
        checkForSlide = false;
        OnSlide();
    }
    if (checkForFullShot) {
        checkForFullShot = false;
        OnFullShot();
    }
}

void TutorialManager::OnSlide() {
    Highlight(false, false);
    Then(delayAfterSlide, stealItMsgs, steps::stealIt);
}

void TutorialManager::OnSteal() {
    Highlight(false, false);
    Then(delayAfterSteal, fullShotMsgs, steps::fullShot);
}

void TutorialManager::OnFullShot() {
    Highlight(false, false);
    // Closing this series opens the final one, whose closing ends the tutorial.
    Then(delayAfterFullShot, fullShotExpMsgs, steps::fullShotExp);
}

}  // namespace game
