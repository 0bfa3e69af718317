#pragma once
// What the shooting and passing exercises share: their props group, random spots in its areas,
// placing the footballer and the ball, the match camera and the sounds.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"

namespace engine {
class BoxCollider;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class BallController;
class CameraMovement;
class PlayerController;
class TrainingFieldManager;
enum class SoundEffect;

namespace exercise {

/// The box volume of a child of group with that name, or null.
[[nodiscard]] engine::BoxCollider* FindArea(const engine::GameObject& group, std::string_view child);
/// A point drawn uniformly in the volume's bounds on x and z (bounds included), at height y.
[[nodiscard]] engine::Vec3 RandomPointIn(const engine::BoxCollider& area, float y);
/// Puts the footballer at position (its height kept), still: no velocity left from a lunge.
void PlaceFootballer(PlayerController& player, const engine::Vec3& position);
/// Stops the ball, frees it, puts it at the footballer's position + facing × ahead and gives it to the
/// footballer's foot, as its sensor would.
void PlaceBallAhead(BallController& ball, const PlayerController& player, float ahead);
/// The match camera's follow in the scene, or null.
[[nodiscard]] CameraMovement* MatchCamera();
void PlayEffect(SoundEffect effect, engine::GameObject* at = nullptr);
/// Writes the counter "LABEL {0}" into text, when there is one (the layout's texts carry their label).
void ShowCount(engine::Text* text, std::string_view label, int value);
inline constexpr std::string_view kShotsLabel = "TIROS", kGoalsLabel = "GOLES";
inline constexpr std::string_view kPassesLabel = "PASES", kHitsLabel = "BIEN";
/// Draws an entry of words uniformly; "" when there is none.
[[nodiscard]] std::string DrawWord(const std::vector<std::string>& words);

/// A counter of the frame's shots-and-goals layout by name, or null.
[[nodiscard]] engine::Text* LayoutText(const TrainingFieldManager& frame, std::string_view name);

}  // namespace exercise
}  // namespace game
