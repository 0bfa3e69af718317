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
#include "game/content/LookShapes.h"
#include "game/content/Painter.h"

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

std::string PieceLook::Key() const {
    auto hex = [](const Vec4& v) {
        const engine::Color32 c = engine::ToColor32(v);
        char buf[10];
        std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
        return std::string(buf);
    };
    std::string k(ToName(category));
    k += ":" + std::to_string(style) + ":" + hex(a) + hex(b) + hex(c);
    if (category == ObjectCategory::chest)
        k += ":" + std::to_string(int(pattern)) + ":" + std::to_string(stripes) + ":" +
             std::to_string(number) + hex(numberColor);
    return k;
}

Outfit& Outfit::Wear(const PieceLook& look) {
    for (PieceLook& p : pieces)
        if (p.category == look.category) {
            p = look;
            return *this;
        }
    pieces.push_back(look);
    return *this;
}

const PieceLook* Outfit::Find(ObjectCategory c) const {
    for (const PieceLook& p : pieces)
        if (p.category == c) return &p;
    return nullptr;
}

bool IsBodyPiece(ObjectCategory c) {
    return c == ObjectCategory::chest || c == ObjectCategory::legs || c == ObjectCategory::foot;
}

bool IsWearable(ObjectCategory c) {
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
    std::map<std::string, std::size_t, std::less<>> byName;
    for (std::size_t i = 0; i < target.bones.size(); ++i)
        if (const engine::Transform* t = target.bones[i].get()) byName[t->gameObject().name] = i;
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
        if (it->second < target.bindPoses.size()) binds[i] = target.bindPoses[it->second];
    }
    piece.bones = std::move(mapped);
    piece.bindPoses = std::move(binds);
    return complete;
}

bool WornPiece::MapOnto(const engine::SkinnedMeshRenderer& target) {
    auto* mine = gameObject().GetComponent<engine::SkinnedMeshRenderer>();
    if (mine == nullptr) return false;
    return MapBonesByName(*mine, boneNames, target);
}

void WornPiece::Attach() {
    auto* figureComp = gameObject().GetComponentInParent<FootballerFigure>();
    if (figureComp == nullptr) return;
    if (IsBodyPiece(category) && figureComp->body) MapOnto(*figureComp->body);
    if (hidesBase && !coveredFigure) {
        figureComp->Cover(category, true);
        coveredFigure = figureComp;
    }
}

void WornPiece::OnEnable() { Attach(); }
void WornPiece::Start() {
    if (!coveredFigure) Attach();
}
void WornPiece::OnDisable() {
    if (auto* f = dynamic_cast<FootballerFigure*>(coveredFigure.get())) f->Cover(category, false);
    coveredFigure = nullptr;
}

// [SECTION] meshes

namespace {

std::shared_ptr<engine::Mesh> Built(MeshBuilder& b, const std::string& name) { return b.Build(name); }

void SetUv(engine::Mesh& m, Vec2 uv) {
    for (auto& v : m.vertices) v.uv = uv;
}

// Shirt texture: the torso's pattern over the upper 7/8, colour swatches along the bottom row for
// sleeves and trims (sampled at their centres).
constexpr int kShirtTexW = 256, kShirtTexH = 128;
constexpr float kTorsoV = 0.86f;
Vec2 Swatch(int k) { return {(float(k) * 64.f + 32.f) / float(kShirtTexW), 121.f / float(kShirtTexH)}; }
enum SwatchIndex { swSleeveL, swSleeveR, swTrim, swSecond };

std::shared_ptr<engine::Texture> ShirtTexture(const PieceLook& l) {
    engine::Bitmap img;
    img.Resize(kShirtTexW, kShirtTexH, engine::ToColor32(l.a));
    const int torsoRows = int(float(kShirtTexH) * kTorsoV);
    for (int y = 0; y < torsoRows; ++y) {
        const float v = (float(y) + 0.5f) / float(torsoRows);
        for (int x = 0; x < kShirtTexW; ++x) {
            const float u = (float(x) + 0.5f) / float(kShirtTexW);
            const float side = -std::sin(u * 2.f * engine::math::kPi);  // + the figure's right
            bool second = false;
            switch (l.pattern) {
                case ShirtPattern::plain:
                    break;
                case ShirtPattern::stripes:
                    second = int(std::floor(u * float(l.stripes * 2) + 0.5f)) % 2 == 1;
                    break;
                case ShirtPattern::hoops:
                    second = int(std::floor(v * float(l.stripes))) % 2 == 1;
                    break;
                case ShirtPattern::halves:
                    second = side > 0.f;
                    break;
                case ShirtPattern::sash:
                    second = std::abs(v - (1.f - side) * 0.5f) < 0.16f;
                    break;
            }
            Vec4 c = second ? l.b : l.a;
            c = Shade(c, 1.f - 0.1f * Smooth(0.5f, 1.f, v));  // a touch darker towards the hem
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
        const std::string n = std::to_string(l.number % 100);
        const Vec4 outline = Shade(l.numberColor == palette::white ? l.b : l.a, 0.45f);
        const Vec2 back(float(kShirtTexW) * 0.5f, float(torsoRows) * 0.42f);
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

// Torso rings of the shirt (model space), top to bottom.
constexpr LoftRing kShirtRings[] = {
    {1.305f, 0.098f, 0.088f, 0.f}, {1.285f, 0.155f, 0.118f, 0.f}, {1.25f, 0.212f, 0.143f, 0.f},
    {1.19f, 0.232f, 0.156f, 0.f},  {1.08f, 0.22f, 0.151f, 0.f},   {0.96f, 0.195f, 0.141f, 0.f},
    {0.86f, 0.197f, 0.143f, 0.f},  {0.80f, 0.203f, 0.148f, 0.f},
};

engine::BoneWeights TorsoWeights(const Vec3& p) {
    if (p.y >= 1.12f) return OneBone(fig::chest);
    if (p.y >= 0.98f) return TwoBones(fig::spine, fig::chest, Smooth(0.98f, 1.12f, p.y));
    if (p.y >= 0.84f) return TwoBones(fig::hips, fig::spine, Smooth(0.84f, 0.98f, p.y));
    return OneBone(fig::hips);
}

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
            AddBox(b, {0.012f, legLength + 0.04f, 0.05f});
        }
        auto m = b.Build("shortsLeg");
        sk.Add(*m, bone);
    }
    return sk.Build("Shorts:" + l.Key());
}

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
        const Vec3 c = ankle + Vec3(0, -0.02f, 0.05f);
        b.SetColor(l.a);
        b.SetTransform(Trs(c));
        AddRoundedBox(b, {0.13f, 0.12f, 0.28f}, 0.055f, 3);
        if (style == BootStyle::highTop) {
            b.SetTransform(Trs(ankle + Vec3(0, 0.06f, -0.005f)));
            AddCylinder(b, 0.078f, 0.12f, 14);
        }
        b.SetColor(style == BootStyle::flash ? l.b : Shade(l.a, 0.55f));
        b.SetTransform(Trs(c + Vec3(0, -0.056f, 0.f)));
        AddRoundedBox(b, {0.14f, 0.028f, 0.29f}, 0.012f, 1);
        // Accent flash on the outside and laces on top.
        b.SetColor(l.b);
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

// Head pieces, around the head's centre. R is the head's radii.
const Vec3 R = fig::kHeadRadii;

/// Polar angle of the hairline at an azimuth (front low forehead, higher at the sides, lower at the back).
float Hairline(float az, float front = 58.f, float back = 112.f) {
    const float t = (1.f - std::cos(az * engine::math::kDeg2Rad)) * 0.5f;
    return front + (back - front) * std::pow(t, 0.8f);
}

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

void Cone(MeshBuilder& b, const Vec3& base, const Vec3& dir, float radius, float length, int seg = 10) {
    const Quat q = engine::math::LookRotation(dir, std::abs(dir.y) > 0.9f ? Vec3(0, 0, 1) : Vec3(0, 1, 0));
    // Our cone runs along y; turn y onto z first.
    glm::mat4 m = glm::translate(glm::mat4(1.f), base + dir * (length * 0.5f)) * glm::mat4_cast(q) *
                  glm::mat4_cast(engine::math::Euler(90, 0, 0));
    b.SetTransform(m);
    AddCone(b, radius, length, seg);
    b.ResetTransform();
}

void Sphere(MeshBuilder& b, const Vec3& c, const Vec3& radii, int seg = 12, int rings = 8) {
    b.SetTransform(Trs(c, {}, radii));
    AddSphere(b, 1.f, seg, rings);
    b.ResetTransform();
}

/// A ring around the head at a polar angle (a band, a hat's rim).
void HeadRing(MeshBuilder& b, float polar, float k, float tube, float tiltX = 0.f, int seg = 28) {
    std::vector<Vec3> pts;
    for (int i = 0; i <= seg; ++i) {
        const float az = 360.f * float(i) / float(seg);
        Vec3 p = SphereDir(polar, az) * R * k;
        p = engine::math::Euler(tiltX, 0, 0) * p;
        pts.push_back(p);
    }
    const float r[] = {tube};
    AddTube(b, pts, r, 8);
}

std::shared_ptr<engine::Mesh> HeadMesh(const PieceLook& l) {
    MeshBuilder b;
    b.SetColor(l.a);
    const auto s = HeadStyle(l.style);
    switch (s) {
        case HeadStyle::shortHair:
            HairShell(b, 1.07f, 56.f, 108.f, [](float pol, float az) {
                return 0.012f * std::sin(az * engine::math::kDeg2Rad * 3.f) * Smooth(0, 30, pol);
            });
            Sphere(b, SphereDir(52, 0) * R * 1.02f + Vec3(0.03f, 0.01f, 0),
                   {0.09f, 0.035f, 0.05f});  // fringe
            break;
        case HeadStyle::spikyHair: {
            HairShell(b, 1.06f, 56.f, 108.f);
            int n = 0;
            for (float pol : {10.f, 38.f, 62.f})
                for (int i = 0; i < (pol < 20 ? 3 : 6); ++i) {
                    const float az =
                        (pol < 20 ? 120.f : 60.f) * float(i) + (pol > 50 ? 30.f : 0.f) + 10.f * float(n % 3);
                    if (pol > 50 && std::abs(engine::math::DeltaAngle(az, 0)) < 40) continue;
                    const Vec3 d = SphereDir(pol, az);
                    Cone(b, d * R * 1.0f, glm::normalize(d + Vec3(0, 0.35f, -0.25f)), 0.055f,
                         0.15f + 0.03f * Hash01(std::uint32_t(n)));
                    ++n;
                }
            break;
        }
        case HeadStyle::afro:
            b.SetTransform(Trs({0, 0.07f, -0.03f}));
            AddEllipsoidPatch(b, {0, 0, 0}, R * Vec3(1.45f, 1.3f, 1.4f), 0.f, 125.f, -180.f, 180.f, 30, 14,
                              [](float pol, float az) {
                                  return 1.f + 0.035f * std::sin(az * engine::math::kDeg2Rad * 7.f) *
                                                   std::sin(pol * engine::math::kDeg2Rad * 9.f);
                              });
            b.ResetTransform();
            break;
        case HeadStyle::mohawk: {
            b.SetColor(Shade(l.b, 0.9f));
            HairShell(b, 1.025f, 60.f, 110.f);
            b.SetColor(l.a);
            for (int i = 0; i < 8; ++i) {
                const float pol = -55.f + 20.f * float(i);
                const Vec3 d = pol < 0 ? SphereDir(-pol, 0) : SphereDir(pol, 180);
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
            b.SetTransform(Trs({0, 0.055f, -0.255f}, {70, 0, 0}));
            AddTorus(b, 0.05f, 0.018f, 12, 6);
            b.ResetTransform();
            break;
        }
        case HeadStyle::longHair:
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
            b.SetTransform(Trs({0.0f, 0.2f, 0.1f}, {-25, 0, 0}));
            AddEllipsoidPatch(b, {0, 0, 0}, {0.16f, 0.09f, 0.15f}, 0.f, 180.f, -180.f, 180.f, 18, 10);
            b.ResetTransform();
            break;
        case HeadStyle::curly: {
            HairShell(b, 1.04f, 58.f, 110.f);
            for (std::uint32_t i = 0; i < 34; ++i) {
                const float az = 360.f * Hash01(i * 3u + 1u);
                const float pol = Hairline(az) * std::sqrt(Hash01(i * 3u + 2u)) * 0.92f;
                Sphere(b, SphereDir(pol, az) * R * 1.06f, Vec3(0.05f), 8, 6);
            }
            break;
        }
        case HeadStyle::cap:
        case HeadStyle::backwardsCap: {
            const float turn = s == HeadStyle::backwardsCap ? 180.f : 0.f;
            b.SetTransform(Trs({0, 0.015f, 0}, {-6, turn, 0}));
            AddEllipsoidPatch(b, {0, 0, 0}, R * 1.1f, 0.f, 82.f, -180.f, 180.f, 28, 10);
            b.SetColor(l.b);
            AddSurface(
                b,
                [&](float u, float v) {
                    const float az = -75.f + 150.f * u;
                    const float rr = 0.255f + 0.19f * v * std::cos(az * engine::math::kDeg2Rad * 0.9f);
                    const float a = az * engine::math::kDeg2Rad;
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
            AddEllipsoidPatch(
                b, {0, 0.02f, 0}, R * 1.1f, 0.f, 84.f, -180.f, 180.f, 30, 10,
                [](float, float az) { return 1.f + 0.012f * std::sin(az * engine::math::kDeg2Rad * 24.f); });
            b.SetColor(l.b);
            b.SetTransform(Trs({0, 0.02f, 0}));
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
                    const float up = 0.09f * v * v * std::abs(std::sin(a));
                    return Vec3(std::sin(a) * rr, 0.13f + up, std::cos(a) * rr * 1.05f);
                },
                28, 4, true);
            b.SetColor(l.b);
            b.SetTransform(Trs({0, 0.16f, 0}, {}, {1.f, 1.f, 1.05f}));
            AddTorus(b, 0.212f, 0.022f, 24, 6);
            b.ResetTransform();
            break;
        }
        case HeadStyle::topHat:
            b.SetTransform(Trs({0, 0.32f, 0}));
            AddCylinder(b, 0.16f, 0.32f, 22);
            b.SetTransform(Trs({0, 0.165f, 0}));
            AddCylinder(b, 0.32f, 0.02f, 26);
            b.SetColor(l.b);
            b.SetTransform(Trs({0, 0.21f, 0}));
            AddCylinder(b, 0.163f, 0.06f, 22);
            b.ResetTransform();
            break;
        case HeadStyle::bucketHat: {
            const LoftRing crown[] = {
                {0.3f, 0.17f, 0.17f, 0.f}, {0.25f, 0.23f, 0.23f, 0.f}, {0.1f, 0.265f, 0.265f, 0.f}};
            AddLoft(b, crown, 24, true, false);
            const LoftRing brim[] = {{0.1f, 0.26f, 0.26f, 0.f}, {0.02f, 0.38f, 0.38f, 0.f}};
            AddLoft(b, brim, 24, false, false);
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
                Cone(b, Vec3(std::sin(a) * 0.195f, 0.26f, std::cos(a) * 0.195f),
                     Vec3(std::sin(a) * 0.15f, 1, std::cos(a) * 0.15f), 0.045f, 0.11f, 8);
            }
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
            HeadRing(b, 84.f, 1.13f, 0.025f);
            b.SetTransform(Trs({0, 0.0f, 0.27f}));
            AddRoundedBox(b, {0.035f, 0.11f, 0.03f}, 0.012f, 2);
            b.ResetTransform();
            b.SetColor(palette::offWhite);
            for (float sx : {-1.f, 1.f}) {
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
                Sphere(b, {std::sin(a) * 0.13f, 0.36f, std::cos(a) * 0.13f}, Vec3(0.12f), 12, 8);
            }
            Sphere(b, {0, 0.4f, 0}, Vec3(0.14f), 12, 8);
            break;
        }
    }
    return Built(b, "Head:" + l.Key());
}

std::shared_ptr<engine::Mesh> FaceMesh(const PieceLook& l) {
    MeshBuilder b;
    b.SetColor(l.a);
    const Vec3 eyes[2] = {fig::kEyeL, fig::kEyeR};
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
                b.SetTransform(Trs(e + Vec3(0, 0, 0.045f), {90, 0, 0}));
                AddTorus(b, 0.06f, 0.011f, 20, 6);
            }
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
            AddEllipsoidPatch(b, {0, 0, 0}, R * 1.06f, 70.f, 100.f, -88.f, 88.f, 22, 5);
            for (float sx : {-1.f, 1.f}) {
                const Vec3 p[] = {
                    {sx * 0.25f, 0.02f, -0.06f}, {sx * 0.29f, -0.03f, -0.14f}, {sx * 0.3f, -0.1f, -0.18f}};
                const float r[] = {0.025f, 0.02f, 0.01f};
                AddTube(b, p, r, 6);
            }
            b.SetColor(palette::white);
            for (const Vec3& e : eyes) Sphere(b, e * 1.085f + Vec3(0, 0.004f, 0), {0.048f, 0.03f, 0.02f});
            break;
        case FaceStyle::moustache:
            for (float sx : {-1.f, 1.f}) {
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
            Sphere(b, {0.018f, -0.005f, 0.31f}, Vec3(0.012f), 6, 4);
            break;
        case FaceStyle::eyePatch:
            b.SetColor(palette::ink);
            Sphere(b, fig::kEyeL + Vec3(0, 0, 0.028f), {0.065f, 0.055f, 0.02f});
            b.SetTransform(Trs({0, 0, 0}, {0, 0, 22}));
            HeadRing(b, 90.f, 1.04f, 0.01f);
            b.ResetTransform();
            break;
        case FaceStyle::goggles:
            b.SetColor(l.b);
            HeadRing(b, 84.f, 1.06f, 0.022f);
            b.SetColor(l.a);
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

/// A patch hugging the head (face paint), polar and azimuth ranges in degrees.
void Decal(MeshBuilder& b, float pol0, float pol1, float az0, float az1, float k = 1.012f) {
    AddEllipsoidPatch(b, {0, 0, 0}, R * k, pol0, pol1, az0, az1, 6, 4);
}

void Flat(MeshBuilder& b, std::span<const Vec2> outline, float polar, float azimuth, float scale) {
    const Vec3 d = SphereDir(polar, azimuth);
    const Vec3 pos = d * R * 1.005f;
    const Quat q = engine::math::LookRotation(d, Vec3(0, 1, 0));
    b.SetTransform(glm::translate(glm::mat4(1.f), pos) * glm::mat4_cast(q) *
                   glm::scale(glm::mat4(1.f), Vec3(scale)));
    AddExtruded(b, outline, 0.01f / scale);
    b.ResetTransform();
}

std::shared_ptr<engine::Mesh> PaintMesh(const PieceLook& l) {
    MeshBuilder b;
    b.SetColor(l.a);
    switch (FacePaintStyle(l.style)) {
        case FacePaintStyle::flagStripes:
            for (float s : {-1.f, 1.f}) {
                const Vec4 cols[3] = {l.a, l.b, l.c};
                for (int i = 0; i < 3; ++i) {
                    b.SetColor(cols[i]);
                    const float a0 = 26.f + 9.f * float(i), a1 = a0 + 9.f;
                    if (s < 0)
                        Decal(b, 96.f, 116.f, -a1, -a0);
                    else
                        Decal(b, 96.f, 116.f, a0, a1);
                }
            }
            break;
        case FacePaintStyle::cheekBars:
            for (float s : {-1.f, 1.f})
                for (int i = 0; i < 2; ++i)
                    Decal(b, 98.f + 8.f * float(i), 102.f + 8.f * float(i), s < 0 ? -56.f : 28.f,
                          s < 0 ? -28.f : 56.f);
            break;
        case FacePaintStyle::warPaint:
            Decal(b, 95.f, 103.f, -70.f, 70.f);
            b.SetColor(l.b);
            for (float az : {-40.f, 40.f}) Decal(b, 103.f, 118.f, az - 4.f, az + 4.f);
            break;
        case FacePaintStyle::cheekStar: {
            const auto star = Painter::StarPoints({0, 0}, 1.f, 0.45f);
            std::vector<Vec2> flipped;
            for (const Vec2& p : star) flipped.emplace_back(p.x, -p.y);
            for (float az : {-40.f, 40.f}) Flat(b, flipped, 104.f, az, 0.045f);
            break;
        }
        case FacePaintStyle::cheekHeart: {
            std::vector<Vec2> heart;
            for (int i = 0; i < 24; ++i) {
                const float t = float(i) / 24.f * 2.f * engine::math::kPi;
                heart.emplace_back(
                    16.f * std::pow(std::sin(t), 3.f) / 17.f,
                    (13.f * std::cos(t) - 5.f * std::cos(2 * t) - 2.f * std::cos(3 * t) - std::cos(4 * t)) /
                        17.f);
            }
            for (float az : {-40.f, 40.f}) Flat(b, heart, 104.f, az, 0.042f);
            break;
        }
        case FacePaintStyle::halfFace:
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
    auto jaw = [&](float k, float top, float volume, float width) {
        AddSurface(
            b,
            [&](float u, float v) {
                const float az = -width + 2.f * width * u;
                const float t = std::abs(az) / width;
                const float pol0 = top - (top - 78.f) * t * t;  // rises to the ears at the sides
                const float pol = pol0 + (160.f - pol0) * v;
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
            b.SetColor(Vec4(Vec3(l.a) * 0.9f, 1.f));
            jaw(1.012f, 108.f, 0.f, 94.f);
            break;
        case BeardStyle::longBeard: {
            jaw(1.06f, 110.f, 0.12f, 96.f);
            const Vec3 p[] = {{0, -0.2f, 0.16f}, {0, -0.3f, 0.17f}, {0, -0.42f, 0.15f}};
            const float r[] = {0.12f, 0.09f, 0.03f};
            AddTube(b, p, r, 12);
            break;
        }
        case BeardStyle::chinStrap: {
            std::vector<Vec3> pts;
            for (int i = 0; i <= 16; ++i) {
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

std::shared_ptr<engine::Material> KitMaterial() { return LookAssets::Shared().Material(looknames::kKit); }

bool IsGlossy(const PieceLook& l) {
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

PieceVisual PieceVisualFor(const PieceLook& look) {
    const engine::StartupProfile::Scope profile("pieces");
    LookAssets& assets = LookAssets::Shared();
    const std::string key = look.Key();
    PieceVisual v;
    switch (look.category) {
        case ObjectCategory::chest:
            v.mesh = assets.Mesh(key, [&] { return ShirtMesh(look); });
            v.material = assets.Material("Mat:" + key, [&] {
                auto m = KitMaterial()->Clone();
                m->texture = assets.Texture(key, [&] { return ShirtTexture(look); });
                return m;
            });
            break;
        case ObjectCategory::legs:
            v.mesh = assets.Mesh(key, [&] { return ShortsMesh(look); });
            break;
        case ObjectCategory::foot:
            v.mesh = assets.Mesh(key, [&] { return BootsMesh(look); });
            break;
        case ObjectCategory::head:
            v.mesh = assets.Mesh(key, [&] { return HeadMesh(look); });
            break;
        case ObjectCategory::face:
            v.mesh = assets.Mesh(key, [&] { return FaceMesh(look); });
            break;
        case ObjectCategory::facePaint:
            v.mesh = assets.Mesh(key, [&] { return PaintMesh(look); });
            break;
        case ObjectCategory::beard:
            v.mesh = assets.Mesh(key, [&] { return BeardMesh(look); });
            break;
        case ObjectCategory::skin:
            v.material = BodySkinMaterial(BodySkinStyle(look.style));
            return v;
        default:
            return v;
    }
    if (!v.material) v.material = IsGlossy(look) ? assets.Material(looknames::kGlossy) : KitMaterial();
    return v;
}

namespace {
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
    auto& piece = o.AddComponent<WornPiece>();
    piece.category = look.category;
    piece.hidesBase =
        !KeepsHair(look) && (look.category == ObjectCategory::head || IsBodyPiece(look.category));
    if (IsBodyPiece(look.category)) {
        auto& r = o.AddComponent<engine::SkinnedMeshRenderer>();
        r.mesh = visual.mesh;
        r.sharedMaterial = visual.material;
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
