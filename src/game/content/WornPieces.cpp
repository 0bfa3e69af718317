/*
 * Turns a PieceLook into something a footballer can wear. The factory functions fill in a look,
 * its key names the cached mesh, texture and material, and BuildPiece hangs these on an object. A
 * body piece then finds its bones by name in the figure above it, while the other meshes stay
 * rigid. A worn piece that hides the figure's own part covers it when switched on and uncovers it
 * when switched off, so the two calls have to stay paired. Cached meshes and materials are shared
 * between pieces of the same look.
 */
#include "game/content/WornPieces.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StartupProfile.h"
#include "engine/core/Transform.h"
#include "game/content/FigureMetrics.h"
#include "game/content/Footballer.h"
#include "game/content/LookAssets.h"
#include "game/content/LookMath.h"
#include "game/content/LookPalette.h"
#include "game/content/WornPieceMeshes.h"
namespace game {

using engine::MeshBuilder;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
namespace fig = figure;
// [SECTION] looks as data

PieceLook PieceLook::Shirt(ShirtCut cut, ShirtPattern pattern, Vec4 main, Vec4 second, int number,
                           Vec4 trim) {
    PieceLook l;
    l.category = ObjectCategory::chest;
    l.style = int(cut);
    l.pattern = pattern;
    l.a = main;
    l.b = second;
    l.c = trim;
    l.number = number;
    // Numbers read best in whichever of white and ink contrasts with the shirt.
    const float luma = 0.3f * main.r + 0.59f * main.g + 0.11f * main.b;
    // The weights follow how bright each channel looks to the eye. Yellow (1, 1, 0) gives 0.3 +
    // 0.59 = 0.89, above 0.62, so its number is ink; pure red gives 0.3 and gets white.
    l.numberColor = luma > 0.62f ? palette::ink : palette::white;
    return l;
}
PieceLook PieceLook::Shorts(ShortsStyle s, Vec4 main, Vec4 trim) {
    PieceLook l;
    l.category = ObjectCategory::legs;
    l.style = int(s);
    l.a = main;
    l.b = trim;
    return l;
}
PieceLook PieceLook::Boots(BootStyle s, Vec4 boot, Vec4 accent, Vec4 sock) {
    PieceLook l;
    l.category = ObjectCategory::foot;
    l.style = int(s);
    l.a = boot;
    l.b = accent;
    l.c = sock;
    return l;
}
PieceLook PieceLook::Head(HeadStyle s, Vec4 main, Vec4 second) {
    PieceLook l;
    l.category = ObjectCategory::head;
    l.style = int(s);
    l.a = main;
    l.b = second;
    return l;
}
PieceLook PieceLook::Face(FaceStyle s, Vec4 main, Vec4 second) {
    PieceLook l;
    l.category = ObjectCategory::face;
    l.style = int(s);
    l.a = main;
    l.b = second;
    return l;
}
PieceLook PieceLook::Paint(FacePaintStyle s, Vec4 a, Vec4 b, Vec4 c) {
    PieceLook l;
    l.category = ObjectCategory::facePaint;
    l.style = int(s);
    l.a = a;
    l.b = b;
    l.c = c;
    return l;
}
PieceLook PieceLook::Beard(BeardStyle s, Vec4 colour) {
    PieceLook l;
    l.category = ObjectCategory::beard;
    l.style = int(s);
    l.a = colour;
    return l;
}
PieceLook PieceLook::Skin(BodySkinStyle s) {
    PieceLook l;
    l.category = ObjectCategory::skin;
    l.style = int(s);
    return l;
}

// Colours enter the key as Color32 values, so two looks whose colours convert to the same Color32
// share one key, and with it one cached mesh.
std::string PieceLook::Key() const {
    auto hex = [](const Vec4& v) {
        const engine::Color32 c = engine::ToColor32(v);
        char buf[10];
        std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
        return std::string(buf);
    };
    // The category name comes first because style numbers repeat between categories: style 1 is
    // long shorts for legs and high tops for foot.
    std::string k(ToName(category));
    k += ":" + std::to_string(style) + ":" + hex(a) + hex(b) + hex(c);
    // Only shirts add these fields. A mesh builder of another category that began to read pattern,
    // stripes or number would need them in its key too, or looks that differ only there would
    // share the first one built.
    if (category == ObjectCategory::chest)
        k += ":" + std::to_string(int(pattern)) + ":" + std::to_string(stripes) + ":" +
             std::to_string(number) + hex(numberColor);
    return k;
}

// A replaced piece keeps its position in the list; a new category goes at the end, which can move
// the vector's storage and leave pointers from Find dangling.
Outfit& Outfit::Wear(const PieceLook& look) {
    for (PieceLook& p : pieces)
        if (p.category == look.category) {
            p = look;
            return *this;
        }
    pieces.push_back(look);
    return *this;
}

// The pointer leads into pieces and holds only until that vector changes; null means nothing of
// the category is worn.
const PieceLook* Outfit::Find(ObjectCategory c) const {
    for (const PieceLook& p : pieces)
        if (p.category == c) return &p;
    return nullptr;
}

// This one test decides whether a piece gets a skinned renderer, has its bones mapped and hides
// the base part, so a category added here takes on all three.
bool IsBodyPiece(ObjectCategory c) {
    return c == ObjectCategory::chest || c == ObjectCategory::legs || c == ObjectCategory::foot;
}

bool IsWearable(ObjectCategory c) {
    // A category not listed here counts as not worn, so a new one stays an empty object in
    // MakePiece until it is added both here and in PieceVisualFor.
    switch (c) {
        case ObjectCategory::head:
        case ObjectCategory::face:
        case ObjectCategory::chest:
        case ObjectCategory::legs:
        case ObjectCategory::foot:
        case ObjectCategory::skin:
        case ObjectCategory::facePaint:
        case ObjectCategory::beard:
            return true;
        default:
            return false;
    }
}

// [SECTION] bone mapping

bool MapBonesByName(engine::SkinnedMeshRenderer& piece, const std::vector<std::string>& pieceBones,
                    const engine::SkinnedMeshRenderer& target) {
    // Null target bones are skipped but still use up their index, so the stored index fits both
    // target.bones and target.bindPoses.
    std::map<std::string, std::size_t, std::less<>> byName;
    for (std::size_t i = 0; i < target.bones.size(); ++i)
        if (const engine::Transform* t = target.bones[i].get()) byName[t->gameObject().name] = i;
    // Both lists start at full length with empty bones and identity matrices, so stopping early
    // still leaves one entry for each piece bone.
    std::vector<engine::Ref<engine::Transform>> mapped(pieceBones.size());
    std::vector<glm::mat4> binds(pieceBones.size(), glm::mat4(1.f));
    bool complete = true;
    for (std::size_t i = 0; i < pieceBones.size(); ++i) {
        auto it = byName.find(pieceBones[i]);
        if (it == byName.end()) {
            engine::Log::Info("Unable to map bone \"", pieceBones[i], "\" to target skeleton.");
            complete = false;
            break;
        }
        mapped[i] = target.bones[it->second];
        // A target with fewer bind poses than bones leaves the identity matrix for the bones
        // beyond the end.
        if (it->second < target.bindPoses.size()) binds[i] = target.bindPoses[it->second];
    }
    // The lists are handed over even after a miss, so an earlier mapping is replaced and never
    // mixed with the new one.
    piece.bones = std::move(mapped);
    piece.bindPoses = std::move(binds);
    return complete;
}

// False also when this object has no skinned renderer, in which case nothing is changed or logged.
bool WornPiece::MapOnto(const engine::SkinnedMeshRenderer& target) {
    auto* mine = gameObject().GetComponent<engine::SkinnedMeshRenderer>();
    if (mine == nullptr) return false;
    return MapBonesByName(*mine, boneNames, target);
}

// Does nothing without a figure among the parents, so a piece on its own keeps its bind pose. A
// failed bone mapping does not stop the covering: the base part is hidden either way.
void WornPiece::Attach() {
    auto* figureComp = gameObject().GetComponentInParent<FootballerFigure>();
    if (figureComp == nullptr) return;
    if (IsBodyPiece(category) && figureComp->body) MapOnto(*figureComp->body);
    // coveredFigure remembers that Cover was called, so a second Attach, from Start, cannot cover
    // the same part twice for one uncover.
    if (hidesBase && !coveredFigure) {
        figureComp->Cover(category, true);
        coveredFigure = figureComp;
    }
}

void WornPiece::OnEnable() { Attach(); }
void WornPiece::Start() {
    // Gives a piece that found no figure in OnEnable a second try. For a piece that hides nothing,
    // coveredFigure is always empty, so this runs Attach again and at most repeats the mapping.
    if (!coveredFigure) Attach();
}
void WornPiece::OnDisable() {
    // Uncovers the remembered figure and not the current parent, so a piece moved in the meantime
    // still restores the one it covered. An empty reference casts to null and is skipped.
    if (auto* f = dynamic_cast<FootballerFigure*>(coveredFigure.get())) f->Cover(category, false);
    coveredFigure = nullptr;
}

// [SECTION] visuals and pieces

namespace {

std::shared_ptr<engine::Material> KitMaterial() { return LookAssets::Shared().Material(looknames::kKit); }

bool IsGlossy(const PieceLook& l) {
    // The category must be checked before the cast, since the same number means other things
    // elsewhere: 2 is an afro on the head but a hero mask on the face.
    if (l.category != ObjectCategory::head) return false;
    const auto s = HeadStyle(l.style);
    return s == HeadStyle::crown || s == HeadStyle::vikingHelmet || s == HeadStyle::halo;
}

/// Head pieces that sit over the figure's own short hair rather than replacing it.
bool KeepsHair(const PieceLook& l) {
    if (l.category != ObjectCategory::head) return false;
    const auto s = HeadStyle(l.style);
    return s == HeadStyle::headband || s == HeadStyle::crown || s == HeadStyle::halo ||
           s == HeadStyle::devilHorns || s == HeadStyle::partyHat;
}

}  // namespace

std::shared_ptr<engine::Material> BodySkinMaterial(BodySkinStyle style) {
    const std::string key = "BodySkin:" + std::to_string(int(style));
    // Style is captured by value and is also the whole key, so anything else that should vary the
    // material would have to go into the key. A style outside the enumeration leaves the material
    // as constructed.
    return LookAssets::Shared().Material(key, [style] {
        auto m = std::make_shared<engine::Material>("skin");
        switch (style) {
            case BodySkinStyle::gold:
                m->SetColor("_Color", palette::gold);
                m->rimColor = {1.f, 0.95f, 0.7f, 1.f};
                m->rimStrength = 0.7f;
                m->rimPower = 2.f;
                m->shadeColor = {0.8f, 0.55f, 0.3f, 1.f};
                m->emission = {0.1f, 0.06f, 0.f, 0.f};
                break;
            case BodySkinStyle::robot:
                m->SetColor("_Color", Hex(0xB8C2D0));
                m->rimColor = palette::sky;
                m->rimStrength = 0.6f;
                m->rampBlend = 0.05f;
                m->shadeColor = {0.55f, 0.6f, 0.8f, 1.f};
                break;
            case BodySkinStyle::ghost:
                m->SetColor("_Color", {0.85f, 0.95f, 1.f, 0.55f});
                // The colour's alpha of 0.55 shows the background through the body only with
                // blending switched on.
                m->blend = engine::BlendMode::AlphaBlend;
                m->castsShadows = false;
                m->emission = {0.12f, 0.16f, 0.22f, 0.f};
                break;
            case BodySkinStyle::lava:
                m->SetColor("_Color", Hex(0x5A1810));
                m->emission = {0.55f, 0.18f, 0.02f, 0.f};
                m->rimColor = palette::orange;
                m->rimStrength = 0.8f;
                break;
            case BodySkinStyle::zombie:
                m->SetColor("_Color", Hex(0x8DBE6A));
                m->shadeColor = {0.55f, 0.7f, 0.6f, 1.f};
                break;
            case BodySkinStyle::alien:
                m->SetColor("_Color", Hex(0x9A6BE8));
                m->rimColor = palette::lime;
                m->rimStrength = 0.6f;
                break;
            case BodySkinStyle::marble:
                m->SetColor("_Color", Hex(0xCFF3FF));
                m->rimColor = palette::white;
                m->rimStrength = 0.8f;
                m->emission = {0.05f, 0.1f, 0.15f, 0.f};
                break;
        }
        return m;
    });
}

// The category picks which builder runs on a cache miss. Unworn categories return with both
// pointers null, and a skin returns with a null mesh.
PieceVisual PieceVisualFor(const PieceLook& look) {
    const engine::StartupProfile::Scope profile("pieces");
    LookAssets& assets = LookAssets::Shared();
    const std::string key = look.Key();
    PieceVisual v;
    switch (look.category) {
        case ObjectCategory::chest:
            v.mesh = assets.Mesh(key, [&] { return pieces::ShirtMesh(look); });
            // Shirts alone need a material per look, because their pattern is a texture. The
            // prefix keeps the material's key apart from the plain key used for mesh and texture.
            v.material = assets.Material("Mat:" + key, [&] {
                // Cloning comes before the texture is set, as the kit material is shared and would
                // otherwise carry this shirt's texture to every other piece using it. The builder
                // also calls back into the asset cache, which must therefore allow nested
                // requests.
                auto m = KitMaterial()->Clone();
                m->texture = assets.Texture(key, [&] { return pieces::ShirtTexture(look); });
                return m;
            });
            break;
        case ObjectCategory::legs:
            v.mesh = assets.Mesh(key, [&] { return pieces::ShortsMesh(look); });
            break;
        case ObjectCategory::foot:
            v.mesh = assets.Mesh(key, [&] { return pieces::BootsMesh(look); });
            break;
        case ObjectCategory::head:
            v.mesh = assets.Mesh(key, [&] { return pieces::HeadMesh(look); });
            break;
        case ObjectCategory::face:
            v.mesh = assets.Mesh(key, [&] { return pieces::FaceMesh(look); });
            break;
        case ObjectCategory::facePaint:
            v.mesh = assets.Mesh(key, [&] { return pieces::PaintMesh(look); });
            break;
        case ObjectCategory::beard:
            v.mesh = assets.Mesh(key, [&] { return pieces::BeardMesh(look); });
            break;
        case ObjectCategory::skin:
            v.material = BodySkinMaterial(BodySkinStyle(look.style));
            return v;
        default:
            return v;
    }
    // A shirt arrives here with its material set; the remaining meshes share the glossy or the kit
    // one, so their colours have to come from the mesh.
    if (!v.material) v.material = IsGlossy(look) ? assets.Material(looknames::kGlossy) : KitMaterial();
    return v;
}

namespace {
// Builds the object's components without waking them, and relies on BuildPiece to hold the awake
// batch open around it.
engine::GameObject& MakePiece(engine::World& world, const PieceLook& look, const std::string& name,
                              engine::Transform* parent, bool asTemplate) {
    engine::GameObject& o =
        asTemplate ? world.CreateTemplate(name, parent) : world.CreateGameObject(name, parent);
    if (!IsWearable(look.category)) {
        engine::Log::Error("'", name, "': a ", ToName(look.category), " is not worn; the piece stays empty");
        return o;
    }
    const PieceVisual visual = PieceVisualFor(look);
    if (look.category == ObjectCategory::skin) {
        auto& r = o.AddComponent<engine::MeshRenderer>();
        r.sharedMaterial = visual.material;
        r.SetEnabled(false);  // carries the material only
        return o;
    }
    // The piece is added before its fields and its renderer. Woken at this point it would cover
    // the default chest category and MapOnto would find no renderer.
    auto& piece = o.AddComponent<WornPiece>();
    piece.category = look.category;
    // A cap gives true and hides the hair, a headband gives false, shorts give true. Face pieces,
    // paint and beards give false because the figure has no part to swap for them.
    piece.hidesBase =
        !KeepsHair(look) && (look.category == ObjectCategory::head || IsBodyPiece(look.category));
    if (IsBodyPiece(look.category)) {
        auto& r = o.AddComponent<engine::SkinnedMeshRenderer>();
        r.mesh = visual.mesh;
        r.sharedMaterial = visual.material;
        // The names must be in place before the two lists below, which take their length from
        // them, and before waking, when Attach maps by them.
        piece.boneNames = figure::BoneNameList();
        // Until mapped onto a body the piece shows in the bind pose.
        r.bones.assign(piece.boneNames.size(), engine::Ref<engine::Transform>());
        r.bindPoses.assign(piece.boneNames.size(), glm::mat4(1.f));
        return o;
    }
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = visual.mesh;
    r.sharedMaterial = visual.material;
    return o;
}
}  // namespace

engine::GameObject& BuildPiece(engine::World& world, const PieceLook& look, const std::string& name,
                               engine::Transform* parent, bool asTemplate) {
    // The piece's fields are set before it wakes, so it covers the right part of the figure.
    world.BeginAwakeBatch();
    engine::GameObject& o = MakePiece(world, look, name, parent, asTemplate);
    world.EndAwakeBatch();
    return o;
}

}  // namespace game
