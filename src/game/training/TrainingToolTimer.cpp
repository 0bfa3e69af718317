/*
 * Adds each frame's delta while the stopwatch is active and refreshes the label; starting again
 * clears the count, whereas stopping or pausing keeps it.
 */
#include "game/training/TrainingToolTimer.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace game {

void TrainingToolTimer::StartFromZero() {
    timerActive = true;
    secondsPassed = 0.f;
    ShowTime();
}

float TrainingToolTimer::StopAndGetTime() {
    timerActive = false;
    return secondsPassed;
}

void TrainingToolTimer::Update() {
    if (!timerActive) return;
    secondsPassed += engine::Time::deltaTime();
    ShowTime();
}

void TrainingToolTimer::ShowTime() {
    engine::Text* t = timerTxt.get();
    if (!t) return;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(secondsPassed));
    // The text is replaced only when its two decimals change.
    if (t->text != text) t->text = text;
}

}  // namespace game
