/*
 * Runs a set number of shots against chasing defenders and reports the goals. Start records the
 * places of footballer, ball and defenders, and StartTraining sets the defenders following.
 * ReceiveMessage brings in the events: a goal or a defender's touch goes straight to AfterShot,
 * while a shot starts a wait that counts as a miss if nothing settles it first. AfterShot counts
 * the attempt, then puts everyone back or ends the run.
 */
#include "game/training/TrainingExDefendedLongshot.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/match/BallController.h"
#include "game/match/PlayerController.h"
#include "game/names/TrainingPropsNames.h"
#include "game/services/SoundManager.h"
#include "game/training/AITrainingAgent.h"
#include "game/training/ExerciseSupport.h"
#include "game/training/TrainingFieldManager.h"

namespace game {

using engine::Vec3;

namespace {
// Moves an object and stops its body, if it has one, so that speed from the last attempt does not
// carry it off its place.
void Teleport(engine::GameObject& o, const Vec3& position) {
    o.transform().SetPosition(position);
    if (auto* rb = o.GetComponent<engine::Rigidbody>()) {
        rb->SetVelocity(Vec3(0.f));
        rb->SetAngularVelocity(Vec3(0.f));
    }
}
}  // namespace

void TrainingExDefendedLongshot::Start() {
    FindPropsGroup();
    PreStart();
    TrainingFieldManager* frame = Frame();
    if (!frame) return;
    exercise::OpenCountedStart(*this, *frame, {shotCountTxt, exercise::kShotsLabel},
                               {goalCountTxt, exercise::kGoalsLabel}, goalTip, showStartTip,
                               TrainingType::movingLongshot, player.get());
}

void TrainingExDefendedLongshot::PreStart() {
    engine::GameObject* group = exerciseParent.get();
    if (!group) return;
    if (engine::Transform* p = group->transform().Find(names::trainingProps::player)) {
        player = p->gameObject().GetComponent<PlayerController>();
        playerStartPos = p->position();
        playerStartRot = p->rotation();
    }
    ball = group->GetComponentInChildren<BallController>();
    if (BallController* b = ball.get()) ballStartPos = b->transform().position();
    // Emptied first, so that collecting again does not list a defender twice.
    agentsAndPositions.clear();
    for (engine::Transform* child : group->transform().Children())
        if (auto* agent = child->gameObject().GetComponent<AITrainingAgent>())
            agentsAndPositions.emplace_back(agent, child->position());
}

bool TrainingExDefendedLongshot::ReceiveMessage(std::string_view message) {
    return exercise::Route(*this, message,
                           {{"OnBallShot", &TrainingExDefendedLongshot::OnBallShot},
                            {"OnGoal", &TrainingExDefendedLongshot::OnGoal},
                            {"OnAITouchedBall", &TrainingExDefendedLongshot::OnAITouchedBall}});
}

void TrainingExDefendedLongshot::StartTraining() {
    for (auto& [agent, position] : agentsAndPositions)
        if (agent) agent->followTarget = true;
    exercise::CameraOnBall(ball.get());
    exercise::KickOff(*this, isPlaying);
}

void TrainingExDefendedLongshot::OnBallShot() {
    if (!IsEnabled()) return;
    // The count at the moment of the shot marks the attempt this wait belongs to.
    StartRoutine(ShotTimeout(shotCount));
}

engine::Routine TrainingExDefendedLongshot::ShotTimeout(int remembered) {
    co_await engine::WaitRealSeconds{shotTimeout};
    // A shot taken at count 3 is a miss only if the count is still 3. A goal or touch has made it
    // 4 by then, and the wait ends without effect. Of two shots in one attempt, the first wait to
    // end counts and the other no longer matches.
    if (shotCount == remembered) AfterShot(false);
}

void TrainingExDefendedLongshot::OnGoal() {
    if (!IsEnabled() || !isPlaying) return;
    if (TrainingFieldManager* frame = Frame()) frame->ShowTextOnScreen(exercise::DrawWord(onGoalMsgs));
    AfterShot(true);
    exercise::PlayEffect(SoundEffect::celebShort, &gameObject());
}

void TrainingExDefendedLongshot::OnAITouchedBall() {
    if (!IsEnabled() || !isPlaying) return;
    if (TrainingFieldManager* frame = Frame()) frame->ShowTextOnScreen(lostBallMsg);
    AfterShot(false);
}

void TrainingExDefendedLongshot::AfterShot(bool goal) {
    if (!isPlaying) return;
    ++shotCount;
    if (goal) ++goalCount;
    exercise::ShowCount(shotCountTxt.get(), exercise::kShotsLabel, shotCount);
    exercise::ShowCount(goalCountTxt.get(), exercise::kGoalsLabel, goalCount);
    // With maxShots 10, the first nine attempts lead to a reset and the tenth ends the run,
    // leaving everyone where they are.
    if (shotCount < maxShots)
        ResetShot();
    else
        OnEnded();
}

void TrainingExDefendedLongshot::ResetShot() {
    for (auto& [agent, position] : agentsAndPositions)
        if (AITrainingAgent* a = agent.get()) {
            Teleport(a->gameObject(), position);
            // Teleport stops the body alone; the agent's own movement, like the footballer's
            // accurateVelocity below, has to be cleared separately.
            a->movement = Vec3(0.f);
        }
    if (PlayerController* pc = player.get()) {
        Teleport(pc->gameObject(), playerStartPos);
        pc->transform().SetRotation(playerStartRot);
        pc->accurateVelocity = Vec3(0.f);
    }
    if (BallController* b = ball.get()) {
        b->ResetAll();
        // Set after ResetAll, so the recorded place is the one that holds.
        b->transform().SetPosition(ballStartPos);
    }
}

void TrainingExDefendedLongshot::OnEnded() {
    // Cleared first, so a late message or timeout cannot change the counts after the summary.
    isPlaying = false;
    if (TrainingFieldManager* frame = Frame()) {
        // The result is the plain number of goals: 6 out of 10 is passed as 6, not as a share.
        frame->MakeSummary(SuccessMeasure::none, float(goalCount));
        frame->OpenFinishScreen();
    }
}

}  // namespace game
