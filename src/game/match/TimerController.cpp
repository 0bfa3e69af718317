/*
 * Counts a timed match up to maxTime and then tells the match controller; SetTimer starts the
 * count, Update advances it and writes the remaining seconds.
 */
#include "game/match/TimerController.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/match/GameManager.h"

namespace game {

void TimerController::Awake() {
    if (!gameManager) gameManager = gameObject().GetComponent<GameManager>();
}

void TimerController::SetTimer(int duration) {
    currentTime = 0.f;
    maxTime = duration;
    isTimerOn = true;
    if (timerText) timerText->gameObject().SetActive(true);
}

int TimerController::RemainingSeconds() const {
    // to the millisecond first, so 0.4999999 left of float noise reads as 0.5
    const double remaining = std::round((double(maxTime) - double(currentTime)) * 1000.0) / 1000.0;
    // Halves go to the even number: 2.5 left shows 2, 3.5 shows 4.
    return engine::math::RoundHalfEven(remaining);
}

void TimerController::Update() {
    if (!isTimerOn) return;
    if (currentTime <= float(maxTime)) {
        currentTime += engine::Time::deltaTime();
    } else if (!(gameManager && gameManager->GoldenMatch())) {
        // Cleared before TimeOver, so a timer started from within that call stays on. During a
        // golden match neither branch runs: the count stands and this check repeats each frame.
        isTimerOn = false;
        if (gameManager) gameManager->TimeOver();
    }
    if (timerText) timerText->text = std::to_string(RemainingSeconds());
    if (previewTimerOn) {
        if (previewTimer) previewTimer->text = std::to_string(maxTime);
        previewTimerOn = false;
    }
}

}  // namespace game
