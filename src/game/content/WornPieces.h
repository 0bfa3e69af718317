#pragma once
// Worn pieces as data: a catalogue entry describes an item's look with a PieceLook (category, style and
// colours), and BuildPiece turns it into an object: shirts, shorts and boots are skinned meshes on the
// footballer's bone names; head, face, face-paint and beard pieces are meshes placed under an anchor
// (the head's centre); a whole-body skin is a renderer carrying the body's new material.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/collection/ObjectTypes.h"

namespace game {

enum class ShirtCut : int { shortSleeves, longSleeves, sleeveless, polo, vNeck };
enum class ShirtPattern : int { plain, stripes, hoops, halves, sash };
enum class ShortsStyle : int { regular, long_, striped };
enum class BootStyle : int { classic, highTop, flash };
enum class BodySkinStyle : int { gold, robot, ghost, lava, zombie, alien, marble };
enum class HeadStyle : int {
    shortHair,
    spikyHair,
    afro,
    mohawk,
    ponytail,
    longHair,
    bun,
    buzzCut,
    quiff,
    curly,
    cap,
    backwardsCap,
    headband,
    beanie,
    cowboyHat,
    topHat,
    bucketHat,
    partyHat,
    crown,
    vikingHelmet,
    halo,
    devilHorns,
    chefHat
};
enum class FaceStyle : int {
    roundGlasses,
    sunglasses,
    heroMask,
    moustache,
    clownNose,
    eyePatch,
    goggles,
    glasses3d
};
enum class FacePaintStyle : int { flagStripes, cheekBars, warPaint, cheekStar, cheekHeart, halfFace };
enum class BeardStyle : int { full, goatee, stubble, longBeard, chinStrap };

/// How an item looks. `style` holds the category's style enumeration; colours a, b, c are its
/// main, second and trim colours (what each means depends on the style).
struct PieceLook {
    ObjectCategory category = ObjectCategory::chest;
    int style = 0;
    engine::Vec4 a{1, 1, 1, 1};
    engine::Vec4 b{0.1f, 0.1f, 0.2f, 1};
    engine::Vec4 c{1, 1, 1, 1};
    ShirtPattern pattern = ShirtPattern::plain;
    int stripes = 5;  // stripes or hoops across the shirt
    int number = 0;   // shirt number on the back (and a small one in front); 0 = none
    engine::Vec4 numberColor{1, 1, 1, 1};

    [[nodiscard]] static PieceLook Shirt(ShirtCut cut, ShirtPattern pattern, engine::Vec4 main,
                                         engine::Vec4 second, int number = 0,
                                         engine::Vec4 trim = {1, 1, 1, 1});
    [[nodiscard]] static PieceLook Shorts(ShortsStyle s, engine::Vec4 main, engine::Vec4 trim);
    [[nodiscard]] static PieceLook Boots(BootStyle s, engine::Vec4 boot, engine::Vec4 accent,
                                         engine::Vec4 sock);
    [[nodiscard]] static PieceLook Head(HeadStyle s, engine::Vec4 main, engine::Vec4 second = {1, 1, 1, 1});
    [[nodiscard]] static PieceLook Face(FaceStyle s, engine::Vec4 main,
                                        engine::Vec4 second = {0.1f, 0.1f, 0.1f, 1});
    [[nodiscard]] static PieceLook Paint(FacePaintStyle s, engine::Vec4 a, engine::Vec4 b,
                                         engine::Vec4 c = {1, 1, 1, 1});
    [[nodiscard]] static PieceLook Beard(BeardStyle s, engine::Vec4 colour);
    [[nodiscard]] static PieceLook Skin(BodySkinStyle s);

    /// A key naming this look exactly (caches, tests).
    [[nodiscard]] std::string Key() const;
};

/// What a footballer wears: at most one piece per category (a later one replaces an earlier one), and
/// optionally its own skin colour (a private copy of the skin material).
struct Outfit {
    std::vector<PieceLook> pieces;
    std::optional<SkinColors> skinColor;

    Outfit& Wear(const PieceLook& look);
    [[nodiscard]] const PieceLook* Find(ObjectCategory c) const;
};

/// Whether pieces of a category are skinned on the body's bones (shirt, shorts, boots).
[[nodiscard]] bool IsBodyPiece(ObjectCategory c);
/// Whether a category is worn at all (head, face, chest, legs, foot, skin, facePaint, beard).
[[nodiscard]] bool IsWearable(ObjectCategory c);

/// Marks a worn piece: its category, the bone names of its skinned mesh (body pieces), and whether it
/// hides the figure's own part of that category (the base shirt, shorts, boots or hair) while worn.
/// On a footballer it maps its bones onto the body by name when it is switched on.
class WornPiece final : public engine::Component {
    MM_COMPONENT(WornPiece)
public:
    ObjectCategory category = ObjectCategory::chest;
    std::vector<std::string> boneNames;
    bool hidesBase = true;

    /// Maps this piece's skinned mesh onto target's bones (see MapBonesByName); false on a miss.
    bool MapOnto(const engine::SkinnedMeshRenderer& target);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    void Attach();
    engine::Ref<engine::Component> coveredFigure;
};

/// Gives piece a bone list as long as pieceBones where entry i is target's bone named pieceBones[i]
/// (a later target bone of a name wins), with the target's bind poses. At the first name the target
/// lacks, logs `Unable to map bone "name" to target skeleton.` and leaves the rest empty (they render
/// in the bind pose). Returns whether every bone was mapped.
bool MapBonesByName(engine::SkinnedMeshRenderer& piece, const std::vector<std::string>& pieceBones,
                    const engine::SkinnedMeshRenderer& target);

/// Builds a piece as an object (a template when asTemplate, else live) under parent, named name.
/// Meshes, textures and materials are cached by look, so building the same look twice is cheap.
/// Categories that are not worn (ball, background, skinColor, wheelSpin) give an empty object and a log line.
engine::GameObject& BuildPiece(engine::World& world, const PieceLook& look, const std::string& name,
                               engine::Transform* parent = nullptr, bool asTemplate = false);

/// The mesh and material that show a look (skinned for body pieces, around the head's centre for head,
/// face, face-paint and beard pieces; a whole-body skin has a material only). Cached by look.
struct PieceVisual {
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
};
[[nodiscard]] PieceVisual PieceVisualFor(const PieceLook& look);

/// The material a whole-body skin gives the body.
[[nodiscard]] std::shared_ptr<engine::Material> BodySkinMaterial(BodySkinStyle style);

}  // namespace game
