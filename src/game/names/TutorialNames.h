#pragma once
// The tutorial scene "Tutorial": every object the lesson, the scripted person and the tests look up.
//
//   Field, BorderLines › FrontWall/BackWall, LeftGoal/RightGoal (as in "Playfield")
//   Ball   Player › Foot   TutorialRival › Foot   StealZone   MainResetPoint   PlayerResetPoint
//   Main Camera   Manager
//   Canvas › Controls › Joystick › Handle, JoystickHighlight; ActionBtn › ActionHighlight, Text
//   Canvas › TutorialPanel › Box › MessageTxt, OkBtn
#include <string_view>

namespace game::names::tutorial {

inline constexpr std::string_view manager = "Manager";
inline constexpr std::string_view rival = "TutorialRival";
inline constexpr std::string_view stealZone = "StealZone";  // the trigger volume around the rival
inline constexpr std::string_view mainResetPoint = "MainResetPoint";
inline constexpr std::string_view playerResetPoint = "PlayerResetPoint";
inline constexpr std::string_view mainCamera = "Main Camera";
inline constexpr std::string_view canvas = "Canvas";
inline constexpr std::string_view controls = "Controls";
inline constexpr std::string_view joystick = "Joystick";
inline constexpr std::string_view actionBtn = "ActionBtn";
inline constexpr std::string_view joystickHighlight = "JoystickHighlight";
inline constexpr std::string_view actionHighlight = "ActionHighlight";
inline constexpr std::string_view panel = "TutorialPanel";
inline constexpr std::string_view box = "Box";
inline constexpr std::string_view messageTxt = "MessageTxt";
inline constexpr std::string_view okBtn = "OkBtn";

}  // namespace game::names::tutorial
