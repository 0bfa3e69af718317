#pragma once
// The clock of timed matches (on "Manager"): counts up to maxTime, shows the remaining whole seconds,
// and tells the match controller when the time is over (not during the golden-goal phase).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class GameManager;

class TimerController : public engine::Component {
    MM_COMPONENT(TimerController)
public:
    bool isTimerOn = false;
    engine::Ref<engine::Text> timerText;     // the clock
    engine::Ref<engine::Text> previewTimer;  // the match length in the preview panel
    bool previewTimerOn = true;
    float currentTime = 0.f;  // seconds, counts up
    int maxTime = 30;         // seconds
    engine::Ref<GameManager> gameManager;

    void Awake() override;
    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

    /// Starts the clock from 0 towards duration seconds and shows it.
    void SetTimer(int duration);
    void SetCurrentTime(float v) { currentTime = v; }
    [[nodiscard]] int GetMaxTime() const { return maxTime; }
    /// Remaining time to the millisecond, rounded half to even.
    [[nodiscard]] int RemainingSeconds() const;
};

}  // namespace game
