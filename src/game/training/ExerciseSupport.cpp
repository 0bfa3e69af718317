/*
 * Gathers the steps that counted ball exercises repeat around a run. OpenCountedStart prepares the
 * counters and opens the start screen, whose button calls the exercise's StartTraining; KickOff
 * then enables the controls, sets the playing flag and blows the whistle. The placing helpers put
 * the footballer and the ball in position, and the ball's spot is computed from the footballer's,
 * so the footballer has to be placed first. Lookups return null when something is absent, and the
 * helpers that use the camera, sound manager or counter texts then do nothing.
 */
#include "game/training/ExerciseSupport.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/match/BallController.h"
#include "game/match/CameraMovement.h"
#include "game/match/PlayerController.h"
#include "game/names/TrainingFieldNames.h"
#include "game/services/SoundManager.h"
#include "game/training/TrainingExercise.h"
#include "game/training/TrainingFieldManager.h"

namespace game::exercise {

using engine::Vec3;

engine::BoxCollider* FindArea(const engine::GameObject& group, std::string_view child) {
    engine::Transform* t = group.transform().Find(child);
    return t ? t->gameObject().GetComponent<engine::BoxCollider>() : nullptr;
}

Vec3 RandomPointIn(const engine::BoxCollider& area, float y) {
    const engine::Collider::Bounds b = area.bounds();
    // All three axes are drawn, as a point in the box is; the height is the caller's.
    const float x = engine::Random::Range(b.min.x, b.max.x);
    (void)engine::Random::Range(b.min.y, b.max.y);
    // The three draws are separate statements, so their order is fixed; moving one would change
    // which random value each axis gets.
    const float z = engine::Random::Range(b.min.z, b.max.z);
    return {x, y, z};
}

void PlaceFootballer(PlayerController& player, const Vec3& position) {
    player.transform().SetPosition(Vec3(position.x, player.transform().position().y, position.z));
    // A footballer without a rigidbody is still moved and still has accurateVelocity cleared
    // below; only the body's own velocities are skipped.
    if (auto* rb = player.gameObject().GetComponent<engine::Rigidbody>()) {
        rb->SetVelocity(Vec3(0.f));
        rb->SetAngularVelocity(Vec3(0.f));
    }
    player.accurateVelocity = Vec3(0.f);
}

void PlaceBallAhead(BallController& ball, const PlayerController& player, float ahead) {
    // The reset has to come before the attach at the end, because it frees the ball.
    ball.ResetAll();
    const Vec3 p = player.transform().position();
    const Vec3 f = player.transform().forward();
    float radius = 0.35f;
    if (auto* sphere = ball.gameObject().GetComponent<engine::SphereCollider>()) radius = sphere->radius();
    // Only the x and z of the facing are used. With ahead = 1, a footballer at (2, 0, 3) facing +x
    // and a radius of 0.35, the ball goes to (3, 0.35, 3), resting on ground at height 0.
    ball.transform().SetPosition(Vec3(p.x + f.x * ahead, radius, p.z + f.z * ahead));
    // Put straight into the foot: a sensor that already saw the ball (held a moment ago) waits to be
    // empty before taking it again, and meanwhile the footballer's body would push it away.
    if (engine::Transform* foot = player.detectorOrigin.get()) ball.AttachBall(*foot);
}

CameraMovement* MatchCamera() { return engine::FindObjectOfType<CameraMovement>(); }

void PlayEffect(SoundEffect effect, engine::GameObject* at) {
    if (SoundManager* s = SoundManager::sharedInstance.get()) s->PlaySoundEffect(effect, at);
}

void ShowCount(engine::Text* text, std::string_view label, int value) {
    if (text) text->text = std::string(label) + " " + std::to_string(value);
}

std::string DrawWord(const std::vector<std::string>& words) {
    if (words.empty()) return {};
    // The size is passed as an upper bound that must never be drawn, since it is one past the last
    // index. The empty case has to leave earlier because it has no valid index at all.
    return words[size_t(engine::Random::Range(0, int(words.size())))];
}

engine::Text* LayoutText(const TrainingFieldManager& frame, std::string_view name) {
    engine::GameObject* layout = frame.lsLayout.get();
    engine::Transform* t = layout ? layout->transform().FindDeep(name) : nullptr;
    return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
}

void OpenCountedStart(TrainingExercise& exercise, TrainingFieldManager& frame, Counter attempts, Counter hits,
                      const std::string& tip, bool showTip, TrainingType board,
                      PlayerController* footballer) {
    // Counter holds a reference to the caller's handle, so the text found here is stored in the
    // exercise and can be used for later counts. A handle that is already set is kept.
    if (!attempts.text) attempts.text = LayoutText(frame, names::trainingField::shotsTxt);
    if (!hits.text) hits.text = LayoutText(frame, names::trainingField::goalsTxt);
    ShowCount(attempts.text.get(), attempts.label, 0);
    ShowCount(hits.text.get(), hits.label, 0);
    // A handle, not this: the start screen may outlive the exercise.
    engine::Ref<TrainingExercise> self = &exercise;
    frame.OpenStartScreen(
        [self] {
            if (self) self->StartTraining();
        },
        tip, showTip);
    frame.SetScoreboard(board);
    frame.SetControls(footballer, true, true);
}

void CameraOnBall(BallController* ball) {
    if (CameraMovement* cam = MatchCamera()) cam->SetTarget(ball ? &ball->transform() : nullptr);
}

// playing is the caller's own flag, taken by reference. It is set and the whistle is requested
// even when the exercise has no frame.
void KickOff(TrainingExercise& exercise, bool& playing) {
    if (TrainingFieldManager* frame = exercise.Frame()) frame->EnableControls();
    playing = true;
    PlayEffect(SoundEffect::whistle);
}

}  // namespace game::exercise
