/*
 * Builds footballers in code and changes their clothes. Build creates the object tree, the bones,
 * the skinned body, the base kit, the head anchors and the animation parts, then hands over to
 * ApplyOutfit, which sets the skin and calls PutOn for each piece. DressFootballer takes the same
 * route on a finished figure after emptying its holders. FootballerFigure links the two: Build
 * fills in its references, PutOn reads them, and its counts decide whether a base part shows.
 * Meshes and materials come by name from the shared LookAssets, so the warm-up and later builds
 * ask for the same ones.
 */
#include "game/content/Footballer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StartupProfile.h"
#include "engine/core/Transform.h"
#include "game/content/FootballerClips.h"
#include "game/content/LookAssets.h"
#include "game/content/LookMath.h"
#include "game/content/LookPalette.h"
#include "game/content/LookShapes.h"

namespace game {

using engine::GameObject;
using engine::MeshBuilder;
using engine::Transform;
using engine::Vec3;
using engine::Vec4;
namespace fig = figure;

// [SECTION] figure component

namespace {
// A category value of 12 or more falls back to slot 0, which keeps the index inside the 12-entry
// count array.
std::size_t Slot(ObjectCategory c) { return std::size_t(c) < 12 ? std::size_t(c) : 0; }
}  // namespace

// Counting rather than a flag lets two pieces of one category overlap during a change: cover,
// cover, uncover runs 1, 2, 1 and the base part stays hidden. The floor at 0 means an uncover
// without a matching cover can't make a later cover come out as 0.
void FootballerFigure::Cover(ObjectCategory category, bool covered) {
    int& n = coverCount.n[Slot(category)];
    n = std::max(0, n + (covered ? 1 : -1));
    Refresh(category);
}

bool FootballerFigure::IsCovered(ObjectCategory category) const { return coverCount.n[Slot(category)] > 0; }

// Brings the base part in line with its count. Four categories have a base part; the others return
// early, though their counts are still kept.
void FootballerFigure::Refresh(ObjectCategory category) {
    GameObject* base = nullptr;
    switch (category) {
        case ObjectCategory::chest:
            base = baseShirt.get();
            break;
        case ObjectCategory::legs:
            base = baseShorts.get();
            break;
        case ObjectCategory::foot:
            base = baseBoots.get();
            break;
        case ObjectCategory::head:
            base = baseHair.get();
            break;
        default:
            return;
    }
    if (base != nullptr) base->SetActive(!IsCovered(category));
}

// Goes back to whatever skinMaterial holds now. After ApplyOutfit has tinted the figure that is
// its own coloured copy, not the shared material.
void FootballerFigure::ResetBodyMaterial() {
    if (body && skinMaterial) body->SetMaterial(skinMaterial);
}

// [SECTION] skeleton and meshes

std::shared_ptr<const engine::Skeleton> FootballerSkeleton() {
    // Made on the first call and kept for the whole run; C++ lets just one thread initialise a
    // local static.
    static const std::shared_ptr<const engine::Skeleton> skeleton = [] {
        auto s = std::make_shared<engine::Skeleton>();
        for (int i = 0; i < fig::kBoneCount; ++i) {
            const int parent = fig::kBoneParents[std::size_t(i)];
            engine::BonePose pose;
            // Bone poses are relative to the parent, while the table holds model-space positions.
            // The spine gets 0.91 - 0.80 = 0.11 up from the hips; the hips have no parent and keep
            // 0.80.
            pose.position = fig::kBoneModel[std::size_t(i)] -
                            (parent >= 0 ? fig::kBoneModel[std::size_t(parent)] : Vec3(0));
            s->AddBone(fig::kBoneNames[std::size_t(i)], parent, pose);
        }
        return s;
    }();
    return skeleton;
}

namespace {

// Spans two joints with the round ends centred on them, so the length is the distance plus two
// radii: an upper arm is 1.22 - 0.99 + 2 × 0.058 = 0.346. The capsule is moved but never turned,
// so both points must lie along its own axis; the limb joints do, as they share x and z.
void Capsule(MeshBuilder& b, const Vec3& top, const Vec3& bottom, float r) {
    const float h = glm::length(top - bottom) + 2.f * r;
    b.SetTransform(Trs((top + bottom) * 0.5f));
    AddCapsule(b, r, h, 14, 4);
    b.ResetTransform();
}

// Models the body in model space at the standard height and ties each part to bones as it is
// added. The head, neck, hands, feet and limb segments each follow a single bone; the torso alone
// blends between bones.
std::shared_ptr<engine::Mesh> BodyMesh() {
    SkinnedBuilder sk;
    const auto& P = fig::kBoneModel;
    auto add = [&](MeshBuilder& b, int bone) {
        auto m = b.Build("part");
        sk.Add(*m, bone);
    };
    {
        MeshBuilder b;
        // A unit sphere scaled by the head radii gives the ellipsoid that head pieces are modelled
        // around, so changing it here alone would leave them ill-fitting. The two smaller side
        // shapes sit at x = ±0.245, just inside the 0.25 radius, so they are partly sunk into the
        // head.
        b.SetTransform(Trs(fig::kHeadCentre, {}, fig::kHeadRadii));
        AddSphere(b, 1.f, 28, 18);
        for (float sx : {-1.f, 1.f}) {
            b.SetTransform(
                Trs(fig::kHeadCentre + Vec3(sx * 0.245f, -0.01f, -0.01f), {}, {0.035f, 0.06f, 0.045f}));
            AddSphere(b, 1.f, 10, 8);
        }
        b.SetTransform(Trs(fig::kHeadCentre + Vec3(0, -0.035f, 0.232f), {}, {0.038f, 0.032f, 0.032f}));
        AddSphere(b, 1.f, 10, 8);
        add(b, fig::head);
    }
    {
        MeshBuilder b;
        b.SetTransform(Trs({0, 1.33f, 0}));
        AddCylinder(b, 0.068f, 0.16f, 14);
        add(b, fig::neck);
    }
    {
        MeshBuilder b;
        const LoftRing rings[] = {{1.30f, 0.075f, 0.07f, 0.f},  {1.26f, 0.165f, 0.105f, 0.f},
                                  {1.19f, 0.205f, 0.135f, 0.f}, {1.08f, 0.195f, 0.13f, 0.f},
                                  {0.96f, 0.17f, 0.12f, 0.f},   {0.86f, 0.172f, 0.122f, 0.f},
                                  {0.74f, 0.17f, 0.12f, 0.f}};
        AddLoft(b, rings, 22, true, true);
        auto m = b.Build("torso");
        // Shares torso vertices between bones by height so that the waist bends smoothly. The
        // tests run from the top down, so each needs only its lower limit. The rings at 1.30, 1.26
        // and 1.19 follow the chest, 1.08 is shared by spine and chest, 0.96 and 0.86 by hips and
        // spine, and 0.74 follows the hips.
        sk.Add(*m, [](const Vec3& p) {
            if (p.y >= 1.12f) return OneBone(fig::chest);
            if (p.y >= 0.98f) return TwoBones(fig::spine, fig::chest, Smooth(0.98f, 1.12f, p.y));
            if (p.y >= 0.84f) return TwoBones(fig::hips, fig::spine, Smooth(0.84f, 0.98f, p.y));
            return OneBone(fig::hips);
        });
    }
    for (int side = 0; side < 2; ++side) {
        // The lower joints are found by adding 1 and 2, which depends on the Bone enum listing
        // each limb from the body outwards without gaps.
        const int ua = side == 0 ? fig::upperArmL : fig::upperArmR, la = ua + 1, hand = ua + 2;
        const int ul = side == 0 ? fig::upperLegL : fig::upperLegR, ll = ul + 1, foot = ul + 2;
        MeshBuilder b;
        b.SetTransform(Trs(P[std::size_t(ua)], {}, Vec3(0.07f)));
        AddSphere(b, 1.f, 12, 8);
        b.ResetTransform();
        Capsule(b, P[std::size_t(ua)], P[std::size_t(la)], fig::kUpperArmRadius);
        add(b, ua);
        // The forearm stops 0.02 above the hand joint. Its rounded end then reaches down to 0.80 -
        // 0.052 = 0.748, inside the hand shape, which spans about 0.667 to 0.803, so no gap shows
        // at the wrist.
        Capsule(b, P[std::size_t(la)], P[std::size_t(hand)] + Vec3(0, 0.02f, 0), fig::kLowerArmRadius);
        add(b, la);
        b.SetTransform(Trs(P[std::size_t(hand)] + Vec3(0, -0.045f, 0.005f), {}, {0.058f, 0.068f, 0.052f}));
        AddSphere(b, 1.f, 12, 8);
        add(b, hand);
        Capsule(b, P[std::size_t(ul)], P[std::size_t(ll)], fig::kUpperLegRadius);
        add(b, ul);
        Capsule(b, P[std::size_t(ll)], P[std::size_t(foot)], fig::kLowerLegRadius);
        add(b, ll);
        // The foot joint is at z = 0, so the box is pushed towards +z, the way the figure faces,
        // to put more of it in front of the ankle than behind.
        b.SetTransform(Trs(P[std::size_t(foot)] + Vec3(0, -0.035f, 0.045f)));
        AddRoundedBox(b, {0.1f, 0.08f, 0.22f}, 0.035f, 2);
        add(b, foot);
    }
    return sk.Build("Footballer body");
}

/// Eyes, brows and mouth around the head's centre.
std::shared_ptr<engine::Mesh> FaceFeaturesMesh() {
    MeshBuilder b;
    for (const Vec3& e : {fig::kEyeL, fig::kEyeR}) {
        // The sign mirrors the eye's turn and the pupil's small shift towards the nose, so one set
        // of numbers serves both sides.
        const float sx = e.x < 0 ? -1.f : 1.f;
        b.SetColor(palette::white);
        b.SetTransform(Trs(e, {0, sx * 18.f, 0}, {0.05f, 0.064f, 0.03f}));
        AddSphere(b, 1.f, 14, 10);
        b.SetColor(palette::ink);
        b.SetTransform(
            Trs(e + Vec3(-sx * 0.004f, -0.006f, 0.022f), {0, sx * 18.f, 0}, {0.029f, 0.038f, 0.018f}));
        AddSphere(b, 1.f, 12, 8);
        b.SetColor(palette::white);
        // This offset is not mirrored: the highlight sits on the same side of both eyes, as if
        // from one light.
        b.SetTransform(Trs(e + Vec3(0.012f, 0.014f, 0.036f), {}, Vec3(0.01f)));
        AddSphere(b, 1.f, 6, 4);
        // The brow points below are already measured from the head's centre, so the eye's
        // transform must be cleared first or they would be moved twice.
        b.ResetTransform();
        b.SetColor(Shade(palette::hairBrown, 0.7f));
        const Vec3 brow[] = {e + Vec3(-0.04f, 0.083f, -0.008f), e + Vec3(0.f, 0.092f, 0.002f),
                             e + Vec3(0.04f, 0.083f, -0.008f)};
        const float r[] = {0.0115f};
        AddTube(b, brow, r, 6);
    }
    b.SetColor(Hex(0x7A2630));
    const Vec3 mouth[] = {{-0.05f, -0.098f, 0.212f},
                          {-0.02f, -0.114f, 0.222f},
                          {0.02f, -0.114f, 0.222f},
                          {0.05f, -0.098f, 0.212f}};
    const float r[] = {0.011f};
    AddTube(b, mouth, r, 6);
    return b.Build("Face features");
}

}  // namespace

// WarmUpFootballerLook and Build both come through here with the same asset name, so the mesh made
// ahead is the one a figure gets.
std::shared_ptr<engine::Mesh> FootballerBodyMesh() {
    return LookAssets::Shared().Mesh("Footballer body", BodyMesh);
}

namespace {

/// What a figure shows where it wears nothing: shirt, shorts, boots and hair.
std::array<PieceLook, 4> BaseLooks() {
    // Build reads these by index: 0 shirt, 1 shorts, 2 boots, 3 hair. A change of order must be
    // made there too.
    return {PieceLook::Shirt(ShirtCut::shortSleeves, ShirtPattern::plain, palette::offWhite, palette::grey, 0,
                             palette::grey),
            PieceLook::Shorts(ShortsStyle::regular, palette::charcoal, palette::grey),
            PieceLook::Boots(BootStyle::classic, palette::black, palette::grey, palette::offWhite),
            PieceLook::Head(HeadStyle::shortHair, palette::hairBrown)};
}

std::shared_ptr<engine::Mesh> FaceFeatures() {
    return LookAssets::Shared().Mesh("Face features", FaceFeaturesMesh);
}

}  // namespace

void WarmUpFootballerLook(const Outfit& outfit) {
    (void)FootballerBodyMesh();
    (void)FaceFeatures();
    // The base looks are made whatever the outfit is, because Build creates all four base parts
    // even when worn pieces will hide them. The results are dropped; the calls matter for what
    // they leave in the shared assets. A ring or a tinted skin is still made during the build.
    for (const PieceLook& look : BaseLooks()) (void)PieceVisualFor(look);
    for (const PieceLook& look : outfit.pieces) (void)PieceVisualFor(look);
}

namespace {

// Lets Build use one path for templates and live figures: the flag picks how each node is created,
// so a tree never mixes the two kinds.
struct Builder {
    engine::World& world;
    bool asTemplate;
    GameObject& Node(const std::string& name, Transform* parent, const Vec3& pos = Vec3(0)) {
        GameObject& o =
            asTemplate ? world.CreateTemplate(name, parent) : world.CreateGameObject(name, parent);
        o.transform().SetLocalPosition(pos);
        return o;
    }
};

void SetLayerBelow(GameObject& o, int layer) {
    o.layer = layer;
    for (Transform* c : o.transform().Children()) SetLayerBelow(c->gameObject(), layer);
}

// With a body the part is skinned and finds its bones by name among the body's, so the body's
// bones must be bound first. With a null body it is a rigid mesh that simply follows its parent,
// as the hair follows the head.
GameObject& BaseRenderer(Builder& nb, const std::string& name, Transform* parent, const PieceLook& look,
                         const engine::SkinnedMeshRenderer* body, const Vec3& pos = Vec3(0)) {
    GameObject& o = nb.Node(name, parent, pos);
    const PieceVisual v = PieceVisualFor(look);
    if (body != nullptr) {
        auto& r = o.AddComponent<engine::SkinnedMeshRenderer>();
        r.mesh = v.mesh;
        r.sharedMaterial = v.material;
        MapBonesByName(r, fig::BoneNameList(), *body);
    } else {
        auto& r = o.AddComponent<engine::MeshRenderer>();
        r.mesh = v.mesh;
        r.sharedMaterial = v.material;
    }
    return o;
}

/// Puts one piece on: under "Equipped" (body pieces) or an anchor; a skin swaps the body's material.
void PutOn(engine::World& world, FootballerFigure& f, const PieceLook& look, bool asTemplate) {
    Transform* parent = nullptr;
    const char* name = "Piece";
    switch (look.category) {
        case ObjectCategory::chest:
            parent = f.equipped.get(), name = "Shirt";
            break;
        case ObjectCategory::legs:
            parent = f.equipped.get(), name = "Shorts";
            break;
        case ObjectCategory::foot:
            parent = f.equipped.get(), name = "Boots";
            break;
        case ObjectCategory::head:
            parent = f.headAnchor.get(), name = "HeadPiece";
            break;
        case ObjectCategory::face:
            parent = f.faceAnchor.get(), name = "FacePiece";
            break;
        case ObjectCategory::facePaint:
            parent = f.facePaintAnchor.get(), name = "FacePaint";
            break;
        case ObjectCategory::beard:
            parent = f.beardAnchor.get(), name = "Beard";
            break;
        case ObjectCategory::skin:
            // A whole-body skin has no object of its own. It changes the renderer but not
            // skinMaterial, which is how ResetBodyMaterial can undo it later.
            if (f.body) f.body->SetMaterial(BodySkinMaterial(BodySkinStyle(look.style)));
            return;
        default:
            engine::Log::Info("A ", ToName(look.category), " is not worn; left off the footballer");
            return;
    }
    if (parent == nullptr) return;
    GameObject& piece = BuildPiece(world, look, name, parent, asTemplate);
    // Pieces are made after Build has handed out the layers, and again at each change of clothes,
    // so the layer is taken from the root here.
    piece.layer = f.gameObject().layer;
    auto* worn = piece.GetComponent<WornPiece>();
    if (worn == nullptr) return;
    // Pieces under "Equipped" must bend with the figure, so they are tied to the body's bones.
    // Head pieces just ride on their anchors.
    if (IsBodyPiece(look.category) && f.body) worn->MapOnto(*f.body);
    // A template's pieces never switch on; its base parts are hidden for good instead.
    if (asTemplate && worn->hidesBase) f.Cover(look.category, true);
}

// The order matters. The reset removes an earlier whole-body skin, the skin colour comes next, and
// the pieces come last so that a whole-body skin in the outfit wins over the colour.
void ApplyOutfit(engine::World& world, FootballerFigure& f, const Outfit& outfit, bool asTemplate) {
    f.ResetBodyMaterial();
    if (outfit.skinColor && f.body) {
        // The material may be shared with other footballers, so the colour goes on a clone;
        // setting it directly would tint them as well. Storing the clone in skinMaterial makes
        // later resets return to this colour.
        auto own = f.skinMaterial ? f.skinMaterial->Clone()
                                  : LookAssets::Shared().Material(looknames::kPlayerSkin)->Clone();
        own->SetColor("_Color", SkinColorValue(*outfit.skinColor));
        f.skinMaterial = own;
        f.body->SetMaterial(own);
    }
    for (const PieceLook& look : outfit.pieces) PutOn(world, f, look, asTemplate);
}

// Makes the whole figure, under a new root or on existingRoot. In the second case the parent
// argument and the name in params go unused, and the root keeps its own name and tag.
GameObject& Build(engine::World& world, const Outfit& outfit, const FootballerParams& params,
                  Transform* parent, bool asTemplate, GameObject* existingRoot = nullptr) {
    const engine::StartupProfile::Scope profile("figures");
    // Fields are set before any component wakes (as a scene file would have them).
    world.BeginAwakeBatch();
    Builder nb{world, asTemplate};
    GameObject& root = existingRoot ? *existingRoot : nb.Node(params.name, parent);
    if (!existingRoot) root.tag = params.tag;
    auto& f = root.AddComponent<FootballerFigure>();
    // The model is 1.8 units tall, so the default height of 2 gives a scale of about 1.11. The
    // floor of 0.1 keeps a zero or negative height from collapsing or flipping the figure.
    const float k = std::max(params.height, 0.1f) / fig::kStandardHeight;
    // Where the ground is, seen from the root: with a rootHeight of 0.9 the figure hangs 0.9 below
    // it.
    const Vec3 soles(0, -params.rootHeight, 0);

    // A body that already has its foot (the physics footballer's) keeps it.
    Transform* existingFoot = existingRoot ? existingRoot->transform().Find("Foot") : nullptr;
    // A new foot is placed in unscaled root units, so footPosition means the same distance
    // whatever the figure's height.
    GameObject& foot = existingFoot ? existingFoot->gameObject()
                                    : nb.Node("Foot", &root.transform(), soles + params.footPosition);
    if (!existingFoot) foot.tag = params.tag;  // the ball's holder is read by its tag
    GameObject& equipped = nb.Node("Equipped", &root.transform(), soles);
    // "Equipped" is a sibling of the figure, not a child, so it needs the same origin and scale
    // for worn pieces to line up with the body.
    equipped.transform().SetLocalScale(Vec3(k));
    GameObject& figureRoot = nb.Node("InGame Player", &root.transform(), soles);
    figureRoot.transform().SetLocalScale(Vec3(k));

    std::array<Transform*, fig::kBoneCount> bones{};
    // Parents come first in the table, so a bone's parent node already exists when it is reached.
    // Names and offsets are the ones FootballerSkeleton uses and must stay so, since the clips and
    // the skinning work on both. The scale sits on the figure root, so the offsets stay at model
    // size.
    for (int i = 0; i < fig::kBoneCount; ++i) {
        const int parentBone = fig::kBoneParents[std::size_t(i)];
        Transform* p = parentBone >= 0 ? bones[std::size_t(parentBone)] : &figureRoot.transform();
        const Vec3 local = fig::kBoneModel[std::size_t(i)] -
                           (parentBone >= 0 ? fig::kBoneModel[std::size_t(parentBone)] : Vec3(0));
        bones[std::size_t(i)] = &nb.Node(fig::kBoneNames[std::size_t(i)], p, local).transform();
    }
    LookAssets& assets = LookAssets::Shared();
    const auto skeleton = FootballerSkeleton();

    GameObject& bodyObj = nb.Node("body-less", &figureRoot.transform());
    auto& body = bodyObj.AddComponent<engine::SkinnedMeshRenderer>();
    body.mesh = FootballerBodyMesh();
    f.skinMaterial = assets.Material(params.skinMaterial);
    body.sharedMaterial = f.skinMaterial;
    body.BindBones(figureRoot.transform(), fig::BoneNameList());
    // The bind poses are replaced by the skeleton's own, in the same order as the bone names, so
    // entry i belongs to bone i.
    body.bindPoses.clear();
    for (const engine::Bone& b : skeleton->bones()) body.bindPoses.push_back(b.inverseBind);

    GameObject& baseKit = nb.Node("BaseKit", &figureRoot.transform());
    const std::array<PieceLook, 4> base = BaseLooks();
    f.baseShirt = &BaseRenderer(nb, "BaseShirt", &baseKit.transform(), base[0], &body);
    f.baseShorts = &BaseRenderer(nb, "BaseShorts", &baseKit.transform(), base[1], &body);
    f.baseBoots = &BaseRenderer(nb, "BaseBoots", &baseKit.transform(), base[2], &body);

    Transform& head = *bones[fig::head];
    const Vec3 centre = fig::kHeadCentreFromBone;
    // The face mesh is modelled around the head's centre, which lies 1.56 - 1.35 = 0.21 above the
    // head bone; the hair and the anchors use the same offset.
    GameObject& face = nb.Node("Face", &head, centre);
    {
        auto& r = face.AddComponent<engine::MeshRenderer>();
        r.mesh = FaceFeatures();
        r.sharedMaterial = assets.Material(looknames::kKit);
    }
    f.baseHair = &BaseRenderer(nb, "BaseHair", &head, base[3], nullptr, centre);
    f.headAnchor = &nb.Node("HeadAnchor", &head, centre).transform();
    f.faceAnchor = &nb.Node("FaceAnchor", &head, centre).transform();
    f.facePaintAnchor = &nb.Node("FacePaintAnchor", &head, centre).transform();
    f.beardAnchor = &nb.Node("BeardAnchor", &head, centre).transform();

    auto& animator = figureRoot.AddComponent<engine::Animator>();
    animator.SetController(FootballerAnimatorController(params.runSpeed, params.height));
    animator.SetSkeleton(skeleton);
    auto& emote = figureRoot.AddComponent<engine::Animation>();
    const FootballerClips& clips = FootballerClipSet(params.runSpeed, params.height);
    emote.clip = clips.celebrate;
    emote.AddClip(clips.celebrate, footballerstates::kEmote);
    emote.SetSkeleton(skeleton);
    // The Animator and this component share one skeleton, so the emote starts switched off and
    // leaves the bones to the Animator.
    emote.SetEnabled(false);

    if (params.ringColor) {
        // Raised 0.02 above the soles so that the ring doesn't lie in the same plane as the ground
        // and flicker.
        GameObject& ring = nb.Node("Ring", &root.transform(), soles + Vec3(0, 0.02f, 0));
        auto& r = ring.AddComponent<engine::MeshRenderer>();
        // The ring hangs under the unscaled root, so the scale is built into its mesh and has to
        // be part of the asset name. At the default height the torus is made with 0.467 and 0.067;
        // without k in the name, figures of other heights would get that same ring.
        r.mesh = assets.Mesh("Footballer ring:" + std::to_string(k), [k] {
            MeshBuilder b;
            b.SetTransform(Trs({0, 0, 0}, {}, {1.f, 0.12f, 1.f}));
            AddTorus(b, 0.42f * k, 0.06f * k, 32, 6);
            return b.Build("Ring");
        });
        // Named by the colour's 8-bit red, green and blue, so figures with the same ring colour
        // share one material.
        r.sharedMaterial =
            assets.Material("Ring:" + std::to_string(int(engine::ToColor32(*params.ringColor).r)) + ":" +
                                std::to_string(int(engine::ToColor32(*params.ringColor).g)) + ":" +
                                std::to_string(int(engine::ToColor32(*params.ringColor).b)),
                            [&] {
                                auto m = std::make_shared<engine::Material>("Ring", engine::Shading::Unlit);
                                m->SetColor(*params.ringColor);
                                m->castsShadows = false;
                                return m;
                            });
    }
    // These references must be set before ApplyOutfit, because PutOn looks up the body and
    // "Equipped" through them and skips a piece whose holder is null.
    f.figureRoot = &figureRoot.transform();
    f.body = &body;
    f.equipped = &equipped.transform();
    f.foot = &foot.transform();
    f.animator = &animator;
    f.emote = &emote;
    // An existing root keeps its layer, so here the layer goes to the two new subtrees rather than
    // down from the root.
    if (existingRoot) {
        SetLayerBelow(figureRoot, params.layer);
        SetLayerBelow(equipped, params.layer);
    } else {
        SetLayerBelow(root, params.layer);
    }
    ApplyOutfit(world, f, outfit, asTemplate);
    // Components wake from here on, with their fields, bones and outfit already in place.
    world.EndAwakeBatch();
    return root;
}

}  // namespace

GameObject& BuildFootballerTemplate(engine::World& world, const Outfit& outfit,
                                    const FootballerParams& params) {
    return Build(world, outfit, params, nullptr, true);
}

GameObject& BuildFootballer(engine::World& world, const Outfit& outfit, const FootballerParams& params,
                            Transform* parent) {
    return Build(world, outfit, params, parent, false);
}

FootballerFigure& BuildFootballerOnto(engine::World& world, GameObject& root, const Outfit& outfit,
                                      const FootballerParams& params) {
    // A second figure on one root is refused: the existing one comes back unchanged and the new
    // outfit and params are ignored.
    if (auto* existing = root.GetComponent<FootballerFigure>()) {
        engine::Log::Error("'", root.name, "' already has a footballer figure");
        return *existing;
    }
    // The new children must be of the root's own kind, so the template flag is read from the root
    // rather than passed in.
    Build(world, outfit, params, nullptr, root.IsTemplate(), &root);
    return *root.GetComponent<FootballerFigure>();
}

bool DressFootballer(GameObject& footballer, const Outfit& outfit) {
    auto* f = footballer.GetComponent<FootballerFigure>();
    if (f == nullptr) {
        engine::Log::Error("'", footballer.name, "' is not a footballer figure; nothing to dress");
        return false;
    }
    if (footballer.IsTemplate()) {
        engine::Log::Error("'", footballer.name, "' is a template; dress it when building it");
        return false;
    }
    engine::World& world = footballer.world();
    // These five holders contain worn pieces only. "Face" and "BaseHair" sit beside the anchors
    // under the head bone, so emptying the holders leaves them alone.
    for (Transform* holder : {f->equipped.get(), f->headAnchor.get(), f->faceAnchor.get(),
                              f->facePaintAnchor.get(), f->beardAnchor.get()}) {
        if (holder == nullptr) continue;
        // A copy of the list, because destroying children may change the holder's own list during
        // the loop.
        const std::vector<Transform*> kids = holder->Children();
        for (Transform* c : kids) {
            // Taken off now, not at the end of the frame, so the base parts show at once.
            c->gameObject().SetActive(false);
            world.Destroy(c->gameObject());
        }
    }
    world.BeginAwakeBatch();
    // Templates were turned away above, so the pieces are built live. They wake together when the
    // batch ends, once the whole outfit is on.
    ApplyOutfit(world, *f, outfit, false);
    world.EndAwakeBatch();
    return true;
}

}  // namespace game
