/*
 * Runs a timed course whose numbered checkpoints must be passed in order. Start finds the actors,
 * records where everything stands and opens the start screen through PreStart; the screen's
 * callback, StartTraining, starts the stopwatch and play. Checkpoints advance curIndex until the
 * final one ends the run with its time, while a failure shows a panel from which Retry goes back
 * through PreStart. Checkpoints, failure and finish are ignored unless isPlaying is set, so a run
 * has one ending.
 */
#include "game/training/TrainingExCones.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/animations/AutoMoveOnAxis.h"
#include "game/match/BallController.h"
#include "game/match/CameraMovement.h"
#include "game/match/PlayerController.h"
#include "game/names/Tags.h"
#include "game/names/TrainingFieldNames.h"
#include "game/services/SoundManager.h"
#include "game/training/ObstacleCheckpoint.h"
#include "game/training/TrainingFieldManager.h"
#include "game/training/TrainingToolTimer.h"

namespace game {

using engine::Vec3;
namespace fieldNames = names::trainingField;

void TrainingExCones::Start() {
    trainingMan = Frame();
    if (!FindPropsGroup() || !trainingMan) return;
    // Actors already assigned are kept; the props group fills in the missing ones.
    if (!player)
        if (engine::GameObject* p = PropsActor(fieldNames::player))
            player = p->GetComponent<PlayerController>();
    if (!ball)
        if (engine::GameObject* b = PropsActor(fieldNames::ball)) ball = b->GetComponent<BallController>();
    for (engine::Transform* child : exerciseParent->transform().Children())
        if (auto* oc = child->gameObject().GetComponent<ObstacleCheckpoint>()) oc->manager = this;
    trainingMan->SetControls(player.get(), true, false);
    trainingMan->SetScoreboard(TrainingType::coneSkip);
    // Must come before PreStart, which moves the actors to the saved places: unsaved, those are
    // still the zero defaults.
    SaveVars();
    PreStart();
}

void TrainingExCones::SaveVars() {
    if (PlayerController* p = player.get()) {
        initPlayerPos = p->transform().position();
        initPlayerEA = p->transform().eulerAngles();
    }
    if (BallController* b = ball.get()) initBallPos = b->transform().position();
    for (engine::Transform* child : exerciseParent->transform().Children()) {
        // Keyed by instance id, so ResetProps finds a child's pose whatever the child order. A
        // child without an entry is left where it is.
        const uint32_t key = uint32_t(child->GetInstanceID());
        savedPositions[key] = child->position();
        savedRotations[key] = child->eulerAngles();
    }
}

void TrainingExCones::PreStart() {
    if (PlayerController* p = player.get()) {
        // Body and transform are both given the start pose, so neither keeps the one from the last
        // run.
        if (auto* rb = p->gameObject().GetComponent<engine::Rigidbody>()) {
            rb->SetPosition(initPlayerPos);
            rb->SetRotation(engine::math::Euler(initPlayerEA));
            rb->SetVelocity(Vec3(0.f));
        }
        p->transform().SetPosition(initPlayerPos);
        p->transform().SetEulerAngles(initPlayerEA);
        // Movement stays blocked until StartTraining, and the stick is cleared so that a direction
        // held in the last run does not carry over.
        p->canMove = false;
        p->ResetJoystickInput();
    }
    if (BallController* b = ball.get()) {
        // Released before it is moved, so the ball is put back free of the footballer.
        b->DetachBall();
        if (auto* rb = b->gameObject().GetComponent<engine::Rigidbody>()) {
            rb->SetPosition(initBallPos);
            rb->SetVelocity(Vec3(0.f));
            rb->SetAngularVelocity(Vec3(0.f));
        }
        b->transform().SetPosition(initBallPos);
    }
    ResetProps();
    curIndex = 0;
    // The last argument is true at the first opening and false once Retry has set retried.
    if (TrainingFieldManager* f = trainingMan.get())
        f->OpenStartScreen(
            [self = engine::Ref<TrainingExCones>(this)] {
                // The callback may outlive this component; the reference is tested so that a late
                // press does nothing.
                if (self) self->StartTraining();
            },
            goalTip, !retried);
}

void TrainingExCones::ResetProps() {
    for (engine::Transform* child : exerciseParent->transform().Children()) {
        engine::GameObject& o = child->gameObject();
        if (auto* oc = o.GetComponent<ObstacleCheckpoint>()) oc->actionMade = false;
        const uint32_t key = uint32_t(child->GetInstanceID());
        auto* rb = o.GetComponent<engine::Rigidbody>();
        // A patrolling cone goes back to being carried by its patrol.
        if (rb && o.GetComponent<AutoMoveOnAxis>()) {
            // The patrol is stopped before the cone is put back, so it does not carry the cone off
            // again; StartTraining restarts it.
            o.GetComponent<AutoMoveOnAxis>()->StopMoving();
            rb->SetIsKinematic(true);
        }
        if (auto p = savedPositions.find(key); p != savedPositions.end()) {
            child->SetPosition(p->second);
            if (rb) rb->SetPosition(p->second);
        }
        if (auto r = savedRotations.find(key); r != savedRotations.end()) {
            child->SetEulerAngles(r->second);
            if (rb) rb->SetRotation(engine::math::Euler(r->second));
        }
        // Ball and player are left out because PreStart has already dealt with their motion.
        if (rb && !o.CompareTag(names::tags::ball) && !o.CompareTag(names::tags::player)) {
            rb->SetAngularDrag(0.f);
            rb->SetAngularVelocity(Vec3(0.f));
            rb->SetVelocity(Vec3(0.f));
        }
    }
}

void TrainingExCones::StartTraining() {
    timer = gameObject().GetComponent<TrainingToolTimer>();
    if (TrainingToolTimer* t = timer.get()) t->StartFromZero();
    if (PlayerController* p = player.get()) p->canMove = true;
    TrainingFieldManager* f = trainingMan.get();
    if (f) {
        if (engine::GameObject* s = f->startScreen.get()) s->SetActive(false);
        if (CameraMovement* cam = f->cameraMovement.get()) {
            cam->SetTarget(ball ? &ball->transform() : nullptr);
            cam->ball = ball.get();
        }
        f->EnableControls();
    }
    for (engine::Transform* child : exerciseParent->transform().Children())
        if (auto* mover = child->gameObject().GetComponent<AutoMoveOnAxis>()) mover->Restart();
    isPlaying = true;
    if (SoundManager* s = SoundManager::sharedInstance.get()) s->PlaySoundEffect(SoundEffect::whistle);
}

void TrainingExCones::OnCheckpoint(int index, bool finalAction) {
    // With curIndex 2, gates 0, 1 and 3 are ignored and gate 2 moves it to 3. The final gate has
    // to match too, so the finish cannot be reached by skipping one.
    if (!isPlaying || index != curIndex) return;
    curIndex = index + 1;
    if (finalAction) OnFinish();
}

void TrainingExCones::OnFailure() {
    if (!isPlaying) return;
    // Cleared before the delay, not after it: another touch during the wait starts no second
    // routine, and gates crossed in it do not count.
    isPlaying = false;
    StartRoutine(FailLater());
}

engine::Routine TrainingExCones::FailLater() {
    // The footballer can still move and the stopwatch still runs during this wait; FailureActions
    // ends both.
    co_await engine::WaitSeconds{failureDelay};
    FailureActions();
}

// Shows the failure panel with its two choices. The time that EndTraining returns is dropped, so a
// failed run makes no summary here.
void TrainingExCones::FailureActions() {
    if (PlayerController* p = player.get()) p->canMove = false;
    if (engine::Text* t = failureTxt.get()) t->text = failureMsg;
    engine::Ref<TrainingExCones> self = this;
    if (engine::Button* b = retryBtn.get()) {
        // This runs at each failure, so the earlier listener is removed first; otherwise one press
        // after the second failure would call Retry twice.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (self) self->Retry();
        });
    }
    if (engine::Button* b = abandonBtn.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (self) self->AbandonTraining();
        });
    }
    if (engine::GameObject* s = failureScreen.get()) s->SetActive(true);
    (void)EndTraining();
}

void TrainingExCones::Retry() {
    if (engine::GameObject* s = failureScreen.get()) s->SetActive(false);
    if (TrainingFieldManager* f = trainingMan.get())
        if (engine::GameObject* s = f->startScreen.get()) s->SetActive(false);
    retried = true;
    PreStart();
}

void TrainingExCones::AbandonTraining() {
    if (TrainingFieldManager* f = trainingMan.get()) f->AbandonTraining(successMeasure);
}

float TrainingExCones::EndTraining() {
    if (PlayerController* p = player.get()) p->canMove = false;
    TrainingToolTimer* t = timer.get();
    return t ? t->StopAndGetTime() : -1.f;
}

void TrainingExCones::MakeSummary(float rawResult) {
    if (TrainingFieldManager* f = trainingMan.get()) f->MakeSummary(successMeasure, rawResult);
}

void TrainingExCones::OnFinish() {
    if (!isPlaying) return;
    isPlaying = false;
    // EndTraining freezes the footballer and yields the seconds, which go to the summary before
    // the finish screen opens.
    MakeSummary(EndTraining());
    if (TrainingFieldManager* f = trainingMan.get()) f->OpenFinishScreen();
}

}  // namespace game
