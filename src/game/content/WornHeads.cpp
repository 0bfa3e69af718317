// Head pieces: hair styles, caps, hats, helmets and ornaments, around the head's centre.
#include <cmath>
#include <functional>

#include "game/content/LookMath.h"
#include "game/content/LookPalette.h"
#include "game/content/LookShapes.h"
#include "game/content/WornPieceMeshes.h"

namespace game::pieces {

using engine::MeshBuilder;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
namespace fig = figure;

namespace {

/// Polar angle of the hairline at an azimuth (front low forehead, higher at the sides, lower at the back).
float Hairline(float az, float front = 58.f, float back = 112.f) {
    // t goes from 0 at the front to 1 at the back and is the same for both signs of az. With the
    // defaults the result is 58 in front, about 89 at the side and 112 behind.
    const float t = (1.f - std::cos(az * engine::math::kDeg2Rad)) * 0.5f;
    return front + (back - front) * std::pow(t, 0.8f);
}

// Wraps a shell from the crown down to the hairline, so each column of the surface ends at its own
// polar angle. k is the distance from the centre relative to the head, and bump, if given, adds to
// it from polar and azimuth in degrees. Azimuths -180 and 180 are the same line, so bump should
// return equal values there or the back seam opens.
void HairShell(MeshBuilder& b, float k, float front, float back,
               const std::function<float(float, float)>& bump = nullptr, const Vec3& centre = Vec3(0)) {
    AddSurface(
        b,
        [&](float u, float v) {
            const float az = -180.f + 360.f * u;
            const float pol = v * Hairline(az, front, back);
            const float extra = bump ? bump(pol, az) : 0.f;
            return centre + SphereDir(pol, az) * R * (k + extra);
        },
        32, 10);
}

}  // namespace

// Places a cone with its base at the given point and its axis along dir. The centre is moved by
// half the length times dir, so dir should be about unit length. It overwrites the builder's
// transform and clears it on return.
void Cone(MeshBuilder& b, const Vec3& base, const Vec3& dir, float radius, float length, int seg) {
    // The up vector must not be parallel to dir, so nearly vertical cones use z as up instead of
    // y.
    const Quat q = engine::math::LookRotation(dir, std::abs(dir.y) > 0.9f ? Vec3(0, 0, 1) : Vec3(0, 1, 0));
    // Our cone runs along y; turn y onto z first.
    glm::mat4 m = glm::translate(glm::mat4(1.f), base + dir * (length * 0.5f)) * glm::mat4_cast(q) *
                  glm::mat4_cast(engine::math::Euler(90, 0, 0));
    b.SetTransform(m);
    AddCone(b, radius, length, seg);
    b.ResetTransform();
}

// Draws a unit sphere stretched by radii, which makes it an ellipsoid when they differ. It
// replaces the builder's transform instead of combining with it, and leaves it reset. A caller
// that needs its own transform afterwards has to set it again.
void Sphere(MeshBuilder& b, const Vec3& c, const Vec3& radii, int seg, int rings) {
    b.SetTransform(Trs(c, {}, radii));
    AddSphere(b, 1.f, seg, rings);
    b.ResetTransform();
}

// Runs a tube around the head at one polar angle and tilts it about x. It doesn't set or clear the
// transform, so one set by the caller applies to the ring.
void HeadRing(MeshBuilder& b, float polar, float k, float tube, float tiltX, int seg) {
    std::vector<Vec3> pts;
    // The loop includes seg itself, so the last point repeats the first at 360 degrees and closes
    // the ring.
    for (int i = 0; i <= seg; ++i) {
        const float az = 360.f * float(i) / float(seg);
        Vec3 p = SphereDir(polar, az) * R * k;
        p = engine::math::Euler(tiltX, 0, 0) * p;
        pts.push_back(p);
    }
    const float r[] = {tube};
    AddTube(b, pts, r, 8);
}

// Starts in l.a, and cases switch to l.b, shades or palette colours for their details. As there is
// no default, a style without a case leaves the builder empty, and that is what Built receives.
std::shared_ptr<engine::Mesh> HeadMesh(const PieceLook& l) {
    MeshBuilder b;
    b.SetColor(l.a);
    const auto s = HeadStyle(l.style);
    switch (s) {
        case HeadStyle::shortHair:
            // Three shallow waves around the head. Smooth fades them out at the crown, where all
            // azimuths meet in one point and must agree on the radius; at the back seam the sine
            // is zero from both sides.
            HairShell(b, 1.07f, 56.f, 108.f, [](float pol, float az) {
                return 0.012f * std::sin(az * engine::math::kDeg2Rad * 3.f) * Smooth(0, 30, pol);
            });
            Sphere(b, SphereDir(52, 0) * R * 1.02f + Vec3(0.03f, 0.01f, 0),
                   {0.09f, 0.035f, 0.05f});  // fringe
            break;
        case HeadStyle::spikyHair: {
            HairShell(b, 1.06f, 56.f, 108.f);
            int n = 0;
            // Three rings of spikes: 3 near the crown, then 6, then 6 turned by 30 degrees so they
            // sit between those above. The n term twists successive spikes by 0, 10 or 20 degrees
            // to break the regular pattern.
            for (float pol : {10.f, 38.f, 62.f})
                for (int i = 0; i < (pol < 20 ? 3 : 6); ++i) {
                    const float az =
                        (pol < 20 ? 120.f : 60.f) * float(i) + (pol > 50 ? 30.f : 0.f) + 10.f * float(n % 3);
                    // Keeps the lowest ring off the face. Skipped spikes don't advance n, so here
                    // azimuths 30 and 340 drop out and 4 of the 6 remain, making 13 spikes in all.
                    if (pol > 50 && std::abs(engine::math::DeltaAngle(az, 0)) < 40) continue;
                    const Vec3 d = SphereDir(pol, az);
                    // Adding an upward and backward vector sweeps the spikes back. The sum is
                    // normalised because Cone uses the direction's length to place the centre.
                    Cone(b, d * R * 1.0f, glm::normalize(d + Vec3(0, 0.35f, -0.25f)), 0.055f,
                         0.15f + 0.03f * Hash01(std::uint32_t(n)));
                    ++n;
                }
            break;
        }
        case HeadStyle::afro:
            b.SetTransform(Trs({0, 0.07f, -0.03f}));
            // Both sines vanish where the surface closes: the polar one at the crown and the
            // azimuth one at the back seam. The lumps therefore leave no tear.
            AddEllipsoidPatch(b, {0, 0, 0}, R * Vec3(1.45f, 1.3f, 1.4f), 0.f, 125.f, -180.f, 180.f, 30, 14,
                              [](float pol, float az) {
                                  return 1.f + 0.035f * std::sin(az * engine::math::kDeg2Rad * 7.f) *
                                                   std::sin(pol * engine::math::kDeg2Rad * 9.f);
                              });
            b.ResetTransform();
            break;
        case HeadStyle::mohawk: {
            // The cropped sides use a darker l.b, and the crest goes back to l.a.
            b.SetColor(Shade(l.b, 0.9f));
            HairShell(b, 1.025f, 60.f, 110.f);
            b.SetColor(l.a);
            for (int i = 0; i < 8; ++i) {
                // A signed angle along the middle of the head: negative is in front of the crown,
                // positive behind. It runs from -55 to 85, and the next line turns the sign into
                // azimuth 0 or 180.
                const float pol = -55.f + 20.f * float(i);
                const Vec3 d = pol < 0 ? SphereDir(-pol, 0) : SphereDir(pol, 180);
                // The spike at i = 3 is longest at 0.17, falling to 0.14 at the front and 0.13 at
                // the back. Starting at 0.98 sinks the bases slightly into the head.
                Cone(b, d * R * 0.98f, d, 0.05f, 0.17f - 0.01f * std::abs(float(i) - 3.f));
            }
            break;
        }
        case HeadStyle::ponytail: {
            HairShell(b, 1.065f, 56.f, 112.f);
            const Vec3 p[] = {{0, 0.06f, -0.25f}, {0, 0.0f, -0.32f}, {0, -0.12f, -0.34f}, {0, -0.24f, -0.3f}};
            const float r[] = {0.06f, 0.065f, 0.05f, 0.025f};
            AddTube(b, p, r, 10);
            b.SetColor(l.b);
            // The hair tie sits near the first point of the tail. Its outer radius of 0.068
            // exceeds the tail's 0.06 there, so it shows around the hair.
            b.SetTransform(Trs({0, 0.055f, -0.255f}, {70, 0, 0}));
            AddTorus(b, 0.05f, 0.018f, 12, 6);
            b.ResetTransform();
            break;
        }
        case HeadStyle::longHair:
            // The flare begins at polar 85 and takes the shell from 1.07 to 1.23 at 150. The front
            // hairline ends at 56, so hair over the forehead is not pushed out.
            HairShell(b, 1.07f, 56.f, 150.f,
                      [](float pol, float) { return 0.16f * Smooth(85.f, 150.f, pol); });
            break;
        case HeadStyle::bun:
            HairShell(b, 1.065f, 56.f, 110.f);
            Sphere(b, {0, 0.26f, -0.08f}, Vec3(0.1f));
            break;
        case HeadStyle::buzzCut:
            HairShell(b, 1.025f, 60.f, 110.f);
            break;
        case HeadStyle::quiff:
            HairShell(b, 1.06f, 60.f, 108.f);
            // A separate flattened ellipsoid forms the raised front, tipped about x by 25 degrees.
            b.SetTransform(Trs({0.0f, 0.2f, 0.1f}, {-25, 0, 0}));
            AddEllipsoidPatch(b, {0, 0, 0}, {0.16f, 0.09f, 0.15f}, 0.f, 180.f, -180.f, 180.f, 18, 10);
            b.ResetTransform();
            break;
        case HeadStyle::curly: {
            HairShell(b, 1.04f, 58.f, 110.f);
            // Positions come from hashes of the index, so the same curls appear each time the mesh
            // is built. Multiplying by 3 and adding 1 or 2 gives azimuth and polar separate
            // inputs.
            for (std::uint32_t i = 0; i < 34; ++i) {
                const float az = 360.f * Hash01(i * 3u + 1u);
                // The square root spreads curls more evenly over the scalp; without it they would
                // crowd at the crown. The factor 0.92 holds their centres back from the hairline.
                const float pol = Hairline(az) * std::sqrt(Hash01(i * 3u + 2u)) * 0.92f;
                Sphere(b, SphereDir(pol, az) * R * 1.06f, Vec3(0.05f), 8, 6);
            }
            break;
        }
        case HeadStyle::cap:
        case HeadStyle::backwardsCap: {
            // Both caps share one model, and the half turn moves the brim to the back.
            const float turn = s == HeadStyle::backwardsCap ? 180.f : 0.f;
            b.SetTransform(Trs({0, 0.015f, 0}, {-6, turn, 0}));
            AddEllipsoidPatch(b, {0, 0, 0}, R * 1.1f, 0.f, 82.f, -180.f, 180.f, 28, 10);
            b.SetColor(l.b);
            AddSurface(
                b,
                [&](float u, float v) {
                    const float az = -75.f + 150.f * u;
                    // The brim is longest straight ahead, reaching 0.445 from the axis, and
                    // narrows to about 0.328 at its ends 75 degrees to each side.
                    const float rr = 0.255f + 0.19f * v * std::cos(az * engine::math::kDeg2Rad * 0.9f);
                    const float a = az * engine::math::kDeg2Rad;
                    // Squaring v bends the brim down towards its outer edge, from y 0.04 to -0.01.
                    return Vec3(std::sin(a) * rr * 1.0f, 0.04f - 0.05f * v * v, std::cos(a) * rr);
                },
                16, 4, true);
            Sphere(b, {0, 0.265f, 0}, Vec3(0.028f, 0.016f, 0.028f));
            // Panel seams.
            b.SetColor(Shade(l.a, 0.75f));
            for (float az : {-60.f, 60.f, 180.f}) {
                std::vector<Vec3> pts;
                for (int i = 0; i <= 8; ++i)
                    pts.push_back(SphereDir(8.f + 70.f * float(i) / 8.f, az) * R * 1.105f);
                const float r[] = {0.006f};
                AddTube(b, pts, r, 5);
            }
            b.ResetTransform();
            break;
        }
        case HeadStyle::headband:
            HeadRing(b, 62.f, 1.1f, 0.03f, -10.f);
            b.SetColor(l.b);
            HeadRing(b, 62.f, 1.13f, 0.012f, -10.f);
            break;
        case HeadStyle::beanie:
            // The ribs are 24 waves around the head. The count has to be a whole number so that
            // they match where the surface closes at the back.
            AddEllipsoidPatch(
                b, {0, 0.02f, 0}, R * 1.1f, 0.f, 84.f, -180.f, 180.f, 30, 10,
                [](float, float az) { return 1.f + 0.012f * std::sin(az * engine::math::kDeg2Rad * 24.f); });
            b.SetColor(l.b);
            b.SetTransform(Trs({0, 0.02f, 0}));
            // The folded cuff stands outside the knitted shell, 1.17 against 1.1, and ends 2
            // degrees lower, covering the shell's edge.
            AddEllipsoidPatch(b, {0, 0, 0}, R * 1.17f, 66.f, 86.f, -180.f, 180.f, 30, 3);
            b.ResetTransform();
            Sphere(b, {0, 0.3f, 0}, Vec3(0.075f), 10, 8);
            break;
        case HeadStyle::cowboyHat: {
            const LoftRing crown[] = {
                {0.34f, 0.15f, 0.17f, 0.f}, {0.32f, 0.19f, 0.21f, 0.f}, {0.13f, 0.21f, 0.22f, 0.f}};
            AddLoft(b, crown, 24, true, false);
            AddSurface(
                b,
                [&](float u, float v) {
                    const float a = u * 2.f * engine::math::kPi;
                    const float rr = 0.2f + 0.24f * v;
                    // The brim curls up at the sides and stays level at front and back: at the
                    // outer edge the lift is 0.09 where the sine is 1 or -1, and 0 where it is 0.
                    const float up = 0.09f * v * v * std::abs(std::sin(a));
                    return Vec3(std::sin(a) * rr, 0.13f + up, std::cos(a) * rr * 1.05f);
                },
                28, 4, true);
            b.SetColor(l.b);
            // The z stretch of 1.05 matches the one in the brim, so the band follows the same
            // oval.
            b.SetTransform(Trs({0, 0.16f, 0}, {}, {1.f, 1.f, 1.05f}));
            AddTorus(b, 0.212f, 0.022f, 24, 6);
            b.ResetTransform();
            break;
        }
        case HeadStyle::topHat:
            // Cylinders are placed by their middle, so this one spans y 0.16 to 0.48 and its foot
            // is inside the brim, which spans 0.155 to 0.175.
            b.SetTransform(Trs({0, 0.32f, 0}));
            AddCylinder(b, 0.16f, 0.32f, 22);
            b.SetTransform(Trs({0, 0.165f, 0}));
            AddCylinder(b, 0.32f, 0.02f, 26);
            b.SetColor(l.b);
            b.SetTransform(Trs({0, 0.21f, 0}));
            // The band is 0.003 wider than the hat's body, so the two surfaces don't coincide.
            AddCylinder(b, 0.163f, 0.06f, 22);
            b.ResetTransform();
            break;
        case HeadStyle::bucketHat: {
            const LoftRing crown[] = {
                {0.3f, 0.17f, 0.17f, 0.f}, {0.25f, 0.23f, 0.23f, 0.f}, {0.1f, 0.265f, 0.265f, 0.f}};
            AddLoft(b, crown, 24, true, false);
            const LoftRing brim[] = {{0.1f, 0.26f, 0.26f, 0.f}, {0.02f, 0.38f, 0.38f, 0.f}};
            AddLoft(b, brim, 24, false, false);
            // A darker lining under the brim, 0.005 narrower than the outside so the two layers
            // stay apart.
            const LoftRing brimIn[] = {{0.02f, 0.375f, 0.375f, 0.f}, {0.095f, 0.255f, 0.255f, 0.f}};
            b.SetColor(Shade(l.a, 0.8f));
            AddLoft(b, brimIn, 24, false, false);
            b.SetColor(l.b);
            b.SetTransform(Trs({0, 0.13f, 0}));
            AddTorus(b, 0.255f, 0.018f, 24, 6);
            b.ResetTransform();
            break;
        }
        case HeadStyle::partyHat: {
            const int bands = 5;
            for (int i = 0; i < bands; ++i) {
                // The cone is cut into five bands of alternating colour, since colour is set per
                // shape. The first runs from y 0.2 to 0.268, with its radius shrinking from 0.14
                // to 0.114.
                const float t0 = float(i) / float(bands), t1 = float(i + 1) / float(bands);
                const LoftRing ring[] = {
                    {0.2f + 0.34f * t0, 0.14f * (1 - t0), 0.14f * (1 - t0), 0.f},
                    {0.2f + 0.34f * t1, 0.14f * (1 - t1) + 0.002f, 0.14f * (1 - t1) + 0.002f, 0.f}};
                b.SetColor(i % 2 == 0 ? l.a : l.b);
                b.SetTransform(Trs({0.02f, 0, 0}, {-8, 0, -10}));
                AddLoft(b, ring, 16, i == 0, false);
            }
            b.SetColor(palette::yellow);
            b.SetTransform(Trs({0.02f, 0, 0}, {-8, 0, -10}));
            Sphere(b, {0, 0.55f, 0}, Vec3(0.045f));
            b.ResetTransform();
            break;
        }
        case HeadStyle::crown: {
            const LoftRing ring[] = {{0.27f, 0.2f, 0.2f, 0.f}, {0.16f, 0.19f, 0.19f, 0.f}};
            AddLoft(b, ring, 24, false, false);
            for (int i = 0; i < 6; ++i) {
                const float a = float(i) * 60.f * engine::math::kDeg2Rad;
                // The points start at 0.26, just under the rim at 0.27, so no gap shows, and lean
                // slightly outward.
                Cone(b, Vec3(std::sin(a) * 0.195f, 0.26f, std::cos(a) * 0.195f),
                     Vec3(std::sin(a) * 0.15f, 1, std::cos(a) * 0.15f), 0.045f, 0.11f, 8);
            }
            // Jewels use the same six angles as the points, so one sits below each. They come in a
            // second loop so that their colours don't spill onto the points.
            for (int i = 0; i < 6; ++i) {
                const float a = float(i) * 60.f * engine::math::kDeg2Rad;
                b.SetColor(i % 2 == 0 ? palette::red : palette::sky);
                Sphere(b, {std::sin(a) * 0.2f, 0.215f, std::cos(a) * 0.2f}, Vec3(0.025f), 8, 6);
            }
            break;
        }
        case HeadStyle::vikingHelmet: {
            AddEllipsoidPatch(b, {0, 0.02f, 0}, R * 1.12f, 0.f, 86.f, -180.f, 180.f, 28, 10);
            b.SetColor(l.b);
            // The rim ring at polar 84 lies over the shell's lower edge at 86 and hides it.
            HeadRing(b, 84.f, 1.13f, 0.025f);
            b.SetTransform(Trs({0, 0.0f, 0.27f}));
            AddRoundedBox(b, {0.035f, 0.11f, 0.03f}, 0.012f, 2);
            b.ResetTransform();
            b.SetColor(palette::offWhite);
            for (float sx : {-1.f, 1.f}) {
                // Each horn goes out to x 0.38 and then bends back to 0.36 at the tip, thinning
                // from 0.05 to 0.008.
                const Vec3 p[] = {{sx * 0.24f, 0.1f, 0},
                                  {sx * 0.33f, 0.15f, 0},
                                  {sx * 0.38f, 0.26f, 0},
                                  {sx * 0.36f, 0.36f, 0}};
                const float r[] = {0.05f, 0.04f, 0.026f, 0.008f};
                AddTube(b, p, r, 10);
            }
            break;
        }
        case HeadStyle::halo:
            b.SetTransform(Trs({0, 0.4f, -0.02f}, {-12, 0, 0}));
            AddTorus(b, 0.17f, 0.022f, 24, 8);
            b.ResetTransform();
            break;
        case HeadStyle::devilHorns:
            for (float sx : {-1.f, 1.f}) {
                // The horns curve up and forward, z going from 0.04 to 0.1, and sx mirrors them
                // across the middle.
                const Vec3 p[] = {
                    {sx * 0.12f, 0.19f, 0.04f}, {sx * 0.17f, 0.27f, 0.06f}, {sx * 0.16f, 0.34f, 0.1f}};
                const float r[] = {0.045f, 0.028f, 0.006f};
                AddTube(b, p, r, 10);
            }
            break;
        case HeadStyle::chefHat: {
            b.SetTransform(Trs({0, 0.22f, 0}));
            AddCylinder(b, 0.215f, 0.14f, 22);
            b.ResetTransform();
            for (int i = 0; i < 6; ++i) {
                const float a = float(i) * 60.f * engine::math::kDeg2Rad;
                // The six puffs overlap into one mass: neighbouring centres are 0.13 apart while
                // each radius is 0.12. The larger ball added after the loop fills the middle and
                // raises the top.
                Sphere(b, {std::sin(a) * 0.13f, 0.36f, std::cos(a) * 0.13f}, Vec3(0.12f), 12, 8);
            }
            Sphere(b, {0, 0.4f, 0}, Vec3(0.14f), 12, 8);
            break;
        }
    }
    return Built(b, "Head:" + l.Key());
}

}  // namespace game::pieces
