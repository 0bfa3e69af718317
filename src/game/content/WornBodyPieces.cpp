// Shirts (a pattern texture over a lofted torso and sleeves), shorts and boots: skinned meshes on the
// footballer's bone names.
#include <cmath>

#include "game/content/LookMath.h"
#include "game/content/LookPalette.h"
#include "game/content/LookShapes.h"
#include "game/content/Painter.h"
#include "game/content/WornPieceMeshes.h"

namespace game::pieces {

using engine::MeshBuilder;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
namespace fig = figure;

namespace {

// Puts every vertex at one point of the texture, so the whole piece takes the colour found there;
// used with Swatch for sleeves and trims.
void SetUv(engine::Mesh& m, Vec2 uv) {
    for (auto& v : m.vertices) v.uv = uv;
}

// Shirt texture: the torso's pattern over the upper 7/8, colour swatches along the bottom row for
// sleeves and trims (sampled at their centres).
constexpr int kShirtTexW = 256, kShirtTexH = 128;
// Share of the texture's height given to the torso: int(128 * 0.86) = 110 rows. ShirtTexture
// paints by this value and ShirtMesh scales the torso's v by it; if they differed, the hem would
// sample the swatches.
constexpr float kTorsoV = 0.86f;
// Each swatch is 64 pixels wide: k = 2 gives u = 160 / 256 = 0.625. Row 121 lies well inside the
// swatch strip, which starts at row 112, away from the pattern.
Vec2 Swatch(int k) { return {(float(k) * 64.f + 32.f) / float(kShirtTexW), 121.f / float(kShirtTexH)}; }
// The order must match the sw array in ShirtTexture.
enum SwatchIndex { swSleeveL, swSleeveR, swTrim, swSecond };

}  // namespace

// Paints pattern, hem, swatches, numbers and crest in that order, each over what is there. In the
// picture u = 0.5 is the middle of the back, u = 0 and 1 meet at the middle of the front, and v
// runs from collar to hem. The painting is done anew at each call.
std::shared_ptr<engine::Texture> ShirtTexture(const PieceLook& l) {
    engine::Bitmap img;
    img.Resize(kShirtTexW, kShirtTexH, engine::ToColor32(l.a));
    const int torsoRows = int(float(kShirtTexH) * kTorsoV);
    for (int y = 0; y < torsoRows; ++y) {
        const float v = (float(y) + 0.5f) / float(torsoRows);
        for (int x = 0; x < kShirtTexW; ++x) {
            const float u = (float(x) + 0.5f) / float(kShirtTexW);
            // u = 0.25 gives -1, the left side, and u = 0.75 gives +1; the centres of front and
            // back give 0.
            const float side = -std::sin(u * 2.f * engine::math::kPi);  // + the figure's right
            bool second = false;
            switch (l.pattern) {
                case ShirtPattern::plain:
                    break;
                case ShirtPattern::stripes:
                    // Adding 0.5 shifts the stripes by half a width, so the seam at u = 0 falls in
                    // the middle of one. With stripes = 4, u near 0 gives 0 and u near 1 gives 8,
                    // both even, so the first colour runs unbroken across the seam.
                    second = int(std::floor(u * float(l.stripes * 2) + 0.5f)) % 2 == 1;
                    break;
                case ShirtPattern::hoops:
                    second = int(std::floor(v * float(l.stripes))) % 2 == 1;
                    break;
                case ShirtPattern::halves:
                    second = side > 0.f;
                    break;
                case ShirtPattern::sash:
                    // The band's centre is v = 0 on the right side, 0.5 at the front and back
                    // centres and 1 on the left, so the sash falls from right shoulder to left hip
                    // on both faces.
                    second = std::abs(v - (1.f - side) * 0.5f) < 0.16f;
                    break;
            }
            Vec4 c = second ? l.b : l.a;
            c = Shade(c, 1.f - 0.1f * Smooth(0.5f, 1.f, v));  // a touch darker towards the hem
            // Replaces pattern and shading alike on the last 7 of the 110 rows, from y = 103.
            if (v > 0.94f) c = Shade(l.c, 0.95f);             // hem band
            img.Set(x, y, engine::ToColor32(c));
        }
    }
    Painter p(img);
    const Vec4 sleeveL = l.a;
    const Vec4 sleeveR = l.pattern == ShirtPattern::halves ? l.b : l.a;
    const Vec4 sw[4] = {sleeveL, sleeveR, l.c, l.b};
    for (int k = 0; k < 4; ++k)
        p.RoundRect({float(k) * 64.f, float(torsoRows) + 2.f}, {float(k) * 64.f + 63.f, float(kShirtTexH)},
                    0.f, sw[k]);
    if (l.number > 0) {
        // Two digits at most: 107 shows as 7. Zero and negative numbers show nothing.
        const std::string n = std::to_string(l.number % 100);
        const Vec4 outline = Shade(l.numberColor == palette::white ? l.b : l.a, 0.45f);
        const Vec2 back(float(kShirtTexW) * 0.5f, float(torsoRows) * 0.42f);
        // Thick strokes first, thin ones on top: 11 against 6.5 leaves 2.25 pixels of outline on
        // each side.
        p.Digits(n, back, 40.f, 11.f, outline);
        p.Digits(n, back, 40.f, 6.5f, l.numberColor);
        // A small number on the right chest.
        const Vec2 front(float(kShirtTexW) * 0.945f, float(torsoRows) * 0.22f);
        p.Digits(n, front, 12.f, 3.5f, l.numberColor);
    }
    // Crest on the left chest.
    const Vec2 crest(float(kShirtTexW) * 0.07f, float(torsoRows) * 0.22f);
    p.Circle(crest, 7.f, Shade(l.c, 0.9f));
    p.Circle(crest, 4.5f, l.b == l.a ? Shade(l.a, 0.7f) : l.b);
    auto tex = engine::Texture::FromBitmap("ShirtTex:" + l.Key(), img);
    return tex;
}

namespace {

// Torso rings of the shirt (model space), top to bottom.
constexpr LoftRing kShirtRings[] = {
    {1.305f, 0.098f, 0.088f, 0.f}, {1.285f, 0.155f, 0.118f, 0.f}, {1.25f, 0.212f, 0.143f, 0.f},
    {1.19f, 0.232f, 0.156f, 0.f},  {1.08f, 0.22f, 0.151f, 0.f},   {0.96f, 0.195f, 0.141f, 0.f},
    {0.86f, 0.197f, 0.143f, 0.f},  {0.80f, 0.203f, 0.148f, 0.f},
};

// Shares the shirt between bones by height so it bends at the waist instead of breaking: chest
// alone from 1.12 up, hips alone below 0.84, and two mixed bands between. For instance, the ring
// at 1.08 belongs to spine and chest, the one at 0.96 to hips and spine.
engine::BoneWeights TorsoWeights(const Vec3& p) {
    if (p.y >= 1.12f) return OneBone(fig::chest);
    if (p.y >= 0.98f) return TwoBones(fig::spine, fig::chest, Smooth(0.98f, 1.12f, p.y));
    if (p.y >= 0.84f) return TwoBones(fig::hips, fig::spine, Smooth(0.84f, 0.98f, p.y));
    return OneBone(fig::hips);
}

}  // namespace

// Joins separately built parts into one skinned mesh. The torso takes its weights per vertex from
// TorsoWeights, while each other part follows a single bone. A style that matches none of the cuts
// tested here ends up with short sleeves and the round collar.
std::shared_ptr<engine::Mesh> ShirtMesh(const PieceLook& l) {
    const auto cut = ShirtCut(l.style);
    SkinnedBuilder sk;
    {
        MeshBuilder b;
        AddLoft(b, kShirtRings, 28, false, false);
        auto torso = b.Build("torso");
        for (auto& v : torso->vertices) v.uv.y *= kTorsoV;
        sk.Add(*torso, TorsoWeights);
    }
    const bool hasSleeves = cut != ShirtCut::sleeveless;
    const bool longSleeves = cut == ShirtCut::longSleeves;
    for (int side = 0; side < 2; ++side) {
        const float sx = side == 0 ? -1.f : 1.f;
        const int upper = side == 0 ? fig::upperArmL : fig::upperArmR;
        const int lower = side == 0 ? fig::lowerArmL : fig::lowerArmR;
        const Vec3 shoulder = fig::kBoneModel[std::size_t(upper)];
        const Vec2 swatch = Swatch(side == 0 ? swSleeveL : swSleeveR);
        if (hasSleeves) {
            MeshBuilder b;
            // Heights are relative to the shoulder, and the transform below moves them there. The
            // last ring, at -0.14, is where the cuff sits and covers the edge.
            const LoftRing rings[] = {{0.05f, 0.05f, 0.06f, 0.f},
                                      {0.02f, 0.09f, 0.088f, 0.f},
                                      {-0.05f, 0.092f, 0.088f, 0.f},
                                      {-0.14f, 0.083f, 0.08f, 0.f}};
            b.SetTransform(Trs(shoulder + Vec3(sx * 0.005f, 0, 0)));
            AddLoft(b, rings, 14, true, false);
            auto m = b.Build("sleeve");
            SetUv(*m, swatch);
            sk.Add(*m, upper);
            // Cuff.
            MeshBuilder c;
            c.SetTransform(Trs(shoulder + Vec3(0, -0.14f, 0)));
            AddTorus(c, 0.082f, 0.014f, 16, 6);
            auto cm = c.Build("cuff");
            SetUv(*cm, Swatch(swTrim));
            sk.Add(*cm, upper);
            // A long sleeve adds a second loft on the lower arm's bone, so it turns with the
            // forearm while the upper part stays with the upper arm.
            if (longSleeves) {
                MeshBuilder d;
                const LoftRing low[] = {
                    {0.02f, 0.08f, 0.078f, 0.f}, {-0.12f, 0.071f, 0.07f, 0.f}, {-0.2f, 0.066f, 0.066f, 0.f}};
                d.SetTransform(Trs(fig::kBoneModel[std::size_t(lower)]));
                AddLoft(d, low, 12, false, false);
                AddTorus(d, 0.066f, 0.013f, 14, 6);
                auto dm = d.Build("lowSleeve");
                SetUv(*dm, swatch);
                sk.Add(*dm, lower);
            }
        } else {
            MeshBuilder c;  // armhole trim
            // Turned 90 degrees so the ring faces sideways, and tied to the chest below, so it
            // stays with the torso when the arm moves.
            c.SetTransform(Trs(shoulder + Vec3(sx * 0.01f, -0.02f, 0), {0, 0, 90}));
            AddTorus(c, 0.075f, 0.014f, 16, 6);
            auto cm = c.Build("armhole");
            SetUv(*cm, Swatch(swTrim));
            sk.Add(*cm, fig::chest);
        }
    }
    // Collar.
    MeshBuilder c;
    switch (cut) {
        case ShirtCut::polo: {
            const LoftRing collar[] = {{1.35f, 0.105f, 0.1f, -0.005f}, {1.30f, 0.1f, 0.092f, 0.f}};
            AddLoft(c, collar, 18, false, false);
            for (float sx : {-1.f, 1.f}) {
                c.SetTransform(Trs({sx * 0.045f, 1.285f, 0.09f}, {25, sx * -20, sx * 30}));
                AddRoundedBox(c, {0.07f, 0.008f, 0.055f}, 0.004f, 1);
            }
            c.ResetTransform();
            break;
        }
        case ShirtCut::vNeck: {
            // Both tubes end at the same point (0, 1.23, 0.14), the tip of the V in front; the
            // ring after them goes round the neck.
            const Vec3 l1[] = {{-0.09f, 1.3f, 0.05f}, {0.f, 1.23f, 0.14f}};
            const Vec3 r1[] = {{0.09f, 1.3f, 0.05f}, {0.f, 1.23f, 0.14f}};
            const float rad[] = {0.016f};
            AddTube(c, l1, rad, 8);
            AddTube(c, r1, rad, 8);
            c.SetTransform(Trs({0, 1.302f, -0.01f}));
            AddTorus(c, 0.095f, 0.015f, 18, 6);
            c.ResetTransform();
            break;
        }
        // Round collar for the remaining cuts. The depth scale gives 0.098 * 0.92 = 0.09, close to
        // the torso's top ring of 0.098 by 0.088.
        default:
            c.SetTransform(Trs({0, 1.302f, 0.f}, {0, 0, 0}, {1.f, 1.f, 0.92f}));
            AddTorus(c, 0.098f, 0.018f, 20, 6);
            c.ResetTransform();
            break;
    }
    auto collar = c.Build("collar");
    SetUv(*collar, Swatch(swTrim));
    sk.Add(*collar, fig::chest);
    return sk.Build("Shirt:" + l.Key());
}

// Coloured through the builder, not by swatches as the shirt is: SetColor holds for the shapes
// added after it, so it must come before them.
std::shared_ptr<engine::Mesh> ShortsMesh(const PieceLook& l) {
    SkinnedBuilder sk;
    const auto style = ShortsStyle(l.style);
    {
        MeshBuilder b;
        b.SetColor(l.a);
        const LoftRing pelvis[] = {{0.86f, 0.178f, 0.13f, 0.f},
                                   {0.80f, 0.19f, 0.138f, 0.f},
                                   {0.73f, 0.205f, 0.15f, 0.f},
                                   {0.66f, 0.19f, 0.14f, 0.f}};
        AddLoft(b, pelvis, 24, false, true);
        b.SetColor(Shade(l.b, 1.f));
        // Flattens the round waistband to the pelvis' top ring: 0.178 * 0.73 = 0.13. The shirt is
        // wider here, 0.197 by 0.143 at y = 0.86, so its hem hangs outside the band.
        b.SetTransform(Trs({0, 0.852f, 0}, {}, {1.f, 1.f, 0.73f}));
        AddTorus(b, 0.178f, 0.014f, 24, 6);
        auto m = b.Build("pelvis");
        sk.Add(*m, fig::hips);
    }
    const float legLength = style == ShortsStyle::long_ ? 0.34f : 0.22f;
    for (int side = 0; side < 2; ++side) {
        const int bone = side == 0 ? fig::upperLegL : fig::upperLegR;
        const float sx = side == 0 ? -1.f : 1.f;
        const Vec3 hip = fig::kBoneModel[std::size_t(bone)];
        MeshBuilder b;
        b.SetColor(l.a);
        const LoftRing leg[] = {{0.02f, 0.1f, 0.105f, 0.f},
                                {-legLength * 0.5f, 0.104f, 0.104f, 0.f},
                                {-legLength, 0.1f, 0.1f, 0.f}};
        b.SetTransform(Trs(hip + Vec3(sx * 0.012f, 0, 0)));
        AddLoft(b, leg, 16, false, false);
        b.SetColor(l.b);
        b.SetTransform(Trs(hip + Vec3(sx * 0.012f, -legLength, 0)));
        AddTorus(b, 0.1f, 0.013f, 16, 6);
        if (style == ShortsStyle::striped) {
            // A side stripe down the outside of each leg.
            b.SetTransform(Trs(hip + Vec3(sx * 0.113f, -legLength * 0.5f + 0.02f, 0)));
            // The 0.02 in the centre and the extra 0.04 of length go together: with legLength 0.22
            // the box runs from 0.04 above the hip joint down to the hem at -0.22.
            AddBox(b, {0.012f, legLength + 0.04f, 0.05f});
        }
        auto m = b.Build("shortsLeg");
        sk.Add(*m, bone);
    }
    return sk.Build("Shorts:" + l.Key());
}

// Each side gives two parts: the sock follows the shin and the boot follows the foot, so the ankle
// can bend between them.
std::shared_ptr<engine::Mesh> BootsMesh(const PieceLook& l) {
    SkinnedBuilder sk;
    const auto style = BootStyle(l.style);
    for (int side = 0; side < 2; ++side) {
        const float sx = side == 0 ? -1.f : 1.f;
        const int shin = side == 0 ? fig::lowerLegL : fig::lowerLegR;
        const int footBone = side == 0 ? fig::footL : fig::footR;
        const Vec3 knee = fig::kBoneModel[std::size_t(shin)];
        const Vec3 ankle = fig::kBoneModel[std::size_t(footBone)];
        {
            MeshBuilder b;
            b.SetColor(l.c);
            const LoftRing sock[] = {
                {-0.03f, 0.074f, 0.074f, 0.f}, {-0.16f, 0.072f, 0.074f, 0.f}, {-0.3f, 0.068f, 0.07f, 0.f}};
            b.SetTransform(Trs(knee));
            AddLoft(b, sock, 14, false, false);
            b.SetColor(l.b);
            b.SetTransform(Trs(knee + Vec3(0, -0.035f, 0)));
            AddTorus(b, 0.075f, 0.012f, 14, 6);
            b.SetTransform(Trs(knee + Vec3(0, -0.065f, 0)));
            AddTorus(b, 0.074f, 0.009f, 14, 6);
            auto m = b.Build("sock");
            sk.Add(*m, shin);
        }
        MeshBuilder b;
        // Set 0.05 forward of the ankle, so the 0.28 long shoe reaches 0.19 towards the toes and
        // 0.09 back to the heel.
        const Vec3 c = ankle + Vec3(0, -0.02f, 0.05f);
        b.SetColor(l.a);
        b.SetTransform(Trs(c));
        AddRoundedBox(b, {0.13f, 0.12f, 0.28f}, 0.055f, 3);
        if (style == BootStyle::highTop) {
            b.SetTransform(Trs(ankle + Vec3(0, 0.06f, -0.005f)));
            AddCylinder(b, 0.078f, 0.12f, 14);
        }
        b.SetColor(style == BootStyle::flash ? l.b : Shade(l.a, 0.55f));
        // The sole is 0.01 wider and longer than the shoe above it and reaches 0.01 lower, so its
        // edge shows all round.
        b.SetTransform(Trs(c + Vec3(0, -0.056f, 0.f)));
        AddRoundedBox(b, {0.14f, 0.028f, 0.29f}, 0.012f, 1);
        // Accent flash on the outside and laces on top.
        b.SetColor(l.b);
        // Half the shoe's width is 0.065, so this 0.012 thick strip stands out by 0.005; sx puts
        // it on the outer side of each foot.
        b.SetTransform(Trs(c + Vec3(sx * 0.064f, 0.005f, 0.01f), {0, 0, 0}));
        AddRoundedBox(b, {0.012f, 0.035f, 0.16f}, 0.006f, 1);
        b.SetColor(palette::offWhite);
        for (int k = 0; k < 3; ++k) {
            b.SetTransform(Trs(c + Vec3(0, 0.058f, 0.03f + 0.035f * float(k)), {-12, 0, 0}));
            AddBox(b, {0.05f, 0.008f, 0.012f});
        }
        auto m = b.Build("boot");
        sk.Add(*m, footBone);
    }
    return sk.Build("Boots:" + l.Key());
}

}  // namespace game::pieces
