#pragma once
// The trainings' stopwatch: counts game time while active (a pause at time scale 0 stops it) and
// shows the seconds as "0.00".
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class TrainingToolTimer : public engine::Component {
    MM_COMPONENT(TrainingToolTimer)
public:
    float secondsPassed = 0.f;
    bool timerActive = false;
    engine::Ref<engine::Text> timerTxt;

    void StartFromZero();
    void PauseTimer() { timerActive = false; }
    void UnpauseTimer() { timerActive = true; }
    /// Stops and returns the seconds counted.
    float StopAndGetTime();

    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

private:
    void ShowTime();
};

}  // namespace game
