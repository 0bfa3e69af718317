#include "game/match/TimerController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "game/match/GameManager.h"

namespace game {

void TimerController::Awake() { gameManager = gameObject().GetComponent<GameManager>(); }

void TimerController::SetTimer(int duration) {
    currentTime = 0.f;
    maxTime = duration;
    isTimerOn = true;
}

void TimerController::Update() {
    if (!isTimerOn) return;
    if (currentTime <= float(maxTime)) {
        currentTime += engine::Time::deltaTime();
    } else if (!(gameManager && gameManager->GoldenMatch())) {
        isTimerOn = false;
        if (gameManager) gameManager->TimeOver();
    }
    const double remainingMs = std::round((double(maxTime) - double(currentTime)) * 1000.0) / 1000.0;
    timerText = std::to_string(engine::math::RoundHalfEven(remainingMs));
    if (previewTimerOn) {
        previewTimer = std::to_string(maxTime);
        previewTimerOn = false;
    }
}

}  // namespace game
