// The look headless: the figure's bones, anchors and children, its clips and states, worn pieces and
// their bone mapping, skin colours, the catalogue, icons and the gallery.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/RenderScene.h"
#include "game/content/BallLook.h"
#include "game/content/Footballer.h"
#include "game/content/FootballerClips.h"
#include "game/content/Gallery.h"
#include "game/content/LookAssets.h"
#include "game/content/LookCatalogue.h"
#include "game/content/LookPalette.h"
#include "game/content/PitchVisuals.h"
#include "game/content/PowerUpProps.h"
#include "game/content/UiSkin.h"

using namespace engine;
using namespace game;
namespace st = footballerstates;

namespace {

// The outfit shared by several tests. Three pieces (shirt, shorts, boots) end up under "Equipped"
// and the other two are worn on the head. Tests below count on that split, on the shirt hiding the
// base shirt and on the cap hiding the hair, so changing a piece here changes what they must
// expect.
Outfit Kit() {
    Outfit o;
    o.Wear(PieceLook::Shirt(ShirtCut::shortSleeves, ShirtPattern::stripes, palette::red, palette::white, 9));
    o.Wear(PieceLook::Shorts(ShortsStyle::regular, palette::navy, palette::white));
    o.Wear(PieceLook::Boots(BootStyle::classic, palette::black, palette::yellow, palette::red));
    o.Wear(PieceLook::Head(HeadStyle::cap, palette::red, palette::white));
    o.Wear(PieceLook::Face(FaceStyle::sunglasses, palette::gold, palette::black));
    return o;
}

// Steps whole frames at 60 a second, rounded to the nearest: 1.18 s gives int(70.8 + 0.5) = 71
// steps. Without the half, a product just under a whole number would lose a frame.
void StepFor(World& w, float seconds) {
    for (int i = 0; i < int(seconds * 60.f + 0.5f); ++i) w.Step(1.0 / 60.0);
}

}  // namespace

TEST(Footballer, HasEveryBoneAnchorAndChild) {
    World world;
    FootballerParams params;
    // A root off the ground makes the foot's height worth checking: the foot must be lowered by
    // the same 1.5 to stay at ground level.
    params.rootHeight = 1.5f;
    GameObject& f = BuildFootballer(world, Kit(), params);
    EXPECT_EQ(f.tag, "Player");
    Transform& root = f.transform();
    for (const char* child : {"Foot", "Equipped", "InGame Player"})
        EXPECT_NE(root.Find(child), nullptr) << child;
    Transform* foot = root.Find("Foot");
    ASSERT_NE(foot, nullptr);
    EXPECT_EQ(foot->gameObject().tag, "Player") << "the ball's holder is read by its tag";
    EXPECT_NEAR(foot->localPosition().y, -1.5f, 1e-5f) << "at ground level below a raised root";
    EXPECT_GT(foot->localPosition().z, 0.f) << "in front";
    EXPECT_NE(root.Find("InGame Player/body-less"), nullptr);
    Transform* figure = root.Find("InGame Player");
    for (const char* bone : figure::kBoneNames) EXPECT_NE(figure->FindDeep(bone), nullptr) << bone;
    Transform* head = figure->FindDeep("head");
    for (const char* anchor : {"HeadAnchor", "FaceAnchor", "FacePaintAnchor", "BeardAnchor"})
        EXPECT_NE(head->Find(anchor), nullptr) << anchor << " under the head bone";
    auto* fig = f.GetComponent<FootballerFigure>();
    ASSERT_NE(fig, nullptr);
    EXPECT_EQ(fig->headAnchor.get(), head->Find("HeadAnchor"));
    ASSERT_TRUE(fig->body);
    ASSERT_EQ(fig->body->bones.size(), std::size_t(figure::kBoneCount));
    // The body's bones must stand in the order of kBoneNames, not just be present: other code
    // indexes the list directly, as with figure::chest, and worn pieces are compared with it slot
    // by slot.
    for (std::size_t i = 0; i < fig->body->bones.size(); ++i) {
        ASSERT_TRUE(fig->body->bones[i]);
        EXPECT_EQ(fig->body->bones[i]->gameObject().name, figure::kBoneNames[i]);
    }
    EXPECT_NE(figure->gameObject().GetComponent<Animator>(), nullptr) << "the animator sits on a child";
    EXPECT_NE(figure->gameObject().GetComponent<Animation>(), nullptr);
}

// A copy has to refer to its own parts. If the references inside the template were copied as they
// stand, the new figure's body and shirt would follow the template's bones, which is what the
// IsChildOf checks would catch.
TEST(Footballer, TemplateCopiesAreLiveAndDressed) {
    World world;
    GameObject& t = BuildFootballerTemplate(world, Kit());
    EXPECT_TRUE(t.IsTemplate());
    // The template is the only footballer in the world at this point, so a null result means the
    // tag search passes over it.
    EXPECT_EQ(world.FindWithTag("Player"), nullptr) << "templates are never found";
    GameObject& copy = world.Instantiate(t, {.name = std::string("Rival")});
    auto* fig = copy.GetComponent<FootballerFigure>();
    ASSERT_NE(fig, nullptr);
    EXPECT_TRUE(fig->body->bones[0]->IsChildOf(copy.transform())) << "the copy's body follows its own bones";
    // Shirt, shorts and boots. The cap and sunglasses hang from the head's anchors and are not
    // counted here.
    EXPECT_EQ(copy.transform().Find("Equipped")->childCount(), 3);
    auto* shirt = copy.transform().Find("Equipped/Shirt")->gameObject().GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(shirt, nullptr);
    EXPECT_TRUE(shirt->bones[figure::chest]->IsChildOf(copy.transform()));
    EXPECT_FALSE(fig->baseShirt->activeSelf()) << "the worn shirt hides the base shirt";
    EXPECT_TRUE(fig->IsCovered(ObjectCategory::chest));
}

// One animator is taken through the states in a row, so the order matters: the running flag and
// the speed set in one step still hold in the next, and decide which state a finished clip goes
// back to.
TEST(FootballerClips, EveryStatePlaysAndTheOnceStatesLeaveByThemselves) {
    World world;
    GameObject& f = BuildFootballer(world, Kit());
    auto* fig = f.GetComponent<FootballerFigure>();
    Animator& a = *fig->animator;
    Transform* leg = f.transform().Find("InGame Player")->FindDeep("upperLeg.R");
    EXPECT_EQ(a.GetCurrentStateName(), st::kIdle);
    a.SetBool(st::kRunning, true);
    StepFor(world, 0.4f);
    EXPECT_EQ(a.GetCurrentStateName(), st::kRun);
    const Quat runA = leg->localRotation();
    // Half a cycle for speed 5 and height 2 moves the leg to another part of its swing. A whole
    // cycle would bring it back near the first angle and prove nothing.
    StepFor(world, RunCycleSeconds(5.f, 2.f) * 0.5f);
    EXPECT_GT(math::Angle(runA, leg->localRotation()), 20.f) << "the run swings the legs";

    // Play enters the state directly, without a trigger. The running flag is still set, which is
    // why the kick later returns to Run and not to Idle.
    a.Play(st::kKick);
    a.speed = 0.5f;  // charging: the wind-up holds
    // 71 frames at half speed move the clip on by about 0.59 s, so Kick is still current only if
    // its clip is longer than that.
    StepFor(world, 1.18f);
    EXPECT_EQ(a.GetCurrentStateName(), st::kKick) << "a full charge does not outlast the wind-up";
    a.speed = 1.5f;
    // Another 0.5 s at speed 1.5 adds 0.75 s of clip time, about 1.34 s in all, by which the clip
    // must have ended.
    StepFor(world, 0.5f);
    EXPECT_EQ(a.GetCurrentStateName(), st::kRun) << "Kick leaves by itself, back to running";

    a.SetTrigger(st::kSlideTrigger);
    StepFor(world, 0.2f);
    EXPECT_EQ(a.GetCurrentStateName(), st::kSlide);
    // Cleared while the slide is still playing, so that the slide has Idle to return to. The speed
    // is still 1.5 here.
    a.SetBool(st::kRunning, false);
    StepFor(world, 1.f);
    EXPECT_EQ(a.GetCurrentStateName(), st::kIdle);

    // Back to normal speed, so the flinch times below are plain seconds.
    a.speed = 1.f;
    a.SetTrigger(st::kFlinchTrigger);
    StepFor(world, 0.3f);
    EXPECT_EQ(a.GetCurrentStateName(), st::kFlinch);
    // The hips' own local height is read, because the clip poses the bones and the root need not
    // move.
    const float hipsDown = f.transform().Find("InGame Player")->FindDeep("hips")->localPosition().y;
    EXPECT_LT(hipsDown, 0.4f) << "knocked down";
    StepFor(world, 1.2f);
    EXPECT_EQ(a.GetCurrentStateName(), st::kIdle) << "gets up";

    // The animator goes off before the emote player goes on, so the two do not pose the same
    // figure at once.
    a.SetEnabled(false);
    fig->emote->SetEnabled(true);
    EXPECT_TRUE(fig->emote->Play(st::kEmote));
    StepFor(world, 0.2f);
    EXPECT_TRUE(fig->emote->IsPlaying(st::kEmote));
}

TEST(FootballerClips, ControllerHasTheParametersTheFootballersUse) {
    const auto c = FootballerAnimatorController();
    // A lookup gives an index, and zero is a valid one, hence "at least 0" and not "greater than
    // 0".
    EXPECT_GE(c->FindParameter(st::kRunning), 0);
    EXPECT_GE(c->FindParameter(st::kSlideTrigger), 0);
    EXPECT_GE(c->FindParameter(st::kFlinchTrigger), 0);
    for (const char* s : {st::kIdle, st::kRun, st::kKick, st::kSlide, st::kFlinch})
        EXPECT_GE(c->FindState(s), 0) << s;
    EXPECT_FALSE(FootballerClipSet().kick->isLooping);
    // The kick clip must be longer than 0.59 s: a clip of 0.6 s, for instance, lasts 1.2 s at half
    // speed, just over the 1.18 s of a full charge. A shorter clip would leave the state while the
    // player is still charging.
    EXPECT_GT(FootballerClipSet().kick->length * 2.f, 1.18f)
        << "at half speed the kick outlasts a full charge";
    // The run cycle keeps step with the ground: faster running, shorter cycle; taller, longer.
    EXPECT_LT(RunCycleSeconds(7.5f, 2.f), RunCycleSeconds(5.f, 2.f));
    EXPECT_GT(RunCycleSeconds(5.f, 2.4f), RunCycleSeconds(5.f, 2.f));
}

// Dresses one footballer in one piece at a time, through the styles of seven categories, and
// checks both the mesh and how it is attached. Body pieces must share the figure's bones; the
// others must lie close to the head.
TEST(WornPieces, EveryStyleBuildsAndBodyPiecesBindByName) {
    World world;
    GameObject& f = BuildFootballer(world, Outfit{});
    auto* fig = f.GetComponent<FootballerFigure>();
    struct Kind {
        ObjectCategory category;
        int styles;
    };
    // The counts for chest, legs and foot are plain numbers and have to be raised by hand when a
    // style is added. The other four are taken from the last enumerator, so a style appended after
    // it needs a change here too.
    const Kind kinds[] = {{ObjectCategory::chest, 5},
                          {ObjectCategory::legs, 3},
                          {ObjectCategory::foot, 3},
                          {ObjectCategory::head, int(HeadStyle::chefHat) + 1},
                          {ObjectCategory::face, int(FaceStyle::glasses3d) + 1},
                          {ObjectCategory::facePaint, int(FacePaintStyle::halfFace) + 1},
                          {ObjectCategory::beard, int(BeardStyle::chinStrap) + 1}};
    for (const Kind& k : kinds)
        for (int s = 0; s < k.styles; ++s) {
            SCOPED_TRACE(std::string(ToName(k.category)) + " style " + std::to_string(s));
            // Only the category and the style are set, so each style must also build with the
            // default colours and pattern.
            PieceLook look;
            look.category = k.category;
            look.style = s;
            Outfit o;
            o.Wear(look);
            // A new capture for each style, so an error is counted against the style that caused
            // it.
            LogCapture log;
            ASSERT_TRUE(DressFootballer(f, o));
            EXPECT_EQ(log.ErrorCount(), 0);
            const PieceVisual v = PieceVisualFor(look);
            ASSERT_TRUE(v.mesh);
            EXPECT_GT(v.mesh->TriangleCount(), 10u);
            const Bounds& b = v.mesh->bounds();
            if (IsBodyPiece(k.category)) {
                EXPECT_TRUE(v.mesh->IsSkinned());
                // The world is not stepped between styles, so pieces taken off earlier are still
                // children until the end of the frame. The newest one is the last child.
                Transform* piece = f.transform()
                                       .Find("Equipped")
                                       ->GetChild(f.transform().Find("Equipped")->childCount() - 1);
                auto* r = piece->gameObject().GetComponent<SkinnedMeshRenderer>();
                ASSERT_NE(r, nullptr);
                // Compared by address: the piece has to use the very transforms that move the
                // body, in the same slots.
                for (std::size_t i = 0; i < r->bones.size(); ++i)
                    EXPECT_EQ(r->bones[i].get(), fig->body->bones[i].get());
                EXPECT_TRUE(fig->IsCovered(k.category));
            } else {
                // Around the head's centre, not far from it.
                EXPECT_LT(glm::length(b.Center()), 0.5f);
                EXPECT_LT(glm::length(b.Extents()), 0.8f);
            }
        }
}

// Mapping stops at the first name it cannot find. The names after it do exist on the body, yet
// their slots stay empty too, so a piece with one wrong bone name is bound only as far as that
// name.
TEST(WornPieces, AMissingBoneIsReportedAndTheBonesBeforeItMap) {
    World world;
    GameObject& f = BuildFootballer(world, Outfit{});
    auto* fig = f.GetComponent<FootballerFigure>();
    GameObject& piece = BuildPiece(
        world, PieceLook::Shirt(ShirtCut::polo, ShirtPattern::plain, palette::red, palette::red), "Shirt");
    auto* r = piece.GetComponent<SkinnedMeshRenderer>();
    std::vector<std::string> names = figure::BoneNameList();
    // Slot 3 gets a name the body lacks, so slots 0, 1 and 2 map and everything from 3 on stays
    // empty.
    names[3] = "tail";
    LogCapture log;
    EXPECT_FALSE(MapBonesByName(*r, names, *fig->body));
    EXPECT_TRUE(log.Contains("Unable to map bone \"tail\" to target skeleton."));
    // The list keeps its full length in spite of the miss, since the mesh refers to bones by their
    // slot.
    ASSERT_EQ(r->bones.size(), names.size());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(r->bones[i].get(), fig->body->bones[i].get());
    for (std::size_t i = 3; i < names.size(); ++i) EXPECT_FALSE(r->bones[i]) << "left empty after the miss";
    std::vector<glm::mat4> skin;
    r->ComputeBoneMatrices(skin);  // empty entries stay in the bind pose
    EXPECT_EQ(skin.size(), names.size());
}

// An outfit is the whole of what is worn, not a change to it: dressing in a headband alone also
// takes the shirt off and brings the base shirt back. Code that wants to keep the other pieces
// must pass them again.
TEST(WornPieces, DressingReplacesAndUndressingShowsTheBaseParts) {
    World world;
    GameObject& f = BuildFootballer(world, Kit());
    auto* fig = f.GetComponent<FootballerFigure>();
    EXPECT_FALSE(fig->baseHair->activeSelf()) << "a cap covers the hair";
    Outfit band;
    band.Wear(PieceLook::Head(HeadStyle::headband, palette::white, palette::red));
    DressFootballer(f, band);
    EXPECT_EQ(fig->headAnchor->childCount() - 0, 2) << "the old cap is destroyed at the end of the frame";
    // One step ends the frame and lets the pending destruction happen. Before it, children counted
    // under an anchor include the pieces just taken off.
    world.Step(1.0 / 60.0);
    EXPECT_EQ(fig->headAnchor->childCount(), 1);
    EXPECT_TRUE(fig->baseHair->activeSelf()) << "a headband sits over the hair";
    EXPECT_TRUE(fig->baseShirt->activeSelf()) << "no shirt worn: the base shirt shows";
    Outfit gold;
    gold.Wear(PieceLook::Skin(BodySkinStyle::gold));
    DressFootballer(f, gold);
    // The address is compared, so the material must be the shared one and not an equal copy.
    EXPECT_EQ(fig->body->sharedMaterial, BodySkinMaterial(BodySkinStyle::gold));
    // An empty outfit also undoes a body skin: the figure goes back to the shared player material.
    DressFootballer(f, Outfit{});
    EXPECT_EQ(fig->body->sharedMaterial, LookAssets::Shared().Material(looknames::kPlayerSkin));
    LogCapture log;
    // A bare object without a FootballerFigure. Dressing it must fail with a log line.
    GameObject& notFootballer = world.CreateGameObject("Cone");
    EXPECT_FALSE(DressFootballer(notFootballer, Kit()));
    EXPECT_TRUE(log.Contains("not a footballer"));
}

TEST(SkinColors, RgbaAndSharedMaterials) {
    struct Case {
        SkinColors c;
        Color32 rgba;
        const char* id;
    };
    const Case cases[] = {{SkinColors::lightSkin, {212, 204, 191, 255}, "light"},
                          {SkinColors::brownSkin, {150, 113, 93, 255}, "brown"},
                          {SkinColors::darkSkin, {90, 64, 32, 255}, "dark"}};
    for (const Case& k : cases) {
        // Three ways to reach a colour must agree: its bytes, its id and its float value turned
        // back into bytes.
        EXPECT_EQ(SkinColorRgba(k.c), k.rgba) << k.id;
        EXPECT_EQ(SkinColorById(k.id), k.c);
        EXPECT_EQ(ToColor32(SkinColorValue(k.c)), k.rgba);
    }
    // An unknown id falls back to the light skin.
    EXPECT_EQ(SkinColorById("green"), SkinColors::lightSkin);
    // The figures share the skin materials; a private colour leaves the shared one alone.
    World world;
    auto shared = LookAssets::Shared().Material(looknames::kPlayerSkin);
    // Kept so that the colour can be put back at the end: the material belongs to the process-wide
    // assets, not to this world.
    const Vec4 before = shared->GetColor("_Color");
    Outfit o;
    o.skinColor = SkinColors::darkSkin;
    // The first figure has the default skin and uses the shared material. The second has a dark
    // skin and must get a material of its own, or colouring it would darken the first as well.
    GameObject& a = BuildFootballer(world, Outfit{});
    GameObject& b = BuildFootballer(world, o);
    EXPECT_EQ(a.GetComponent<FootballerFigure>()->body->sharedMaterial, shared);
    EXPECT_EQ(ToColor32(b.GetComponent<FootballerFigure>()->body->sharedMaterial->GetColor("_Color")),
              SkinColorRgba(SkinColors::darkSkin));
    EXPECT_EQ(shared->GetColor("_Color"), before);
    // Changing the shared material shows at once on the figure already built, without dressing it
    // again.
    shared->SetColor("_Color", SkinColorValue(SkinColors::brownSkin));
    EXPECT_EQ(ToColor32(a.GetComponent<FootballerFigure>()->body->sharedMaterial->GetColor("_Color")),
              SkinColorRgba(SkinColors::brownSkin));
    // Without this, later tests in the same process would get brown players by default.
    shared->SetColor("_Color", before);
}

TEST(LookCatalogue, IdsAreUniqueSafeAndCoverWhatTheGameNeeds) {
    std::set<std::string> ids;
    for (const ItemLook& i : LookCatalogue()) {
        // Inserting into the set reports false for an id already there, so a repeated id fails by
        // name.
        EXPECT_TRUE(ids.insert(i.id).second) << i.id;
        // The objects file's loader refuses an id with a slash, a star or a character outside
        // ASCII, so a look under such an id could not be matched by an object.
        EXPECT_EQ(i.id.find('/'), std::string::npos);
        EXPECT_EQ(i.id.find('*'), std::string::npos);
        for (char c : i.id) EXPECT_LT(static_cast<unsigned char>(c), 128);
    }
    for (const char* needed : {"light", "brown", "dark", "short-white"})
        EXPECT_TRUE(ids.count(needed)) << needed;
    std::set<ObjectCategory> categories;
    for (const ItemLook& i : LookCatalogue()) categories.insert(i.category);
    // wheelSpin is not in the list: this test asks for no look in that category.
    for (ObjectCategory c :
         {ObjectCategory::head, ObjectCategory::face, ObjectCategory::chest, ObjectCategory::legs,
          ObjectCategory::foot, ObjectCategory::background, ObjectCategory::ball, ObjectCategory::skinColor,
          ObjectCategory::skin, ObjectCategory::facePaint, ObjectCategory::beard})
        EXPECT_TRUE(categories.count(c)) << ToName(c);
    LogCapture log;
    // One id for each outcome: "cap-red" becomes a worn piece, "nope" is logged and passed over,
    // and "dark" sets the skin colour without adding a piece. That is why one piece is left from
    // three ids.
    const Outfit o = OutfitFromIds(std::vector<std::string>{"cap-red", "nope", "dark"});
    EXPECT_EQ(o.pieces.size(), 1u);
    EXPECT_EQ(o.skinColor, SkinColors::darkSkin);
    EXPECT_TRUE(log.Contains("nope"));
}

TEST(LookIcons, EveryItemAndInterfaceIconHasAPictureWithATransparentEdge) {
    for (const ItemLook& i : LookCatalogue()) {
        SCOPED_TRACE(i.id);
        const Bitmap& img = ItemIcon(i, 48);
        ASSERT_EQ(img.width, 48);
        int opaque = 0;
        // The comparison adds 1 for a pixel that is nearly solid and 0 otherwise. More than 230 of
        // the 2304 pixels must count.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) opaque += img.At(x, y).a > 200;
        EXPECT_GT(opaque, 48 * 48 / 10) << "the item fills a good part of its icon";
        // A background may fill its corner, so it is spared the check for a clear one.
        if (i.category != ObjectCategory::background) {
            EXPECT_EQ(img.At(0, 0).a, 0);
        }
        EXPECT_EQ(&ItemIcon(i, 48), &img) << "cached";
    }
    // Runs up to kCount, so an icon added before it is checked without a change here.
    for (int k = 0; k < int(UiIcon::kCount); ++k) {
        const Bitmap& img = UiIconImage(UiIcon(k), 64);
        int opaque = 0;
        for (std::uint8_t a : img.rgba) opaque += a > 200;
        EXPECT_GT(opaque, 64 * 64 / 12) << ToName(UiIcon(k));
        EXPECT_EQ(img.At(0, 0).a, 0) << ToName(UiIcon(k));
    }
    const UiNineSlice panel = UiPanel(UiPanelStyle::buttonGreen);
    ASSERT_TRUE(panel.texture);
    EXPECT_EQ(panel.texture->width(), 64);
    // The left and right borders together must leave some of the 64 texels between them for the
    // part that stretches. Borders of 20 leave 24; borders of 32 would leave none.
    EXPECT_LT(panel.borderTexels * 2.f, 64.f);
}

TEST(Gallery, BuildsHeadlessWithTwelveOutfitsAtLeast) {
    World world;
    RegisterGalleryScene(world);
    // Starts before the scene is loaded, so errors from building it count as well as those from
    // stepping and drawing.
    LogCapture log;
    world.LoadSceneNow("Gallery");
    StepFor(world, 0.5f);
    // Counts draw calls without a display, which is enough to show that the scene reaches the
    // renderer.
    NullRenderer renderer;
    RenderScene::For(world).Render(renderer);
    EXPECT_EQ(log.ErrorCount(), 0);
    std::set<std::string> looks;
    int footballers = 0;
    for (FootballerFigure* f : world.FindObjectsOfType<FootballerFigure>()) {
        ++footballers;
        // The key joins the mesh names of the pieces on the body, head and face with the body
        // material's name and red value. Two figures in the same pieces still differ by skin:
        // light has a red of 212, brown 150 and dark 90. Beards and face paint hang from other
        // anchors and do not make a look different here.
        std::string key;
        for (Transform* holder : {f->equipped.get(), f->headAnchor.get(), f->faceAnchor.get()})
            for (Transform* c : holder->Children())
                key += c->gameObject().GetComponent<MeshRenderer>()->mesh->name;
        key += f->body->sharedMaterial->name + std::to_string(ToColor32(f->body->sharedMaterial->color()).r);
        looks.insert(key);
    }
    EXPECT_GE(footballers, 12);
    EXPECT_GE(looks.size(), 12u) << "every footballer in another outfit";
    EXPECT_GT(renderer.stats().drawCalls, 100);
}

TEST(PitchAndProps, BuildVisualsOnly) {
    World world;
    PitchParams p;
    GameObject& root = BuildPitchVisuals(world, nullptr, p);
    EXPECT_NE(root.transform().FindDeep("Crowd"), nullptr);
    EXPECT_NE(root.transform().FindDeep("LeftGoalVisual"), nullptr);
    const auto* crowd = root.transform().FindDeep("Crowd")->gameObject().GetComponent<MeshRenderer>();
    EXPECT_GT(crowd->mesh->vertices.size(), 50000u) << "a full stadium";
    // The stadium stays outside the pitch: nothing of the stands inside the boards.
    const Bounds& stands =
        root.transform().FindDeep("Stands")->gameObject().GetComponent<MeshRenderer>()->mesh->bounds();
    EXPECT_GT(stands.max.x, p.halfLength + 2.f);
    GameObject& ice = BuildIceBlockTemplate(world);
    ASSERT_NE(ice.transform().Find("SmokeEffect"), nullptr);
    // The smoke is tried on a live copy, as a world would use it, not on the template.
    GameObject& live = world.Instantiate(ice);
    auto* smoke = live.transform().Find("SmokeEffect")->gameObject().GetComponent<ParticleSystem>();
    ASSERT_NE(smoke, nullptr);
    // Stopped first, so the new duration is set on a system at rest and Play starts it afresh.
    smoke->Stop();
    smoke->SetDuration(-3.f);  // clamped, never stuck
    smoke->Play();
    // 18 frames are enough for a system with a clamped duration to end by itself.
    StepFor(world, 0.3f);
    EXPECT_FALSE(smoke->isPlaying());
    EXPECT_NE(BuildBlockingWallTemplate(world).GetComponent<MeshRenderer>(), nullptr);
}

TEST(BallLooks, EveryBallIsARoundMeshAndTheTrailFollows) {
    std::set<int> styles;
    for (const ItemLook& item : LookCatalogue()) {
        if (item.category != ObjectCategory::ball) continue;
        // Gathers the styles met in the catalogue. A style that no item uses leaves the set
        // smaller than the last enumerator plus one, checked after the loop.
        styles.insert(int(item.ball.style));
        auto m = BallMesh(item.ball, 0.35f);
        // Extents are half sizes, so along x they equal the radius, within a centimetre's worth
        // for a mesh made of flat faces.
        EXPECT_NEAR(m->bounds().Extents().x, 0.35f, 0.01f);
        std::set<std::uint32_t> colours;
        // Packs red, green and blue into one number to compare colours: (255, 0, 128) becomes
        // 0xFF0080. Alpha is left out, so two vertices that differ in alpha alone count as one
        // colour.
        for (const Vertex& v : m->vertices)
            colours.insert(std::uint32_t(v.color.r) << 16 | std::uint32_t(v.color.g) << 8 | v.color.b);
        EXPECT_GE(colours.size(), 2u) << item.id << " has a pattern";
    }
    EXPECT_EQ(styles.size(), std::size_t(BallStyle::tennis) + 1) << "every style is on sale";
    EXPECT_EQ(BallTrailMaterial()->blend, engine::BlendMode::Additive);
}

TEST(LookWarmUp, AWorkerMakesWhatTheBuildersUseWhileTheMainThreadBuilds) {
    LookAssets& assets = LookAssets::Shared();
    // Empties the caches that earlier tests filled. Otherwise the counts below would say nothing
    // about what the warm-up itself makes.
    assets.Reset();
    Outfit warmed = Kit();
    warmed.Wear(PieceLook::Beard(BeardStyle::full, palette::hairBlack));
    // The worker reads the outfit by reference, so it must not be changed or go out of scope
    // before the join.
    std::thread worker([&] {
        WarmUpPitchLook();
        WarmUpFootballerLook(warmed);
    });
    {
        // The main thread builds meanwhile, from the same caches.
        World w;
        // Plain figures are enough to make both threads ask the same caches for assets at the same
        // time.
        for (int i = 0; i < 3; ++i) BuildFootballer(w, Outfit{});
    }
    // The counts are read after the join, when the worker has finished adding to the caches.
    worker.join();
    const std::size_t meshes = assets.MeshCount(), textures = assets.TextureCount();
    World w;
    // Builds the same pitch and outfit that were warmed up. A mesh or texture the warm-up forgot
    // would be made here and raise its count by one.
    BuildPitchVisuals(w, nullptr);
    BuildFootballer(w, warmed);
    EXPECT_EQ(assets.MeshCount(), meshes) << "the builders found every mesh made";
    EXPECT_EQ(assets.TextureCount(), textures);
}
