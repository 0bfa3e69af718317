/*
 * Runs a counted series of shots taken on the move. SetShot places footballer and ball, holds a
 * simulated stick and starts the bar's clock; the action button releases the stick and stops that
 * clock, and OnBallShot starts a separate time-out. An empty bar, a passed time-out or a goal all
 * end in AfterShot, which counts and then either sets up the next run-up or closes the run.
 * shotCount doubles as the number of the current attempt, by which a late time-out recognises that
 * it is out of date.
 */
#include "game/training/TrainingExMovingLongShot.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/match/BallController.h"
#include "game/match/PlayerController.h"
#include "game/names/TrainingPropsNames.h"
#include "game/services/SoundManager.h"
#include "game/training/ExerciseSupport.h"
#include "game/training/TrainingFieldManager.h"

namespace game {

using engine::Vec2;
using engine::Vec3;
namespace math = engine::math;
namespace trainingNames = names::trainingProps;

void TrainingExMovingLongShot::Start() {
    FindPropsGroup();
    if (engine::GameObject* group = exerciseParent.get()) {
        player = group->GetComponentInChildren<PlayerController>();
        ball = group->GetComponentInChildren<BallController>();
        // References that are already set are kept; the search by name fills in just the empty
        // ones. The same holds for the sides and the bar below.
        if (!spawnArea) spawnArea = exercise::FindArea(*group, trainingNames::spawnArea);
        if (!upside)
            if (engine::Transform* t = group->transform().Find(trainingNames::upside)) upside = t;
        if (!downside)
            if (engine::Transform* t = group->transform().Find(trainingNames::downside)) downside = t;
        if (!timeBar)
            if (engine::Transform* t = group->transform().Find(trainingNames::timeBar))
                timeBar = &t->gameObject();
    }
    // Recorded before any shot, since OnBallShot sets the speed to 0 and SetShot needs this value
    // to restore it.
    if (PlayerController* pc = player.get()) playerInitialSpeed = pc->moveSpeed;
    ShowBar(false);
    TrainingFieldManager* frame = Frame();
    if (!frame) return;
    exercise::OpenCountedStart(*this, *frame, {shotsTxt, exercise::kShotsLabel},
                               {goalsTxt, exercise::kGoalsLabel}, goalTip, showStartTip, Type(),
                               player.get());
}

bool TrainingExMovingLongShot::ReceiveMessage(std::string_view message) {
    return exercise::Route(*this, message,
                           {{"OnBallShot", &TrainingExMovingLongShot::OnBallShot},
                            {"OnGoal", &TrainingExMovingLongShot::OnGoal},
                            {"OnActionButtonDown", &TrainingExMovingLongShot::OnActionButtonDown}});
}

void TrainingExMovingLongShot::StartTraining() {
    SetShot();
    if (TrainingFieldManager* frame = Frame()) frame->SetControls(player.get(), true, true);
    exercise::CameraOnBall(ball.get());
    exercise::KickOff(*this, isPlaying);
}

// The signs of d are dropped: x is always non-negative and the side decides the sign of the second
// value. For d = (-0.6, 0, 0.8) the result is (0.6, 0.8) near downside and (0.6, -0.8) otherwise.
// The height is left out, so a tilted d gives a weaker stick: (0.48, 0.8, -0.36) has a stick
// length of 0.6.
Vec2 TrainingExMovingLongShot::RunUpStick(const Vec3& d, bool nearerDownside) {
    return {std::abs(d.x), nearerDownside ? std::abs(d.z) : -std::abs(d.z)};
}

bool TrainingExMovingLongShot::IsNearerDownside(const Vec3& pos, const Vec3& up, const Vec3& down) {
    return glm::distance(pos, down) < glm::distance(pos, up);
}

void TrainingExMovingLongShot::SetShot() {
    if (BallController* b = ball.get()) b->StopMovement();
    PlayerController* pc = player.get();
    if (!pc) return;
    // Undoes the speed of 0 left by the previous shot; -1 means no speed was recorded, so the
    // current one stays.
    if (playerInitialSpeed != -1.f) pc->SetSpeed(playerInitialSpeed);
    if (engine::BoxCollider* area = spawnArea.get())
        exercise::PlaceFootballer(*pc, exercise::RandomPointIn(*area, pc->transform().position().y));
    const Vec3 facing = pc->transform().forward();
    // Half the sphere qualifies at 90°, so this ends at once in practice; a narrow angle is given up on
    // after many draws rather than hanging the frame.
    Vec3 d = engine::Random::OnUnitSphere();
    // A draw of 120° is rejected at the default maxAngle of 90, one of 80° is kept. If the 1000
    // redraws run out, the last draw is used whatever its angle.
    for (int i = 0; i < 1000 && math::Angle(facing, d) > maxAngle; ++i) d = engine::Random::OnUnitSphere();
    const Vec3 pos = pc->transform().position();
    // If either side is missing this is false, the same as for a footballer nearer upside or
    // equally far from both.
    const bool nearerDownside =
        upside && downside && IsNearerDownside(pos, upside->position(), downside->position());
    const Vec2 stick = RunUpStick(d, nearerDownside);
    pc->SimulateJoystick(true, stick.x, stick.y);
    if (BallController* b = ball.get()) exercise::PlaceBallAhead(*b, *pc, inFrontSpace);
    moveTimerSet = true;
    moveTimer = 0.f;
    if (!barFill && timeBar)
        if (engine::Transform* f = timeBar->transform().Find(trainingNames::fill))
            barFill = f->gameObject().GetComponent<engine::Image>();
    ShowBar(true);
}

void TrainingExMovingLongShot::ShowBar(bool shown) {
    if (engine::GameObject* bar = timeBar.get()) bar->SetActive(shown);
}

void TrainingExMovingLongShot::Update() {
    if (!moveTimerSet) return;
    moveTimer += engine::Time::deltaTime();
    if (engine::GameObject* bar = timeBar.get()) {
        // At 0.75 of 3 seconds the fill is 1 - 0.25 = 0.75. The clamp matters in the last frame,
        // where the timer may pass maxMoveTime and the value would drop below 0.
        if (engine::Image* fill = barFill.get())
            fill->fillAmount = math::Clamp01(1.f - moveTimer / maxMoveTime);
        if (PlayerController* pc = player.get())
            bar->transform().SetPosition(pc->transform().position() + timeBarOffset);
    }
    // An attempt without a shot is counted as a miss here; AfterShot also clears moveTimerSet, so
    // the same run-up cannot expire twice.
    if (moveTimer >= maxMoveTime) AfterShot(false);
}

void TrainingExMovingLongShot::OnActionButtonDown() {
    if (!IsEnabled() || !moveTimerSet) return;
    if (PlayerController* pc = player.get()) pc->SimulateJoystick(false, 0.f, 0.f);
    // From here the bar no longer ends the attempt; the next time limit is the one OnBallShot
    // starts.
    moveTimerSet = false;
    ShowBar(false);
}

void TrainingExMovingLongShot::OnBallShot() {
    if (!IsEnabled() || !isPlaying) return;
    if (PlayerController* pc = player.get()) pc->SetSpeed(0.f);
    shotInFlight = true;
    // The time-out keeps the count as it was at the shot. If a goal raises it from 2 to 3 in the
    // meantime, the routine wakes with 2, finds 3 and does nothing, so it cannot fail the
    // following attempt.
    StartRoutine(ShotTimeout(shotCount));
}

engine::Routine TrainingExMovingLongShot::ShotTimeout(int remembered) {
    co_await engine::WaitRealSeconds{shotTimeout};
    if (shotCount == remembered) AfterShot(false);
}

void TrainingExMovingLongShot::OnGoal() {
    if (!IsEnabled() || !shotInFlight) return;
    AfterShot(true);
    exercise::PlayEffect(SoundEffect::celebShort, &gameObject());
}

void TrainingExMovingLongShot::AfterShot(bool goal) {
    if (!isPlaying) return;
    shotInFlight = false;
    moveTimerSet = false;
    ShowBar(false);
    ++shotCount;
    if (goal) ++goalCount;
    exercise::ShowCount(shotsTxt.get(), exercise::kShotsLabel, shotCount);
    exercise::ShowCount(goalsTxt.get(), exercise::kGoalsLabel, goalCount);
    if (shotCount >= maxShots) {
        OnEnded();
        return;
    }
    // A goal leaves a pause before the next run-up, whereas a miss sets it up at once. The check
    // against maxShots comes first, so no run-up follows the last shot.
    if (goal)
        StartRoutine(NextRunUpLater());
    else
        SetShot();
}

engine::Routine TrainingExMovingLongShot::NextRunUpLater() {
    co_await engine::WaitRealSeconds{afterGoalDelay};
    // Asked again after the wait, so that a run that has ended in between does not set the
    // footballer running.
    if (isPlaying) SetShot();
}

void TrainingExMovingLongShot::OnEnded() {
    isPlaying = false;
    // The footballer stops running by itself with the run.
    if (PlayerController* pc = player.get()) pc->SimulateJoystick(false, 0.f, 0.f);
    if (TrainingFieldManager* frame = Frame()) {
        frame->MakeSummary(SuccessMeasure::none, float(goalCount));
        frame->OpenFinishScreen();
    }
}

}  // namespace game
