#pragma once
// The match scene "Playfield": every object the match, its display and the tests look up.
//
//   Field › Ice   BorderLines › FrontWall, BackWall   DefensiveArea   BallStopperLeft/Right
//   LeftGoal / RightGoal › GoalBox › PlayerGoal / RivalGoal, SideNetUp, SideNetDown, Roof; GoalLine
//   RightGoal › SideUp, SideDown      GoalFrames › Left…/Right… SideBlockUp/Down, TopBlock, Wall…
//   Ball   Player › Foot, InGame Player   PlayerReset RivalReset BallResetPlayer BallResetRival › Spot
//   PlayerCamera RivalCamera Main Camera PostCamera ScorerCamera   StrengthBar › Fill   Manager
//   Canvas › MatchUI › Scoreboard, GlobalScore, TimeTxt, GoldenBadge, Flags › FlagLocal/FlagVisiting
//              › Image, DurationPanel › IconHolder › Icon, TimeTxt, Fill, Joystick › Handle,
//              PowerUpHolder › PowerUp_<id> › Icon, EffectsPanel, RivalEffects › RivalEffect_<id>,
//              PowerUpTemplates › PowerUpBtn, PowerUpText › By, RivalEffect
//              ActionBtn › OffensiveControls › ForwardBtn / DefensiveControls, PauseBtn
//   Canvas › GoalPanel › PlayerScore, RivalScore        Canvas › PreviewPanel › Box › PreviewTimer
//   Canvas › PostMatchUI › ResultText, FinalScoreTxt, PostMatchRestartBtn, PostMatchContinueBtn
//   Canvas › PostMenuPanel › ResultText, FinalScore, PostMenuContinueBtn
//   Canvas › CantAffordUI › Panel › CantAffordContinueBtn, CantAffordCloseBtn
//   Canvas › GoldenGoalText   Canvas › PausePanel › ResumeBtn, AbandonBtn
//   InterfaceTemplates › ConfirmationUI (copied under Canvas while open)
#include <string_view>

namespace game::names::playfield {

inline constexpr std::string_view manager = "Manager";

// The pitch.
inline constexpr std::string_view field = "Field";
inline constexpr std::string_view ice = "Ice";
inline constexpr std::string_view iceSheet = "IceSheet";  // the look of "Ice"
inline constexpr std::string_view borderLines = "BorderLines";
inline constexpr std::string_view frontWall = "FrontWall";
inline constexpr std::string_view backWall = "BackWall";
inline constexpr std::string_view defensiveArea = "DefensiveArea";
inline constexpr std::string_view ballStopperLeft = "BallStopperLeft";
inline constexpr std::string_view ballStopperRight = "BallStopperRight";

// The goals and their frames.
inline constexpr std::string_view leftGoal = "LeftGoal";
inline constexpr std::string_view rightGoal = "RightGoal";
inline constexpr std::string_view goalBox = "GoalBox";
inline constexpr std::string_view playerGoal = "PlayerGoal";
inline constexpr std::string_view rivalGoal = "RivalGoal";
inline constexpr std::string_view sideNetUp = "SideNetUp";
inline constexpr std::string_view sideNetDown = "SideNetDown";
inline constexpr std::string_view roof = "Roof";
inline constexpr std::string_view goalLine = "GoalLine";
inline constexpr std::string_view sideUp = "SideUp";
inline constexpr std::string_view sideDown = "SideDown";
inline constexpr std::string_view goalFrames = "GoalFrames";
inline constexpr std::string_view leftPrefix = "Left";  // the frame pieces: prefix + piece
inline constexpr std::string_view rightPrefix = "Right";
inline constexpr std::string_view sideBlockUp = "SideBlockUp";
inline constexpr std::string_view sideBlockDown = "SideBlockDown";
inline constexpr std::string_view topBlock = "TopBlock";
inline constexpr std::string_view wallUp = "WallUp";
inline constexpr std::string_view wallDown = "WallDown";
inline constexpr std::string_view wallTop = "WallTop";

// The ball, the footballers and where they are put back.
inline constexpr std::string_view ball = "Ball";
inline constexpr std::string_view player = "Player";
inline constexpr std::string_view foot = "Foot";  // a direct child of each footballer root
inline constexpr std::string_view inGamePlayer = "InGame Player";
inline constexpr std::string_view playerReset = "PlayerReset";
inline constexpr std::string_view rivalReset = "RivalReset";
inline constexpr std::string_view ballResetPlayer = "BallResetPlayer";
inline constexpr std::string_view ballResetRival = "BallResetRival";
inline constexpr std::string_view spot = "Spot";

// Templates kept for the whole run.
inline constexpr std::string_view rivalBody = "RivalBody";
inline constexpr std::string_view watcher = "Watcher";

// Cameras and the strength bar.
inline constexpr std::string_view playerCamera = "PlayerCamera";
inline constexpr std::string_view rivalCamera = "RivalCamera";
inline constexpr std::string_view mainCamera = "Main Camera";
inline constexpr std::string_view postCamera = "PostCamera";
inline constexpr std::string_view scorerCamera = "ScorerCamera";
inline constexpr std::string_view strengthBar = "StrengthBar";
inline constexpr std::string_view fill = "Fill";  // the strength bar's and the power-up clock's

// The display: play.
inline constexpr std::string_view canvas = "Canvas";
inline constexpr std::string_view matchUI = "MatchUI";
inline constexpr std::string_view scoreboard = "Scoreboard";
inline constexpr std::string_view playerName = "PlayerName";
inline constexpr std::string_view rivalName = "RivalName";
inline constexpr std::string_view globalScore = "GlobalScore";
inline constexpr std::string_view timeTxt = "TimeTxt";
inline constexpr std::string_view goldenBadge = "GoldenBadge";
inline constexpr std::string_view flags = "Flags";
inline constexpr std::string_view flagLocal = "FlagLocal";
inline constexpr std::string_view flagVisiting = "FlagVisiting";
inline constexpr std::string_view flagImage = "Image";
inline constexpr std::string_view flagLocalImage = "FlagLocal/Image";  // paths under "Flags"
inline constexpr std::string_view flagVisitingImage = "FlagVisiting/Image";
inline constexpr std::string_view durationPanel = "DurationPanel";
inline constexpr std::string_view iconHolder = "IconHolder";
inline constexpr std::string_view icon = "Icon";
inline constexpr std::string_view iconHolderIcon = "IconHolder/Icon";  // path under "DurationPanel"
inline constexpr std::string_view smokeEffect = "SmokeEffect";         // under the ice block
inline constexpr std::string_view powerUpHolder = "PowerUpHolder";
inline constexpr std::string_view effectsPanel = "EffectsPanel";
inline constexpr std::string_view rivalEffects = "RivalEffects";
inline constexpr std::string_view powerUpTemplates = "PowerUpTemplates";
inline constexpr std::string_view powerUpBtn = "PowerUpBtn";
inline constexpr std::string_view powerUpText = "PowerUpText";
inline constexpr std::string_view powerUpBy = "By";
inline constexpr std::string_view rivalEffect = "RivalEffect";
inline constexpr std::string_view joystick = "Joystick";
inline constexpr std::string_view handle = "Handle";
inline constexpr std::string_view actionBtn = "ActionBtn";
inline constexpr std::string_view offensiveControls = "OffensiveControls";
inline constexpr std::string_view defensiveControls = "DefensiveControls";
inline constexpr std::string_view forwardBtn = "ForwardBtn";
inline constexpr std::string_view pauseBtn = "PauseBtn";

// The display: goal pause, preview, golden goal.
inline constexpr std::string_view goalPanel = "GoalPanel";
inline constexpr std::string_view goalTxt = "GoalTxt";
inline constexpr std::string_view playerScore = "PlayerScore";
inline constexpr std::string_view dash = "Dash";
inline constexpr std::string_view rivalScore = "RivalScore";
inline constexpr std::string_view previewPanel = "PreviewPanel";
inline constexpr std::string_view previewScore = "PreviewScore";
inline constexpr std::string_view previewTimer = "PreviewTimer";
inline constexpr std::string_view goldenGoalText = "GoldenGoalText";

// The display: end of the match, pause.
inline constexpr std::string_view postMatchUI = "PostMatchUI";
inline constexpr std::string_view resultText = "ResultText";
inline constexpr std::string_view finalScoreTxt = "FinalScoreTxt";
inline constexpr std::string_view postMatchRestartBtn = "PostMatchRestartBtn";
inline constexpr std::string_view postMatchContinueBtn = "PostMatchContinueBtn";
inline constexpr std::string_view postMenuPanel = "PostMenuPanel";
inline constexpr std::string_view finalScore = "FinalScore";
inline constexpr std::string_view postMenuContinueBtn = "PostMenuContinueBtn";
inline constexpr std::string_view cantAffordUI = "CantAffordUI";
inline constexpr std::string_view cantAffordContinueBtn = "CantAffordContinueBtn";
inline constexpr std::string_view cantAffordCloseBtn = "CantAffordCloseBtn";
inline constexpr std::string_view pausePanel = "PausePanel";
inline constexpr std::string_view resumeBtn = "ResumeBtn";
inline constexpr std::string_view abandonBtn = "AbandonBtn";
inline constexpr std::string_view interfaceTemplates = "InterfaceTemplates";

}  // namespace game::names::playfield
