/*
 * Frames the match cameras and builds the strength bar out of two unlit boxes. The camera set-up
 * works on whichever cameras the manager holds, gives each a field of view and a draw depth, and
 * then places the ones with a known view; the main camera starts where its own follow component
 * puts it. The bar starts inactive and is returned as its fill transform, so the caller shows the
 * charge by scaling that.
 */
#include "game/scenes/MatchStage.h"

#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/match/BallController.h"
#include "game/match/CameraMovement.h"
#include "game/match/CamerasManager.h"
#include "game/match/LookAt.h"
#include "game/names/PlayfieldNames.h"
#include "game/names/Tags.h"

namespace game {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
namespace math = engine::math;

namespace {

// Reuses a component that is already on the object, so settings made on it elsewhere are kept and
// no duplicate is added.
template <class C>
C& EnsureComponent(GameObject& o) {
    if (C* c = o.GetComponent<C>()) return *c;
    return o.AddComponent<C>();
}

engine::Camera& Lens(GameObject& cam, float fov, float depth) {
    engine::Camera& c = EnsureComponent<engine::Camera>(cam);
    c.fieldOfView = fov;
    c.depth = depth;
    // Clears only the UI bit and leaves the rest of the mask as it was, so these cameras do not
    // draw the interface layer.
    c.cullingMask &= ~engine::Layers::MaskOf(engine::Layers::kUI);
    return c;
}

void LookFrom(GameObject& cam, const Vec3& from, const Vec3& at) {
    cam.transform().SetPosition(from);
    cam.transform().LookAt(at);
}

std::shared_ptr<engine::Material> Flat(const char* name, const Vec4& c) {
    auto m = std::make_shared<engine::Material>(name, engine::Shading::Unlit);
    m->SetColor(c);
    m->castsShadows = false;
    return m;
}

}  // namespace

engine::Transform& BuildStrengthBar(engine::World& w) {
    GameObject& bar = w.CreateGameObject(std::string(names::playfield::strengthBar));
    auto& back = bar.AddComponent<engine::MeshRenderer>();
    back.mesh = engine::shapes::Box(Vec3(2.1f, 0.04f, 0.34f));
    back.sharedMaterial = Flat("StrengthBarBack", Vec4(0.08f, 0.08f, 0.08f, 1.f));
    GameObject& fill = w.CreateGameObject(std::string(names::playfield::fill), &bar.transform());
    // The fill is 2 units long and starts at x = -1, so a full bar spans -1 to 1 and leaves 0.05
    // of the 2.1-unit back showing at each end. At scale 0.5 it stops at x = 0. The 0.03 lift puts
    // its top face above the back's.
    fill.transform().SetLocalPosition(Vec3(-1.f, 0.03f, 0.f));
    // the fill's mesh starts at its origin, so scaling x grows it from the bar's left end
    engine::MeshBuilder b;
    b.SetTransform(glm::translate(glm::mat4(1.f), glm::vec3(1.f, 0.f, 0.f)));
    AddBox(b, Vec3(2.f, 0.04f, 0.26f));
    auto& front = fill.AddComponent<engine::MeshRenderer>();
    front.mesh = b.Build("StrengthFill");
    front.sharedMaterial = Flat("StrengthBarFill", Vec4(1.f, 0.78f, 0.16f, 1.f));
    // Empty at the start. The zero is on all three axes, so showing a charge takes y and z as well
    // as x.
    fill.transform().SetLocalScale(Vec3(0.f));
    bar.SetActive(false);
    return fill.transform();
}

void SetUpMatchCameras(engine::World& w, CamerasManager& cams, GameObject* ballObj, BallController* ball) {
    (void)w;
    // Both close-ups start on; the rival's draws over the player's until it is switched off.
    cams.cameraTransition = 0.02f;  // a slow dolly over each close-up
    cams.scorerCamOffset = Vec3(0.f, 1.2f, 0.f);
    cams.forwardOffset = 4.5f;
    if (GameObject* c = cams.rivalCamera.get()) {
        Lens(*c, 38.f, 3.f);
        LookFrom(*c, Vec3(2.6f, 2.3f, -1.f), Vec3(6.f, 2.1f, 0.f));
    }
    if (GameObject* c = cams.playerCamera.get()) {
        Lens(*c, 38.f, 2.f);
        LookFrom(*c, Vec3(-2.6f, 2.3f, -1.f), Vec3(-6.f, 2.1f, 0.f));
    }
    // Only the lens is set here; this camera gets no start position, unlike the others.
    if (GameObject* c = cams.scorerCam.get()) Lens(*c, 45.f, 1.f);
    if (GameObject* c = cams.postCamera.get()) {
        Lens(*c, 50.f, 1.f);
        LookFrom(*c, Vec3(0.f, 5.5f, -14.f), Vec3(0.f, 1.5f, 0.f));
        // The pose above is just the start. The target is given by tag, so no player object has to
        // be passed in.
        auto& look = c->AddComponent<LookAt>();
        look.targetTag = names::tags::player;
        look.rotSpeed = 20.f;
    }
    if (GameObject* c = cams.mainCamera.get()) {
        Lens(*c, 50.f, 0.f);
        auto& follow = EnsureComponent<CameraMovement>(*c);
        // Both ball arguments may be null. They go in before GoalPosition is asked, so the start
        // is worked out from the finished set-up.
        follow.ball = ball;
        follow.target = ballObj ? &ballObj->transform() : nullptr;
        c->transform().SetPosition(follow.GoalPosition());
        c->transform().SetRotation(math::Euler(57.f, 0.f, 0.f));
        EnsureComponent<engine::AudioListener>(*c);
    }
}

}  // namespace game
