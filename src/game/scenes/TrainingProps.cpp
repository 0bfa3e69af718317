#include "game/scenes/TrainingProps.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/RenderScene.h"
#include "game/content/PitchVisuals.h"
#include "game/match/CameraMovement.h"
#include "game/names/Tags.h"
#include "game/names/TrainingFieldNames.h"
#include "game/scenes/PlayfieldScene.h"
#include "game/scenes/TrainingShotProps.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using L = PlayfieldLayout;
namespace fieldNames = game::names::trainingField;

namespace {

GameObject& Block(engine::World& w, std::string_view name, Transform* parent, const Vec3& pos,
                  const Vec3& scale) {
    GameObject& o = w.CreateGameObject(std::string(name), parent);
    o.transform().SetLocalPosition(pos);
    o.transform().SetLocalScale(scale);
    o.AddComponent<engine::BoxCollider>();
    return o;
}

GameObject& BuildPitch(engine::World& w, Transform& holder, std::string_view name) {
    GameObject& pitch = w.CreateGameObject(std::string(name), &holder);
    Transform& p = pitch.transform();
    Block(w, fieldNames::ground, &p, Vec3(0.f, -0.5f, 0.f),
          Vec3(2.f * L::halfLength + 6.f, 1.f, 2.f * L::halfWidth + 4.f));
    // Walls round the pitch keep a loose ball in play (the stands stand behind them).
    for (float s : {-1.f, 1.f}) {
        Block(w, s < 0 ? "FrontWall" : "BackWall", &p, Vec3(0.f, 4.f, s * (L::halfWidth + 0.5f)),
              Vec3(2.f * L::halfLength + 6.f, 8.f, 1.f))
            .tag = names::tags::borderLines;
        Block(w, s < 0 ? "LeftWall" : "RightWall", &p, Vec3(s * (L::halfLength + 3.5f), 4.f, 0.f),
              Vec3(1.f, 8.f, 2.f * L::halfWidth + 2.f))
            .tag = names::tags::borderLines;
    }
    BuildPitchVisuals(w, &p);
    return pitch;
}

}  // namespace

TrainingPitches BuildTrainingPitches(engine::World& w) {
    TrainingPitches out;
    out.holder = &w.CreateGameObject(std::string(fieldNames::fieldTemplates));
    out.holder->SetActive(false);
    for (std::string_view name : TrainingCatalogue::kPitches)
        out.pitches.push_back(&BuildPitch(w, out.holder->transform(), name));
    ApplyPitchEnvironment(engine::RenderScene::For(w).environment);
    return out;
}

GameObject& BuildPropsGroup(engine::World& w, Transform& holder, const TrainingSceneDefinition& scene) {
    GameObject& group = w.CreateGameObject(std::string(fieldNames::scenePrefix) + scene.id, &holder);
    group.SetActive(false);
    switch (scene.exercise) {
        case TrainingType::longShot:
        case TrainingType::movingLongshot:
        case TrainingType::defendedLongshot:
        case TrainingType::passing:
            BuildShotProps(w, group.transform(), scene);
            break;
        case TrainingType::coneSkip:
        case TrainingType::juggle:
            engine::Log::Error("TrainingScene-", scene.id, ": no props builder for its exercise yet");
            break;
    }
    return group;
}

GameObject& BuildScenesHolder(engine::World& w, const TrainingCatalogue& catalogue) {
    GameObject& holder = w.CreateGameObject(std::string(fieldNames::scenesHolder));
    for (const TrainingSceneDefinition& scene : catalogue.Scenes())
        BuildPropsGroup(w, holder.transform(), scene);
    return holder;
}

GameObject& BuildTrainingCamera(engine::World& w) {
    GameObject& cam = w.CreateGameObject(std::string(fieldNames::mainCamera));
    cam.tag = names::tags::mainCamera;
    auto& lens = cam.AddComponent<engine::Camera>();
    lens.fieldOfView = 50.f;
    lens.cullingMask &= ~engine::Layers::MaskOf(engine::Layers::kUI);
    auto& follow = cam.AddComponent<CameraMovement>();
    cam.transform().SetPosition(follow.GoalPosition());
    cam.transform().SetRotation(engine::math::Euler(57.f, 0.f, 0.f));
    cam.AddComponent<engine::AudioListener>();
    return cam;
}

}  // namespace game
