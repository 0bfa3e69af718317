/*
 * Checks the path from game objects in a world to the frame that a renderer would draw, without
 * opening a window. The fixture supplies a camera and a light, tests add mesh renderers, and
 * Collect turns the current state into items, cameras and environment that are read through
 * frame(). That result is a snapshot, so a later change to the world needs another Collect before
 * it shows. Camera conversions, bone binding and the light's choice of shadow map size are tested
 * as well.
 */
#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderScene.h"

using namespace engine;

namespace {

// The world owns the objects and components, so the camera pointer and the references returned by
// AddBox are good just as long as their objects exist.
class RenderSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        box = shapes::Box();
        shared = library.GetOrCreate("playerSkinMat");
        GameObject& cam = world.CreateGameObject("Main Camera");
        cam.transform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
        GameObject& sun = world.CreateGameObject("Sun");
        sun.transform().SetEulerAngles({50, 30, 0});
        sun.AddComponent<Light>();
    }
    // The boxes share one mesh and one material, so a test can tell a shared change from a private
    // one.
    MeshRenderer& AddBox(const char* name, Vec3 at, int layer = 0) {
        GameObject& o = world.CreateGameObject(name);
        o.layer = layer;
        o.transform().SetPosition(at);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = box;
        r.sharedMaterial = shared;
        return r;
    }
    World world;
    MaterialLibrary library;
    std::shared_ptr<Mesh> box;
    std::shared_ptr<Material> shared;
    Camera* camera = nullptr;
};

TEST_F(RenderSceneTest, CollectsWhatIsEnabledAndActive) {
    MeshRenderer& a = AddBox("A", {1, 2, 3});
    MeshRenderer& b = AddBox("B", {0, 0, 0}, 5);
    MeshRenderer& c = AddBox("C", {0, 0, 0});
    RenderScene& scene = RenderScene::For(world);
    scene.Collect({800, 600});
    // The lines below index into the list, so a wrong count has to stop the test here. They also
    // rely on items coming in the order in which the boxes were created.
    ASSERT_EQ(scene.frame().items().size(), 3u);
    // Column 3 of a glm matrix holds the translation.
    EXPECT_EQ(Vec3(scene.frame().items()[0].world[3]), Vec3(1, 2, 3));
    EXPECT_EQ(scene.frame().items()[1].layer, 5u);
    ASSERT_EQ(scene.frame().cameras().size(), 1u);
    EXPECT_EQ(scene.frame().cameras()[0].position, Vec3(0, 0, -10));
    EXPECT_TRUE(scene.frame().environment.light.castsShadows);
    EXPECT_NEAR(
        glm::length(scene.frame().environment.light.direction - world.Find("Sun")->transform().forward()),
        0.f, 1e-6f);

    // Three ways to leave the picture: the component is disabled, its object is inactive, or the
    // object is destroyed. The step lets the destruction take effect; after it, c must not be
    // touched.
    a.SetEnabled(false);
    b.gameObject().SetActive(false);
    world.Destroy(c.gameObject());
    world.Step(1.0 / 60.0);
    scene.Collect({800, 600});
    EXPECT_TRUE(scene.frame().items().empty());
    a.SetEnabled(true);
    b.gameObject().SetActive(true);
    scene.Collect({800, 600});
    // The first two come back once enabled again, and the destroyed one stays gone.
    EXPECT_EQ(scene.frame().items().size(), 2u);
}

TEST_F(RenderSceneTest, SharedMaterialsFollowChangesPrivateCopiesDoNot) {
    MeshRenderer& a = AddBox("A", {0, 0, 0});
    MeshRenderer& b = AddBox("B", {0, 0, 0});
    // Asking for the same name returns the same material, so the change reaches the boxes that
    // already use it.
    library.GetOrCreate("playerSkinMat")->SetColor("_Color", {0.2f, 0.1f, 0.f, 1.f});
    EXPECT_EQ(a.sharedMaterial->GetColor("_Color"), Vec4(0.2f, 0.1f, 0.f, 1.f));
    // The call to material() gives b its own copy and points its sharedMaterial at it. The colour
    // therefore changes for b alone, and the library's material keeps its value.
    b.material().SetColor("_Color", {0, 0, 1, 1});
    EXPECT_TRUE(b.HasPrivateMaterial());
    EXPECT_NE(b.sharedMaterial, shared);
    EXPECT_EQ(shared->GetColor("_Color"), Vec4(0.2f, 0.1f, 0.f, 1.f));
    RenderScene& scene = RenderScene::For(world);
    scene.Collect({800, 600});
    EXPECT_EQ(scene.frame().items()[0].material, shared.get());
    EXPECT_EQ(scene.frame().items()[1].material->color(), Vec4(0, 0, 1, 1));
    // The library outlives the world: a new scene sees the colour set in the old one.
    { World next; }
    EXPECT_EQ(library.Find("playerSkinMat")->color(), Vec4(0.2f, 0.1f, 0.f, 1.f));
}

TEST_F(RenderSceneTest, CameraConventionsFollowItsTransform) {
    // WorldToScreenPoint takes no screen size, so the size has to come from a Collect first. At
    // 800 by 600 the middle is (400, 300).
    RenderScene::For(world).Collect({800, 600});
    const Vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 400.f, 1e-3f);
    EXPECT_NEAR(centre.y, 300.f, 1e-3f);
    // The z of a screen point is the distance in front of the camera: from z = -10 to the origin
    // is 10. In the other direction, a depth of 4 leads to z = -6.
    EXPECT_NEAR(centre.z, 10.f, 1e-4f);
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0}).x, 400.f);
    const Vec3 back = camera->ScreenToWorldPoint({400, 300, 4});
    EXPECT_NEAR(glm::length(back - Vec3(0, 0, -6)), 0.f, 1e-3f);
    // Turned to look along +x, world +z is now on its left.
    camera->transform().SetEulerAngles({0, 90, 0});
    // There is no Collect after the move, so the conversion must read the transform as it is now.
    camera->transform().SetPosition({-10, 0, 0});
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, 1}).x, 400.f);
    camera->fieldOfView = 100.f;
    EXPECT_EQ(camera->Describe().projection.fieldOfView, 100.f);
}

TEST_F(RenderSceneTest, SkinnedPieceBindsBonesByNameAndSurvivesAMissingOne) {
    GameObject& root = world.CreateGameObject("Skeleton");
    GameObject& hips = world.CreateGameObject("Hips", &root.transform());
    GameObject& chest = world.CreateGameObject("Chest", &hips.transform());
    chest.transform().SetLocalPosition({0, 1, 0});
    GameObject& shirtObject = world.CreateGameObject("Shirt");
    auto& shirt = shirtObject.AddComponent<SkinnedMeshRenderer>();
    shirt.mesh = box;
    shirt.sharedMaterial = shared;
    // Skinning data needs one entry per vertex, hence the size taken from the vertex array.
    box->skin.assign(box->vertices.size(), BoneWeights{});
    LogCapture log;
    // Returns how many names were found. The missing one still keeps its slot, so the bone numbers
    // stored in the vertices go on matching the matrix list.
    EXPECT_EQ(shirt.BindBones(root.transform(), {"Hips", "Chest", "Tail"}), 2);
    EXPECT_TRUE(log.Contains("Tail"));
    EXPECT_TRUE(log.Contains("Shirt"));
    // A bind pose undoes the bone's position at binding. The chest was at y = 1, so its pose moves
    // by -1; with the bone now at y = 3, the product moves by 3 - 1 = 2.
    shirt.bindPoses = {glm::mat4(1.f), glm::translate(glm::mat4(1.f), {0, -1, 0}), glm::mat4(1.f)};
    chest.transform().SetLocalPosition({0, 3, 0});
    std::vector<glm::mat4> m;
    shirt.ComputeBoneMatrices(m);
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(Vec3(m[1][3]), Vec3(0, 2, 0)) << "chest moved 2 up from where it was bound";
    // A slot without a bone gets the identity matrix, so vertices tied to it stay where the mesh
    // has them.
    EXPECT_EQ(m[2], glm::mat4(1.f));
    world.Destroy(hips);  // bones gone: the references read null, drawing stays safe
    world.Step(1.0 / 60.0);
    shirt.ComputeBoneMatrices(m);
    EXPECT_EQ(m[0], glm::mat4(1.f));
    RenderScene& scene = RenderScene::For(world);
    scene.Collect({800, 600});
    ASSERT_EQ(scene.frame().items().size(), 1u);
    // The count stays at 3 even though no bone is left, since the vertices may still refer to
    // those slots.
    EXPECT_EQ(scene.frame().items()[0].boneCount, 3u);
}

// The box is twice the shadow distance wide. A distance of 9 gives 18 * 64 = 1152 texels, nearest
// to 1024, and 12 gives 1536, which goes up to 2048. A distance of 2 would need 256 and is raised
// to 512; 24 would need 3072 and is cut to 2048. A set size of 700 is kept, though it is no power
// of two.
TEST(LightShadowMap, SizeFollowsTheShadowedBoxUnlessSet) {
    struct Case {
        float distance;
        int resolution;
        int expected;
    };
    // About 64 texels a unit, to the nearest power of two, between 512 and 2048; a set size wins.
    for (const Case c : {Case{2.f, 0, 512}, Case{6.f, 0, 1024}, Case{9.f, 0, 1024}, Case{12.f, 0, 2048},
                         Case{24.f, 0, 2048}, Case{24.f, 700, 700}}) {
        // The light belongs to no object here, so Apply has to work without a transform.
        Light light;
        light.shadowDistance = c.distance;
        light.shadowResolution = c.resolution;
        DirectionalLight out;
        light.Apply(out);
        EXPECT_EQ(out.shadowMapSize, c.expected) << c.distance << " " << c.resolution;
    }
}

}  // namespace
