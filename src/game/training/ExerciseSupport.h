#pragma once
// What the shooting and passing exercises share: their props group, random spots in its areas,
// placing the footballer and the ball, the match camera and the sounds.
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"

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
class TrainingExercise;
class TrainingFieldManager;
enum class SoundEffect;
enum class TrainingType;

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

/// One of the layout's two counters: the text (looked up when not set yet) and its label.
struct Counter {
    engine::Ref<engine::Text>& text;
    std::string_view label;
};
/// The start of a counted exercise: the attempts counter (the layout's shots text) and the hits counter
/// (its goals text) found and shown at 0, the start screen opened with the exercise's StartTraining as
/// its action, the scoreboard of board, and the footballer's joystick and buttons.
void OpenCountedStart(TrainingExercise& exercise, TrainingFieldManager& frame, Counter attempts, Counter hits,
                      const std::string& tip, bool showTip, TrainingType board, PlayerController* footballer);
/// Points the match camera at the ball (or at nothing when there is none).
void CameraOnBall(BallController* ball);
/// The end of every StartTraining: the frame's controls on, the run under way, the whistle.
void KickOff(TrainingExercise& exercise, bool& playing);

/// A message an exercise answers, and the handler that answers it.
template <class Exercise>
struct MessageRoute {
    std::string_view message;
    void (Exercise::*handler)();
};
/// Runs the handler routed to message; false when none is.
template <class Exercise>
bool Route(Exercise& exercise, std::string_view message,
           std::initializer_list<MessageRoute<std::type_identity_t<Exercise>>> routes) {
    for (const auto& route : routes)
        if (message == route.message) {
            (exercise.*route.handler)();
            return true;
        }
    return false;
}

}  // namespace exercise
}  // namespace game
