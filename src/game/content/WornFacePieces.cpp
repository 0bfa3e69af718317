// Face pieces (glasses, masks, moustaches...), face paints and beards, around the head's centre.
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

// Starts in colour l.a, then lets the case for the style add its shapes in head space. There is no
// default, so a style that matches no case adds no geometry and the empty builder still goes to
// Built. Colour and transform are builder state that carries over to the next shape, which is why
// cases reset the transform before adding tubes given in head coordinates.
std::shared_ptr<engine::Mesh> FaceMesh(const PieceLook& l) {
    MeshBuilder b;
    b.SetColor(l.a);
    const Vec3 eyes[2] = {fig::kEyeL, fig::kEyeR};
    // Side arms shared by both kinds of glasses that need them and the sunglasses. z and y place
    // the front hinge; each arm goes outward to x 0.245, then back to z -0.04 while dropping 0.01.
    // It draws with the builder's current colour and transform, so set the colour and clear the
    // transform first.
    auto arms = [&](float z, float y) {
        for (float sx : {-1.f, 1.f}) {
            const Vec3 p[] = {
                {sx * 0.17f, y, z - 0.02f}, {sx * 0.245f, y, z - 0.1f}, {sx * 0.252f, y - 0.01f, -0.04f}};
            const float r[] = {0.01f};
            AddTube(b, p, r, 6);
        }
    };
    switch (FaceStyle(l.style)) {
        case FaceStyle::roundGlasses:
            for (const Vec3& e : eyes) {
                // The torus lies flat by default, so a quarter turn about x stands it up to face
                // forward around the eye.
                b.SetTransform(Trs(e + Vec3(0, 0, 0.045f), {90, 0, 0}));
                AddTorus(b, 0.06f, 0.011f, 20, 6);
            }
            // The bridge and arms are in head coordinates and would otherwise inherit the last
            // rim's offset and turn.
            b.ResetTransform();
            {
                const Vec3 p[] = {{-0.03f, 0.02f, 0.262f}, {0, 0.03f, 0.266f}, {0.03f, 0.02f, 0.262f}};
                const float r[] = {0.009f};
                AddTube(b, p, r, 6);
            }
            arms(0.255f, 0.025f);
            break;
        case FaceStyle::sunglasses:
            b.SetColor(l.b);
            // Lenses are balls squashed to 0.022 in depth. Adding a tenth of the eye's own x moves
            // each one outward on its own side, because the sign follows the eye.
            for (const Vec3& e : eyes)
                Sphere(b, e + Vec3(e.x * 0.1f, -0.005f, 0.05f), {0.075f, 0.055f, 0.022f});
            b.SetColor(l.a);
            {
                const Vec3 p[] = {{-0.16f, 0.05f, 0.225f}, {0, 0.058f, 0.27f}, {0.16f, 0.05f, 0.225f}};
                const float r[] = {0.013f};
                AddTube(b, p, r, 6);
            }
            arms(0.245f, 0.045f);
            break;
        case FaceStyle::heroMask:
            // Covers the front half of the head from 88 degrees on one side to 88 on the other, 6%
            // outside the head surface.
            AddEllipsoidPatch(b, {0, 0, 0}, R * 1.06f, 70.f, 100.f, -88.f, 88.f, 22, 5);
            for (float sx : {-1.f, 1.f}) {
                const Vec3 p[] = {
                    {sx * 0.25f, 0.02f, -0.06f}, {sx * 0.29f, -0.03f, -0.14f}, {sx * 0.3f, -0.1f, -0.18f}};
                const float r[] = {0.025f, 0.02f, 0.01f};
                AddTube(b, p, r, 6);
            }
            b.SetColor(palette::white);
            // Scaling the eye position by 1.085 pushes it away from the head's centre, so the
            // white shapes come through the mask shell at 1.06.
            for (const Vec3& e : eyes) Sphere(b, e * 1.085f + Vec3(0, 0.004f, 0), {0.048f, 0.03f, 0.02f});
            break;
        case FaceStyle::moustache:
            for (float sx : {-1.f, 1.f}) {
                // Both halves start at the same centre point, where they are thickest, so they
                // join without a gap. Each dips to y -0.07 and then rises to a thin tip at -0.025.
                const Vec3 p[] = {{0, -0.058f, 0.25f},
                                  {sx * 0.06f, -0.07f, 0.24f},
                                  {sx * 0.11f, -0.06f, 0.215f},
                                  {sx * 0.14f, -0.025f, 0.185f}};
                const float r[] = {0.026f, 0.024f, 0.016f, 0.006f};
                AddTube(b, p, r, 8);
            }
            break;
        case FaceStyle::clownNose:
            Sphere(b, {0, -0.025f, 0.262f}, Vec3(0.055f), 14, 10);
            b.SetColor(palette::white);
            // The highlight's centre is about 0.055 from the nose's centre, equal to the nose
            // radius, so roughly half of the small ball stands out of the surface.
            Sphere(b, {0.018f, -0.005f, 0.31f}, Vec3(0.012f), 6, 4);
            break;
        case FaceStyle::eyePatch:
            b.SetColor(palette::ink);
            Sphere(b, fig::kEyeL + Vec3(0, 0, 0.028f), {0.065f, 0.055f, 0.02f});
            // HeadRing leaves the transform alone, so this 22 degree roll about z slants the whole
            // strap. It has to be set after Sphere, which resets the transform.
            b.SetTransform(Trs({0, 0, 0}, {0, 0, 22}));
            HeadRing(b, 90.f, 1.04f, 0.01f);
            b.ResetTransform();
            break;
        case FaceStyle::goggles:
            b.SetColor(l.b);
            HeadRing(b, 84.f, 1.06f, 0.022f);
            b.SetColor(l.a);
            // The scale flattens the box along with its rounded corners: 0.15 in y becomes 0.0825
            // and 0.1 in z becomes 0.04.
            b.SetTransform(Trs({0, 0.02f, 0.255f}, {}, {1.f, 0.55f, 0.4f}));
            AddRoundedBox(b, {0.3f, 0.15f, 0.1f}, 0.05f, 3);
            b.ResetTransform();
            b.SetColor(palette::white);
            Sphere(b, {0.07f, 0.045f, 0.28f}, {0.02f, 0.012f, 0.008f});
            break;
        case FaceStyle::glasses3d:
            b.SetColor(palette::white);
            b.SetTransform(Trs({0, 0.025f, 0.258f}));
            AddRoundedBox(b, {0.3f, 0.085f, 0.02f}, 0.01f, 1);
            b.SetColor(palette::red);
            // SetTransform replaces the frame's placement instead of adding to it, so the lens
            // offset is measured from the eye itself.
            b.SetTransform(Trs(fig::kEyeL + Vec3(0, 0.01f, 0.054f)));
            AddBox(b, {0.1f, 0.058f, 0.012f});
            b.SetColor(palette::sky);
            b.SetTransform(Trs(fig::kEyeR + Vec3(0, 0.01f, 0.054f)));
            AddBox(b, {0.1f, 0.058f, 0.012f});
            b.ResetTransform();
            b.SetColor(palette::white);
            arms(0.25f, 0.03f);
            break;
    }
    return Built(b, "Face:" + l.Key());
}

namespace {

/// A patch hugging the head (face paint), polar and azimuth ranges in degrees.
void Decal(MeshBuilder& b, float pol0, float pol1, float az0, float az1, float k = 1.012f) {
    // The factor k lifts the paint 1.2% off the head by default, so the two surfaces don't
    // coincide and flicker.
    AddEllipsoidPatch(b, {0, 0, 0}, R * k, pol0, pol1, az0, az1, 6, 4);
}

// Lays a 2D outline on the head like a sticker: it is placed at the given direction, turned so its
// z axis points outward, and scaled. Keep polar away from 0 and 180, where the outward direction
// is parallel to the up vector. The builder's transform is cleared on return.
void Flat(MeshBuilder& b, std::span<const Vec2> outline, float polar, float azimuth, float scale) {
    const Vec3 d = SphereDir(polar, azimuth);
    const Vec3 pos = d * R * 1.005f;
    const Quat q = engine::math::LookRotation(d, Vec3(0, 1, 0));
    b.SetTransform(glm::translate(glm::mat4(1.f), pos) * glm::mat4_cast(q) *
                   glm::scale(glm::mat4(1.f), Vec3(scale)));
    // Dividing by scale cancels the scaling in the transform, so the plate keeps a depth of 0.01
    // at any size; at scale 0.045 the depth passed is about 0.222. Scale must not be zero.
    AddExtruded(b, outline, 0.01f / scale);
    b.ResetTransform();
}

}  // namespace

std::shared_ptr<engine::Mesh> PaintMesh(const PieceLook& l) {
    MeshBuilder b;
    b.SetColor(l.a);
    switch (FacePaintStyle(l.style)) {
        case FacePaintStyle::flagStripes:
            for (float s : {-1.f, 1.f}) {
                const Vec4 cols[3] = {l.a, l.b, l.c};
                for (int i = 0; i < 3; ++i) {
                    b.SetColor(cols[i]);
                    // Stripes are 9 degrees wide and touch: 26 to 35, 35 to 44 and 44 to 53. l.a
                    // is nearest the nose on both cheeks.
                    const float a0 = 26.f + 9.f * float(i), a1 = a0 + 9.f;
                    // Mirroring negates and also swaps the limits, so the range still rises: 26 to
                    // 35 becomes -35 to -26.
                    if (s < 0)
                        Decal(b, 96.f, 116.f, -a1, -a0);
                    else
                        Decal(b, 96.f, 116.f, a0, a1);
                }
            }
            break;
        case FacePaintStyle::cheekBars:
            // Two bars on each cheek, at polar 98 to 102 and 106 to 110, leaving a 4 degree gap.
            for (float s : {-1.f, 1.f})
                for (int i = 0; i < 2; ++i)
                    Decal(b, 98.f + 8.f * float(i), 102.f + 8.f * float(i), s < 0 ? -56.f : 28.f,
                          s < 0 ? -28.f : 56.f);
            break;
        case FacePaintStyle::warPaint:
            Decal(b, 95.f, 103.f, -70.f, 70.f);
            b.SetColor(l.b);
            // The vertical bars begin at 103, exactly where the band across the face ends, so they
            // hang from it without overlap.
            for (float az : {-40.f, 40.f}) Decal(b, 103.f, 118.f, az - 4.f, az + 4.f);
            break;
        case FacePaintStyle::cheekStar: {
            const auto star = Painter::StarPoints({0, 0}, 1.f, 0.45f);
            std::vector<Vec2> flipped;
            // Negating y turns the star upside down relative to the points Painter returns, and
            // reverses the direction in which the outline is walked.
            for (const Vec2& p : star) flipped.emplace_back(p.x, -p.y);
            for (float az : {-40.f, 40.f}) Flat(b, flipped, 104.f, az, 0.045f);
            break;
        }
        case FacePaintStyle::cheekHeart: {
            std::vector<Vec2> heart;
            // Stops one step before a full turn, since a 25th point would repeat the first.
            for (int i = 0; i < 24; ++i) {
                const float t = float(i) / 24.f * 2.f * engine::math::kPi;
                // The exponent is a whole number, so a negative sine keeps its sign and gives the
                // left half instead of NaN. Dividing by 17 puts the lower tip at y -1, reached at
                // t = pi: (-13 - 5 + 2 - 1) / 17.
                heart.emplace_back(
                    16.f * std::pow(std::sin(t), 3.f) / 17.f,
                    (13.f * std::cos(t) - 5.f * std::cos(2 * t) - 2.f * std::cos(3 * t) - std::cos(4 * t)) /
                        17.f);
            }
            for (float az : {-40.f, 40.f}) Flat(b, heart, 104.f, az, 0.042f);
            break;
        }
        case FacePaintStyle::halfFace:
            // The two halves meet at azimuth 0, down the middle of the face, and share the same
            // polar range.
            Decal(b, 50.f, 125.f, 0.f, 92.f);
            b.SetColor(l.b);
            Decal(b, 50.f, 125.f, -92.f, 0.f);
            break;
    }
    return Built(b, "Paint:" + l.Key());
}

std::shared_ptr<engine::Mesh> BeardMesh(const PieceLook& l) {
    MeshBuilder b;
    b.SetColor(l.a);
    // Builds a beard shell between -width and +width degrees of azimuth. k is the base distance
    // from the head, top the upper edge at the front, and volume the extra thickness towards the
    // chin. Width must not be zero, as it is a divisor.
    auto jaw = [&](float k, float top, float volume, float width) {
        AddSurface(
            b,
            [&](float u, float v) {
                const float az = -width + 2.f * width * u;
                const float t = std::abs(az) / width;
                // With top 110 and width 96, the upper edge is at 110 in front, 102 at azimuth 48
                // and 78 at 96.
                const float pol0 = top - (top - 78.f) * t * t;  // rises to the ears at the sides
                const float pol = pol0 + (160.f - pol0) * v;
                // Thickness grows from polar 100 down to 160, and the sides get 40% of it. With k
                // 1.06 and volume 0.12 the lower edge reaches 1.18 at the front but 1.108 at the
                // sides.
                const float kk = k + volume * Smooth(100.f, 160.f, pol) * (1.f - t * 0.6f);
                return SphereDir(pol, az) * R * kk;
            },
            22, 8);
    };
    switch (BeardStyle(l.style)) {
        case BeardStyle::full:
            jaw(1.06f, 110.f, 0.12f, 96.f);
            break;
        case BeardStyle::goatee:
            AddEllipsoidPatch(b, {0, 0, 0}, R * 1.07f, 118.f, 152.f, -24.f, 24.f, 8, 5);
            break;
        case BeardStyle::stubble:
            // Darkens the colour channels by a tenth and forces alpha to 1, so the factor doesn't
            // make the stubble see-through.
            b.SetColor(Vec4(Vec3(l.a) * 0.9f, 1.f));
            jaw(1.012f, 108.f, 0.f, 94.f);
            break;
        case BeardStyle::longBeard: {
            jaw(1.06f, 110.f, 0.12f, 96.f);
            // The hanging part starts wide at the chin, under the same jaw shell as the full
            // beard, and narrows from 0.12 to 0.03.
            const Vec3 p[] = {{0, -0.2f, 0.16f}, {0, -0.3f, 0.17f}, {0, -0.42f, 0.15f}};
            const float r[] = {0.12f, 0.09f, 0.03f};
            AddTube(b, p, r, 12);
            break;
        }
        case BeardStyle::chinStrap: {
            std::vector<Vec3> pts;
            for (int i = 0; i <= 16; ++i) {
                // Seventeen points from -95 to 95 degrees, with the ninth at the middle of the
                // chin. Squaring t keeps the strap low around the chin: polar is 145 there, 130
                // halfway and 85 at the ends.
                const float az = -95.f + 190.f * float(i) / 16.f;
                const float t = std::abs(az) / 95.f;
                pts.push_back(SphereDir(145.f - 60.f * t * t, az) * R * 1.04f);
            }
            const float r[] = {0.02f};
            AddTube(b, pts, r, 6);
            break;
        }
    }
    return Built(b, "Beard:" + l.Key());
}

}  // namespace game::pieces
