#pragma once
// The training scene's interface: the screen canvas with the on-screen controls, the scoreboard and
// its three layouts, the start, failure, finish and pause panels, and the hidden templates of the
// tip, the pop-up word and the on-screen message; the world canvas for pop-up words. Names in
// game/names/TrainingFieldNames.h (1920×1080 reference, touch targets ≥ 130).
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"

namespace game {

class WidgetJoystick;

struct TrainingControlsPanel {
    engine::GameObject* root = nullptr;  // "ControlsScreen"
    engine::GameObject* joystick = nullptr;
    WidgetJoystick* stick = nullptr;
    engine::GameObject* actionButtons = nullptr;
    engine::Button* action = nullptr;
};

struct TrainingScoreboard {
    engine::GameObject* root = nullptr;
    engine::Text* timer = nullptr;   // "TimerLayout" › "TimerTxt"
    engine::Text* points = nullptr;  // "PointsLayout" › "PointsTxt"
    engine::GameObject* lsLayout = nullptr;
    engine::Text* shots = nullptr;  // "LsLayout" › "ShotsTxt", "GoalsTxt"
    engine::Text* goals = nullptr;
};

struct TrainingStartPanel {
    engine::GameObject* root = nullptr;
    engine::Button* start = nullptr;
    engine::Button* preview = nullptr;
};

struct TrainingFailurePanel {
    engine::GameObject* root = nullptr;
    engine::Text* text = nullptr;
    engine::Button* retry = nullptr;
    engine::Button* abandon = nullptr;
};

struct TrainingFinishPanel {
    engine::GameObject* root = nullptr;
    engine::Text* result = nullptr;
    std::vector<engine::GameObject*> stars;  // lit ones shown over their dim outlines
    engine::Button* next = nullptr;
};

struct TrainingPausePanel {
    engine::GameObject* root = nullptr;
    engine::Button* resume = nullptr;
    engine::Button* abandon = nullptr;
};

struct TrainingTextTemplates {
    engine::GameObject* tip = nullptr;  // with a disabled InOutAnimUI
    engine::GameObject* popUp = nullptr;
    engine::GameObject* onScreen = nullptr;
};

struct TrainingDisplay {
    engine::Canvas* canvas = nullptr;
    engine::Canvas* worldCanvas = nullptr;
    TrainingControlsPanel controls;
    TrainingScoreboard scoreboard;
    engine::GameObject* effectsPanel = nullptr;
    engine::Button* pause = nullptr;
    TrainingStartPanel start;
    TrainingFailurePanel failure;
    TrainingFinishPanel finish;
    TrainingPausePanel pausePanel;
    TrainingTextTemplates templates;
};

TrainingControlsPanel BuildTrainingControls(engine::World& world, engine::Transform& canvas);
TrainingScoreboard BuildTrainingScoreboard(engine::World& world, engine::Transform& canvas);
TrainingStartPanel BuildTrainingStartPanel(engine::World& world, engine::Transform& canvas);
TrainingFailurePanel BuildTrainingFailurePanel(engine::World& world, engine::Transform& canvas);
TrainingFinishPanel BuildTrainingFinishPanel(engine::World& world, engine::Transform& canvas);
TrainingPausePanel BuildTrainingPausePanel(engine::World& world, engine::Transform& canvas);
TrainingTextTemplates BuildTrainingTextTemplates(engine::World& world);
/// Both canvases with every panel, in drawing order; only the pause button is shown at first.
TrainingDisplay BuildTrainingDisplay(engine::World& world);

}  // namespace game
