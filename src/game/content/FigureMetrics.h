#pragma once
// The footballer's standard proportions (a 1.8-unit figure; other heights scale the whole figure).
// Worn pieces are modelled against these numbers, in the figure's model space (feet at y = 0, facing
// +z, the figure's left at -x) or, for head pieces, around the head's centre.
#include <array>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"

namespace game::figure {

using engine::Vec3;

inline constexpr float kStandardHeight = 1.8f;

/// Bone indices in skeleton order (parents first).
enum Bone : int {
    hips,
    spine,
    chest,
    neck,
    head,
    upperArmL,
    lowerArmL,
    handL,
    upperArmR,
    lowerArmR,
    handR,
    upperLegL,
    lowerLegL,
    footL,
    upperLegR,
    lowerLegR,
    footR,
    kBoneCount
};
/// The bone names worn pieces bind to; stable, saved in no file but relied on by every piece.
inline constexpr std::array<const char*, kBoneCount> kBoneNames{
    "hips",       "spine",  "chest",      "neck",       "head",   "upperArm.L",
    "lowerArm.L", "hand.L", "upperArm.R", "lowerArm.R", "hand.R", "upperLeg.L",
    "lowerLeg.L", "foot.L", "upperLeg.R", "lowerLeg.R", "foot.R"};
inline constexpr std::array<int, kBoneCount> kBoneParents{
    -1,        hips,      spine, chest,     neck,      chest, upperArmL, lowerArmL, chest,
    upperArmR, lowerArmR, hips,  upperLegL, lowerLegL, hips,  upperLegR, lowerLegR};
/// Bind positions in model space.
inline constexpr std::array<Vec3, kBoneCount> kBoneModel{
    Vec3(0, 0.80f, 0),      Vec3(0, 0.91f, 0),       Vec3(0, 1.06f, 0),       Vec3(0, 1.27f, 0),
    Vec3(0, 1.35f, 0),      Vec3(-0.215f, 1.22f, 0), Vec3(-0.215f, 0.99f, 0), Vec3(-0.215f, 0.78f, 0),
    Vec3(0.215f, 1.22f, 0), Vec3(0.215f, 0.99f, 0),  Vec3(0.215f, 0.78f, 0),  Vec3(-0.1f, 0.76f, 0),
    Vec3(-0.1f, 0.43f, 0),  Vec3(-0.1f, 0.09f, 0),   Vec3(0.1f, 0.76f, 0),    Vec3(0.1f, 0.43f, 0),
    Vec3(0.1f, 0.09f, 0)};

[[nodiscard]] inline std::vector<std::string> BoneNameList() {
    return {kBoneNames.begin(), kBoneNames.end()};
}

/// The head: an ellipsoid around this centre (model space); head pieces are modelled around it.
inline constexpr Vec3 kHeadCentre{0, 1.56f, 0.01f};
inline constexpr Vec3 kHeadRadii{0.25f, 0.24f, 0.24f};
/// The head centre in the head bone's space (where the anchors sit).
inline constexpr Vec3 kHeadCentreFromBone{0, 1.56f - 1.35f, 0.01f};
/// Eyes, around the head centre.
inline constexpr Vec3 kEyeL{-0.085f, 0.015f, 0.215f};
inline constexpr Vec3 kEyeR{0.085f, 0.015f, 0.215f};

inline constexpr float kUpperArmRadius = 0.058f;
inline constexpr float kLowerArmRadius = 0.052f;
inline constexpr float kUpperLegRadius = 0.078f;
inline constexpr float kLowerLegRadius = 0.066f;

}  // namespace game::figure
