/*
 * Runs a counted series of shots, driven by messages and a timer. OnBallShot arms the timer; after
 * that either OnGoal disarms it and books a goal after a short delay, or Update lets it run out
 * and books a miss. Both ways meet in ResetShot, which counts, sets up the next shot and ends the
 * run at maxShots. timerSet carries the state between these steps, and isPlaying decides whether a
 * shot still counts.
 */
#include "game/training/TrainingExLongShot.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/match/BallController.h"
#include "game/match/PlayerController.h"
#include "game/names/TrainingPropsNames.h"
#include "game/services/SoundManager.h"
#include "game/training/ExerciseSupport.h"
#include "game/training/TrainingFieldManager.h"

namespace game {

using engine::Vec3;

void TrainingExLongShot::Start() {
    FindPropsGroup();
    if (engine::GameObject* group = exerciseParent.get()) {
        player = group->GetComponentInChildren<PlayerController>();
        ball = group->GetComponentInChildren<BallController>();
        longShotArea = exercise::FindArea(*group, names::trainingProps::longshotArea);
    }
    TrainingFieldManager* frame = Frame();
    if (!frame) return;
    exercise::OpenCountedStart(*this, *frame, {shotsTxt, exercise::kShotsLabel},
                               {goalsTxt, exercise::kGoalsLabel}, goalTip, showStartTip, Type(),
                               player.get());
}

bool TrainingExLongShot::ReceiveMessage(std::string_view message) {
    return exercise::Route(
        *this, message,
        {{"OnBallShot", &TrainingExLongShot::OnBallShot}, {"OnGoal", &TrainingExLongShot::OnGoal}});
}

void TrainingExLongShot::SetUpShot() {
    PlayerController* pc = player.get();
    if (!pc) return;
    if (engine::BoxCollider* area = longShotArea.get())
        exercise::PlaceFootballer(*pc, exercise::RandomPointIn(*area, pc->transform().position().y));
    // Comes after the footballer's move, because the ball is placed relative to it. Without an
    // area the footballer keeps its spot and still gets the ball.
    if (BallController* b = ball.get()) exercise::PlaceBallAhead(*b, *pc, 0.5f);
    pc->canMove = false;
    pc->isSliding = false;
}

void TrainingExLongShot::StartTraining() {
    if (PlayerController* pc = player.get()) {
        pc->canMove = false;
        pc->isSliding = false;
    }
    exercise::CameraOnBall(ball.get());
    // The footballer cannot run to a ball left elsewhere: the first one lies at its feet too.
    SetUpShot();
    exercise::KickOff(*this, isPlaying);
}

void TrainingExLongShot::Update() {
    if (!timerSet) return;
    timer += engine::Time::deltaTime();
    if (timer >= timeout) OnTimeout();
}

void TrainingExLongShot::OnBallShot() {
    if (!IsEnabled()) return;
    timerSet = true;
    timer = 0.f;
    // No turning or shooting until the next shot is set up.
    if (PlayerController* pc = player.get()) pc->isSliding = true;
}

void TrainingExLongShot::OnGoal() {
    if (!IsEnabled() || !timerSet) return;
    // Disarmed before the delay starts: otherwise Update could book a miss for the same shot while
    // the goal waits to be counted, and a second goal message would count twice.
    timerSet = false;
    exercise::PlayEffect(SoundEffect::celebShort, &gameObject());
    StartRoutine(ResetAfterGoal());
}

engine::Routine TrainingExLongShot::ResetAfterGoal() {
    co_await engine::WaitSeconds{afterGoalDelay};
    ResetShot(true);
}

void TrainingExLongShot::OnTimeout() {
    timer = 0.f;
    timerSet = false;
    ResetShot(false);
}

// With maxShots at 10, the tenth call raises totalShots from 9 to 10, still sets up the footballer
// and ball, shows the new counts and then ends the run.
void TrainingExLongShot::ResetShot(bool goal) {
    if (!isPlaying) return;
    timerSet = false;
    timer = 0.f;
    ++totalShots;
    if (goal) ++totalGoals;
    SetUpShot();
    exercise::ShowCount(shotsTxt.get(), exercise::kShotsLabel, totalShots);
    exercise::ShowCount(goalsTxt.get(), exercise::kGoalsLabel, totalGoals);
    if (goal && player)
        if (TrainingFieldManager* frame = Frame()) {
            // Read after SetUpShot, so the word appears near the new spot, not the one the goal
            // was shot from.
            const Vec3 p = player->transform().position();
            frame->SpawnRandomPositiveWord(Vec3(p.x, 1.5f, p.z + 2.f));
        }
    if (totalShots >= maxShots) OnEnded();
}

void TrainingExLongShot::OnEnded() {
    if (!isPlaying) return;
    isPlaying = false;
    if (TrainingFieldManager* frame = Frame()) {
        frame->MakeSummary(SuccessMeasure::none, float(totalGoals));
        frame->OpenFinishScreen();
    }
}

}  // namespace game
