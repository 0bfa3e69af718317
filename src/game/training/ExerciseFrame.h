#pragma once
// What the shooting and passing exercises need of the training scene's frame, as a narrow interface:
// the frame's controls, scoreboard, start and finish panels, pop-up words and the action button.
// The frame's component on "Manager" implements it (or an adapter beside it does); tests use a double.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"

namespace engine {
class Text;
}

namespace game {

class PlayerController;

class ExerciseFrame {
public:
    virtual ~ExerciseFrame() = default;
    /// The footballer receives the action button (when given); shows the stick and the buttons or not.
    virtual void SetControls(PlayerController* player, bool joystick, bool buttons) = 0;
    /// Shows the scoreboard layout with the shot and goal counters.
    virtual void SetShotsScoreboard() = 0;
    /// The start panel with the exercise's goal text; its button runs start (after the tip when showTip).
    virtual void OpenStartScreen(std::function<void()> start, const std::string& goalText, bool showTip) = 0;
    virtual void EnableControls() = 0;
    virtual void ShowTextOnScreen(const std::string& text) = 0;
    virtual void SpawnRandomPositiveWord(const engine::Vec3& position) = 0;
    virtual void SpawnRandomWordAtPos(const std::vector<std::string>& words,
                                      const engine::Vec3& position) = 0;
    /// Ends the run: the summary with rawResult (measure none), then the finish panel.
    virtual void FinishRun(float rawResult) = 0;
    /// The shots (or attempts) and goals (or successes) counters of that layout; null without one.
    [[nodiscard]] virtual engine::Text* ShotsCounter() const = 0;
    [[nodiscard]] virtual engine::Text* GoalsCounter() const = 0;
    /// The on-screen action button, pressed and released (the scripted player's way in).
    virtual void ActionButtonDown() = 0;
    virtual void ActionButtonUp() = 0;
};

/// The frame on obj, or null.
[[nodiscard]] ExerciseFrame* FindExerciseFrame(const engine::GameObject& obj);

}  // namespace game
