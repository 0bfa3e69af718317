/*
 * Runs a counted series of passes to a receiver, with optional defenders. A struck pass goes in
 * flight; the receiver's sensor turns it into a pending success that is counted after a short
 * delay, while a time-out or a defender's touch fails it. All outcomes go through AfterPass, which
 * counts and then sets up the next attempt or ends the run. The two flags and the attempt count,
 * which each routine remembers from its start, keep one attempt from being counted twice.
 */
#include "game/training/TrainingExPassing.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/match/BallController.h"
#include "game/match/CameraMovement.h"
#include "game/match/PlayerController.h"
#include "game/names/TrainingPropsNames.h"
#include "game/training/AITrainingAgent.h"
#include "game/training/ExerciseSupport.h"
#include "game/training/TrainingFieldManager.h"

namespace game {

using engine::Vec3;
namespace math = engine::math;
namespace trainingNames = names::trainingProps;

void TrainingExPassing::SetVars() {
    engine::GameObject* group = exerciseParent.get();
    if (!group) return;
    playerArea = exercise::FindArea(*group, trainingNames::playerArea);
    passArea = exercise::FindArea(*group, trainingNames::passArea);
    player = group->GetComponentInChildren<PlayerController>();
    if (engine::Transform* t = group->transform().Find(trainingNames::passPlayer))
        passPlayer = &t->gameObject();
    ball = group->GetComponentInChildren<BallController>();
    // Emptied first, so that a repeated call does not list the defenders twice.
    aiAgents.clear();
    for (AITrainingAgent* a : group->GetComponentsInChildren<AITrainingAgent>()) aiAgents.emplace_back(a);
}

void TrainingExPassing::Start() {
    FindPropsGroup();
    SetVars();
    TrainingFieldManager* frame = Frame();
    if (!frame) return;
    exercise::OpenCountedStart(*this, *frame, {passAttemptsTxt, exercise::kPassesLabel},
                               {successfulPassesTxt, exercise::kHitsLabel}, goalTip, showStartTip, Type(),
                               player.get());
}

bool TrainingExPassing::ReceiveMessage(std::string_view message) {
    return exercise::Route(*this, message,
                           {{"OnBallShot", &TrainingExPassing::OnBallShot},
                            {"OnGoal", &TrainingExPassing::OnGoal},
                            {"OnAITouchedBall", &TrainingExPassing::OnAITouchedBall}});
}

void TrainingExPassing::StartTraining() {
    SetPass();
    PlayerController* pc = player.get();
    // Holds the footballer in place for now; the restriction is lifted below once a live defender
    // has been found.
    if (pc) pc->stayStill = true;
    if (TrainingFieldManager* frame = Frame()) frame->SetControls(pc, true, true);
    if (CameraMovement* cam = exercise::MatchCamera()) {
        std::vector<engine::Ref<engine::Transform>> both;
        if (pc) both.emplace_back(&pc->transform());
        // Either figure may be missing; the camera is then given the one that is there.
        if (passPlayer) both.emplace_back(&passPlayer->transform());
        cam->SetMultiTarget(std::move(both));
    }
    bool anyDefender = false;
    for (auto& a : aiAgents)
        if (AITrainingAgent* agent = a.get()) {
            anyDefender = true;
            // Without a ball the target is cleared, so the defender does not keep an earlier one.
            agent->target = ball ? &ball->transform() : nullptr;
            agent->followTarget = true;
        }
    if (anyDefender && pc) pc->stayStill = false;
    exercise::KickOff(*this, isPlaying);
}

void TrainingExPassing::SetPass() {
    // Both flags are cleared before anything is moved, so a routine left over from the last
    // attempt finds nothing to count.
    passInFlight = false;
    successPending = false;
    PlayerController* pc = player.get();
    if (!pc) return;
    if (engine::BoxCollider* area = playerArea.get())
        exercise::PlaceFootballer(*pc, exercise::RandomPointIn(*area, pc->transform().position().y));
    if (BallController* b = ball.get()) exercise::PlaceBallAhead(*b, *pc, 1.f);
    if (engine::GameObject* receiver = passPlayer.get()) {
        engine::Transform& r = receiver->transform();
        if (engine::BoxCollider* area = passArea.get())
            r.SetPosition(exercise::RandomPointIn(*area, r.position().y));
        // The receiver turns towards the footballer, and therefore needs both positions to be
        // final. Height is ignored to keep it upright: an offset of (3, 1, 4) becomes (3, 0, 4)
        // and then the direction (0.6, 0, 0.8). If the two stand on the same spot there is no
        // direction to normalize, and the old rotation stays.
        const Vec3 to = pc->transform().position() - r.position();
        if (math::Magnitude(Vec3(to.x, 0.f, to.z)) > 1e-4f)
            r.SetRotation(math::LookRotation(math::Normalized(Vec3(to.x, 0.f, to.z))));
    }
}

void TrainingExPassing::OnBallShot() {
    if (!IsEnabled() || !isPlaying || successPending) return;
    passInFlight = true;
    StartRoutine(PassTimeout(passAttempts));
}

engine::Routine TrainingExPassing::PassTimeout(int remembered) {
    co_await engine::WaitRealSeconds{passTimeout};
    // The count alone is not enough. A pass that arrives after 2.8 seconds is counted about half a
    // second later, so at 3 seconds passAttempts is still unchanged; the cleared passInFlight is
    // what keeps it from failing.
    if (passAttempts == remembered && passInFlight) AfterPass(false);
}

void TrainingExPassing::OnGoal() {
    if (!IsEnabled() || !passInFlight) return;
    // The pass changes from in flight to pending in one step. From here the time-out, a defender's
    // touch and a second goal message are all ignored until the success is counted.
    passInFlight = false;
    successPending = true;
    if (BallController* b = ball.get()) b->ResetAll();
    StartRoutine(CountSuccessLater(passAttempts));
}

engine::Routine TrainingExPassing::CountSuccessLater(int remembered) {
    co_await engine::WaitSeconds{successfulPassDelay};
    if (passAttempts == remembered && successPending) AfterPass(true);
}

void TrainingExPassing::OnAITouchedBall() {
    // passInFlight is not asked for: a defender who reaches the ball before the pass is struck
    // ends the attempt as well.
    if (!IsEnabled() || !isPlaying || successPending) return;
    AfterPass(false);
}

void TrainingExPassing::AfterPass(bool successful) {
    if (!isPlaying) return;
    passInFlight = false;
    successPending = false;
    ++passAttempts;
    if (successful) ++successfulPasses;
    exercise::ShowCount(passAttemptsTxt.get(), exercise::kPassesLabel, passAttempts);
    exercise::ShowCount(successfulPassesTxt.get(), exercise::kHitsLabel, successfulPasses);
    // At the default of 10 the tenth attempt ends the run here, before SetPass and before the word
    // for a success.
    if (passAttempts >= maxAttempts) {
        OnEnded();
        return;
    }
    SetPass();
    if (successful && player)
        if (TrainingFieldManager* frame = Frame()) {
            // SetPass has already moved the footballer, so the word appears by its new position.
            const Vec3 p = player->transform().position();
            frame->SpawnRandomWordAtPos(spawnableWords, Vec3(p.x, 1.5f, p.z + 2.f));
        }
}

void TrainingExPassing::OnEnded() {
    isPlaying = false;
    if (TrainingFieldManager* frame = Frame()) {
        frame->MakeSummary(SuccessMeasure::none, float(successfulPasses));
        frame->OpenFinishScreen();
    }
}

}  // namespace game
