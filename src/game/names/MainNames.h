#pragma once
// The menu scene "Main": the 3D room with the footballer, the screens under "Canvas", and "Manager"
// (also tagged "Manager") with the menu's components.
//
//   MenuPlace › (the room, with MenuLight)   Main Camera   MenuPlayer   MenuBall
//   Canvas › MainMenu › TitleBlock › Title, TitleStripe
//                     › PlayHolder › PlayBtn › Text
//   Canvas › NotificationUI › Panel › MessageTxt, OkBtn
//   Canvas › PowerUpsUI › Panel › Title, Subtitle, PowerUpHolder › Option_<id> › Icon, Name, Desc;
//                                 RerollBtn, PowerUpsContinueBtn, PowerUpsBackBtn
//            PowerUpsUI › PowerUpTemplates › PowerUpOption, NoPowerUpsMsg
#include <string_view>

namespace game::names::main {

inline constexpr std::string_view manager = "Manager";

// The room.
inline constexpr std::string_view menuPlace = "MenuPlace";
inline constexpr std::string_view menuLight = "MenuLight";
inline constexpr std::string_view mainCamera = "Main Camera";
inline constexpr std::string_view menuPlayer = "MenuPlayer";
inline constexpr std::string_view menuBall = "MenuBall";

// The interface.
inline constexpr std::string_view canvas = "Canvas";
inline constexpr std::string_view mainMenu = "MainMenu";
inline constexpr std::string_view titleBlock = "TitleBlock";
inline constexpr std::string_view title = "Title";
inline constexpr std::string_view titleStripe = "TitleStripe";
inline constexpr std::string_view playHolder = "PlayHolder";
inline constexpr std::string_view playBtn = "PlayBtn";

// The message panel.
inline constexpr std::string_view notificationUI = "NotificationUI";
inline constexpr std::string_view notificationPanel = "Panel";
inline constexpr std::string_view messageTxt = "MessageTxt";
inline constexpr std::string_view okBtn = "OkBtn";

// The power-up chooser.
inline constexpr std::string_view powerUpsUI = "PowerUpsUI";
inline constexpr std::string_view powerUpsPanel = "Panel";
inline constexpr std::string_view powerUpsTitle = "Title";
inline constexpr std::string_view powerUpsSubtitle = "Subtitle";
inline constexpr std::string_view powerUpHolder = "PowerUpHolder";
inline constexpr std::string_view rerollBtn = "RerollBtn";
inline constexpr std::string_view powerUpsContinueBtn = "PowerUpsContinueBtn";
inline constexpr std::string_view powerUpsBackBtn = "PowerUpsBackBtn";
inline constexpr std::string_view powerUpTemplates = "PowerUpTemplates";
inline constexpr std::string_view powerUpOption = "PowerUpOption";
inline constexpr std::string_view noPowerUpsMsg = "NoPowerUpsMsg";
inline constexpr std::string_view optionIcon = "Icon";
inline constexpr std::string_view optionName = "Name";
inline constexpr std::string_view optionDesc = "Desc";

// The screens of the full menu, direct children of "Canvas" or of "Canvas3D", found by these names.
inline constexpr std::string_view canvas3D = "Canvas3D";
inline constexpr std::string_view quickMatchUI = "QuickMatchUI";  // canvas3D
inline constexpr std::string_view storyModeUI = "StoryModeUI";    // canvas3D
inline constexpr std::string_view energyUI = "EnergyUI";          // canvas3D
inline constexpr std::string_view eventMenu = "EventMenu";
inline constexpr std::string_view wcUI = "WCUI";
inline constexpr std::string_view packsUI = "PacksUI";
inline constexpr std::string_view nodeMapUI = "NodeMapUI";
inline constexpr std::string_view inventoryUI = "InventoryUI";
inline constexpr std::string_view profileUI = "ProfileExampleUI";
inline constexpr std::string_view settingsUI = "SettingsUI";
inline constexpr std::string_view creditsUI = "CreditsUI";
inline constexpr std::string_view clubMenu = "ClubMenu";
inline constexpr std::string_view storiesMenu = "StoriesMenu";
inline constexpr std::string_view storyMapUI = "StoryMapUI";
inline constexpr std::string_view shopUI = "ShopUI";
inline constexpr std::string_view spinUI = "SpinUI";
inline constexpr std::string_view passUI = "PassUI";
inline constexpr std::string_view cantAffordUI = "CantAffordUI";
inline constexpr std::string_view completeWithAdUI = "CompleteWithAdUI";
inline constexpr std::string_view fader = "Fader";

}  // namespace game::names::main
