#pragma once
// The training scene "TrainingField": every object the frame, the exercises and the tests look up.
//
//   Manager (the frame, the exercises, TrainingControls, TrainingToolTimer)
//   ScenesHolder › TrainingScene-<sceneId> (inactive; one props group per training scene)
//       cones:  Player-1 › Foot, Ball, Cone-<i>, Gate-<i>, Mover-<i>
//       juggle: Ball, Foot, JuggleCamera, BodyGuide, Figure, Ground, FailDetector, WordSpawn
//   FieldHolder › (the copy of a pitch template)    FieldTemplates (inactive) › TrainingPitch › Ground
//   Main Camera (follow)    WorldCanvas (in the 3D world: pop-up words)
//   Canvas › ControlsScreen › Joystick › Handle, ActionButtons › ActionBtn
//          › Scoreboard › TimerLayout › TimerTxt, PointsLayout › PointsTxt, LsLayout › ShotsTxt, GoalsTxt
//          › EffectsPanel   PauseBtn
//          › StartScreen › StartTextBox › Text, StartBtn, PreviewBtn
//          › FailureScreen › FailureTxt, RetryBtn, AbandonBtn
//          › FinishScreen › ResultTxt, Stars › Star-1…3, ContinueBtn
//          › PauseUI › ResumeBtn, AbandonBtn
//   InterfaceTemplates (inactive) › TipTemplate › Text, PopUpText, OnScreenText
#include <string_view>

namespace game::names::trainingField {

inline constexpr std::string_view manager = "Manager";

// Props groups and the pitch.
inline constexpr std::string_view scenesHolder = "ScenesHolder";
inline constexpr std::string_view scenePrefix = "TrainingScene-";  // + sceneId
inline constexpr std::string_view fieldHolder = "FieldHolder";
inline constexpr std::string_view fieldTemplates = "FieldTemplates";
inline constexpr std::string_view defaultPitch = "TrainingPitch";
inline constexpr std::string_view ground = "Ground";  // the juggling ball fails on it (any letter case)

// Actors inside the props groups.
inline constexpr std::string_view player = "Player-1";
inline constexpr std::string_view foot = "Foot";
inline constexpr std::string_view ball = "Ball";
inline constexpr std::string_view conePrefix = "Cone-";
inline constexpr std::string_view gatePrefix = "Gate-";
inline constexpr std::string_view moverPrefix = "Mover-";
inline constexpr std::string_view juggleCamera = "JuggleCamera";
inline constexpr std::string_view bodyGuide = "BodyGuide";
inline constexpr std::string_view figure = "Figure";
inline constexpr std::string_view failDetector = "FailDetector";
inline constexpr std::string_view wordSpawn = "WordSpawn";

// Cameras and the canvas in the world.
inline constexpr std::string_view mainCamera = "Main Camera";
inline constexpr std::string_view worldCanvas = "WorldCanvas";

// The screen canvas.
inline constexpr std::string_view canvas = "Canvas";
inline constexpr std::string_view controlsScreen = "ControlsScreen";
inline constexpr std::string_view joystick = "Joystick";
inline constexpr std::string_view handle = "Handle";
inline constexpr std::string_view actionButtons = "ActionButtons";
inline constexpr std::string_view actionBtn = "ActionBtn";
inline constexpr std::string_view scoreboard = "Scoreboard";
inline constexpr std::string_view timerLayout = "TimerLayout";
inline constexpr std::string_view timerTxt = "TimerTxt";
inline constexpr std::string_view pointsLayout = "PointsLayout";
inline constexpr std::string_view pointsTxt = "PointsTxt";
inline constexpr std::string_view lsLayout = "LsLayout";
inline constexpr std::string_view shotsTxt = "ShotsTxt";
inline constexpr std::string_view goalsTxt = "GoalsTxt";
inline constexpr std::string_view effectsPanel = "EffectsPanel";
inline constexpr std::string_view pauseBtn = "PauseBtn";
inline constexpr std::string_view startScreen = "StartScreen";
inline constexpr std::string_view startTextBox = "StartTextBox";
inline constexpr std::string_view startBtn = "StartBtn";
inline constexpr std::string_view previewBtn = "PreviewBtn";
inline constexpr std::string_view failureScreen = "FailureScreen";
inline constexpr std::string_view failureTxt = "FailureTxt";
inline constexpr std::string_view retryBtn = "RetryBtn";
inline constexpr std::string_view abandonBtn = "AbandonBtn";
inline constexpr std::string_view finishScreen = "FinishScreen";
inline constexpr std::string_view resultTxt = "ResultTxt";
inline constexpr std::string_view stars = "Stars";
inline constexpr std::string_view starPrefix = "Star-";  // 1 … 3
inline constexpr std::string_view continueBtn = "ContinueBtn";
inline constexpr std::string_view pauseUI = "PauseUI";
inline constexpr std::string_view resumeBtn = "ResumeBtn";

// Templates of the texts the frame copies.
inline constexpr std::string_view interfaceTemplates = "InterfaceTemplates";
inline constexpr std::string_view tipTemplate = "TipTemplate";
inline constexpr std::string_view popUpText = "PopUpText";
inline constexpr std::string_view onScreenText = "OnScreenText";

}  // namespace game::names::trainingField
