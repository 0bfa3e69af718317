#pragma once
// The footballer figure: a stylised big-headed body on a skeleton of named bones (figure::kBoneNames),
// skinned to "InGame Player" › "body-less", with the anchors for head pieces under the head bone, a
// child "Foot" at the front at ground level and a child "Equipped" for worn pieces.
//
//   root (tag, FootballerFigure)
//   ├─ "Foot"
//   ├─ "Equipped"                    worn pieces (shirt, shorts, boots) go here
//   └─ "InGame Player"               Animator (states Idle, Run, Kick, Slide, Flinch) + Animation ("emote")
//      ├─ "body-less"                the skinned body in the skin material
//      ├─ "BaseKit" › "BaseShirt", "BaseShorts", "BaseBoots"   shown while no piece of that kind is worn
//      └─ "hips" › "spine" › "chest" › "neck" › "head" › "HeadAnchor", "FaceAnchor", "FacePaintAnchor",
//                                                         "BeardAnchor", "Face", "BaseHair"
#include <array>
#include <optional>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/content/FigureMetrics.h"
#include "game/content/WornPieces.h"

namespace game {

struct FootballerParams {
    std::string name = "Footballer";
    std::string tag = "Player";
    float height = 2.f;  // world units from the soles to the top of the head (the model is 1.8 at scale 1)
    /// The root's height above the soles (a physics capsule's centre, say); the figure hangs below it.
    float rootHeight = 0.f;
    /// "Foot" relative to the point between the soles (the ball is held there).
    engine::Vec3 footPosition{0.f, 0.f, 0.45f};
    float runSpeed = 5.f;  // the run cycle's stride matches this ground speed
    int layer = 0;
    /// The shared skin material the body uses ("playerSkinMat" or "aiSkinMat").
    std::string skinMaterial = "playerSkinMat";
    /// A coloured ring on the ground around the figure (who is who from the match camera); none when unset.
    std::optional<engine::Vec4> ringColor;
};

/// On the footballer's root: where everything of the figure is, and which of its own base parts are
/// covered by worn pieces.
class FootballerFigure final : public engine::Component {
    MM_COMPONENT(FootballerFigure)
public:
    engine::Ref<engine::Transform> figureRoot;  // "InGame Player"
    engine::Ref<engine::SkinnedMeshRenderer> body;
    engine::Ref<engine::Transform> equipped, foot;
    engine::Ref<engine::Transform> headAnchor, faceAnchor, facePaintAnchor, beardAnchor;
    engine::Ref<engine::GameObject> baseHair, baseShirt, baseShorts, baseBoots;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Animation> emote;
    std::shared_ptr<engine::Material> skinMaterial;  // what the body wears without a whole-body skin

    /// A worn piece of that category starts (covered) or stops hiding the figure's own part.
    void Cover(ObjectCategory category, bool covered);
    [[nodiscard]] bool IsCovered(ObjectCategory category) const;
    /// Puts the body back in its skin material (after a whole-body skin).
    void ResetBodyMaterial();
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    void Refresh(ObjectCategory category);
    // A copy starts uncovered: its own pieces cover it again when they switch on.
    struct Counts {
        std::array<int, 12> n{};
        Counts() = default;
        Counts(const Counts&) {}
        Counts& operator=(const Counts&) {
            n = {};
            return *this;
        }
    };
    Counts coverCount;
};

/// The body's skinned mesh (bind pose, model space), shared by every footballer.
[[nodiscard]] std::shared_ptr<engine::Mesh> FootballerBodyMesh();

/// Makes the meshes, textures and materials a footballer in that outfit shows, so building it later
/// finds them made (safe on a worker thread).
void WarmUpFootballerLook(const Outfit& outfit);

/// The shared skeleton of every footballer.
[[nodiscard]] std::shared_ptr<const engine::Skeleton> FootballerSkeleton();

/// A footballer template (never updated; Instantiate makes live copies), dressed in outfit.
engine::GameObject& BuildFootballerTemplate(engine::World& world, const Outfit& outfit,
                                            const FootballerParams& params = {});
/// A live footballer, dressed in outfit.
engine::GameObject& BuildFootballer(engine::World& world, const Outfit& outfit,
                                    const FootballerParams& params = {}, engine::Transform* parent = nullptr);

/// Builds the figure onto an existing object (a physics footballer or its template): the figure's
/// children go under it and an existing child "Foot" is kept; the root's tag and layer stay.
FootballerFigure& BuildFootballerOnto(engine::World& world, engine::GameObject& root, const Outfit& outfit,
                                      const FootballerParams& params = {});
/// Dresses a footballer: takes off what it wears (the children of "Equipped" and of the four anchors)
/// and puts on the outfit's pieces; a skin colour gives the body a private copy of its skin material;
/// a whole-body skin swaps the body's material. A live footballer only (templates are dressed when built).
/// Returns false (with a log line) when the object is not a footballer.
bool DressFootballer(engine::GameObject& footballer, const Outfit& outfit);

}  // namespace game
