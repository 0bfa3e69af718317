#pragma once
// The clock of timed matches: counts up to maxTime and then tells the match controller.
// FIXME: the clock's texts are kept as strings until the display code shows them.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class GameManager;

class TimerController : public engine::Component {
    MM_COMPONENT(TimerController)
public:
    bool isTimerOn = false;
    bool previewTimerOn = true;
    float currentTime = 0.f;  // seconds, counts up
    int maxTime = 30;         // seconds
    std::string timerText;    // remaining whole seconds
    std::string previewTimer;

    void Awake() override;
    void Update() override;

    /// Starts the clock from 0 towards duration seconds.
    void SetTimer(int duration);
    void SetCurrentTime(float v) { currentTime = v; }
    [[nodiscard]] int GetMaxTime() const { return maxTime; }

    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

private:
    engine::Ref<GameManager> gameManager;
};

}  // namespace game
