#pragma once
// The menu scene "Main": the 3D room with the footballer, the screens under "Canvas", and "Manager"
// (also tagged "Manager") with the menu's components.
//
//   MenuPlace › (the room, with MenuLight)   Main Camera   MenuPlayer   MenuBall
//   Canvas3D (in the room) › StoryModeUI, EnergyUI, QuickMatchUI       the 3D screens
//   Canvas3DHud › StoryModeHud, EnergyHud, QuickMatchHud               their 2D faces, shown with them
//   Canvas › MainMenu › TopBar › ProfileBtn, BalanceBar › Normicoins › Icon, NormicoinsTxt
//                                                      › Brunzicoins › Icon, BrunzicoinsTxt
//                             › SettingsBtn
//                     › TitleBlock › Title, TitleStripe
//                     › ModeTiles › StoryModeBtn, WorldCupBtn, EventsBtn     (each › Icon, Text)
//                     › CollectionBar › InventoryBtn, ShopBtn, SpinBtn, PacksBtn
//                     › PlayHolder › PlayBtn › Text
//   Canvas › SettingsUI › Header › TitleTxt, BackBtn
//                       › Panel › MusicBtn › Icon, Text, StateTxt;  SoundBtn › …;  CreditsBtn;  VersionTxt
//   Canvas › CreditsUI › Header;  CreditsScroll › Viewport › Content › CreditsTxt
//   Canvas › (every later mode's screen, "coming soon") › Header;  ComingSoonPanel › Icon, SoonTxt, AboutTxt
//   Canvas › NotificationUI › Panel › MessageTxt, OkBtn
//   Canvas › PowerUpsUI › Panel › Title, Subtitle, PowerUpHolder › Option_<id> › Icon, Name, Desc;
//                                 RerollBtn, PowerUpsContinueBtn, PowerUpsBackBtn
//            PowerUpsUI › PowerUpTemplates › PowerUpOption, NoPowerUpsMsg
//   Canvas › Fader                                                     drawn over every screen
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
inline constexpr std::string_view topBar = "TopBar";
inline constexpr std::string_view profileBtn = "ProfileBtn";
inline constexpr std::string_view settingsBtn = "SettingsBtn";
inline constexpr std::string_view modeTiles = "ModeTiles";
inline constexpr std::string_view storyModeBtn = "StoryModeBtn";
inline constexpr std::string_view worldCupBtn = "WorldCupBtn";
inline constexpr std::string_view eventsBtn = "EventsBtn";
inline constexpr std::string_view collectionBar = "CollectionBar";
inline constexpr std::string_view inventoryBtn = "InventoryBtn";
inline constexpr std::string_view shopBtn = "ShopBtn";
inline constexpr std::string_view spinBtn = "SpinBtn";
inline constexpr std::string_view packsBtn = "PacksBtn";
inline constexpr std::string_view icon = "Icon";  // the picture on a menu button

// The two balances at the top. The currency components write the two labels.
inline constexpr std::string_view balanceBar = "BalanceBar";
inline constexpr std::string_view normicoins = "Normicoins";
inline constexpr std::string_view normicoinsTxt = "NormicoinsTxt";
inline constexpr std::string_view brunzicoins = "Brunzicoins";
inline constexpr std::string_view brunzicoinsTxt = "BrunzicoinsTxt";

// What every screen but the main menu has at its top.
inline constexpr std::string_view header = "Header";
inline constexpr std::string_view screenTitle = "TitleTxt";
inline constexpr std::string_view backBtn = "BackBtn";

// The settings and the credits.
inline constexpr std::string_view settingsPanel = "Panel";
inline constexpr std::string_view musicBtn = "MusicBtn";
inline constexpr std::string_view soundBtn = "SoundBtn";
inline constexpr std::string_view stateTxt = "StateTxt";  // "ACTIVADA" / "DESACTIVADA" on a switch
inline constexpr std::string_view creditsBtn = "CreditsBtn";
inline constexpr std::string_view versionTxt = "VersionTxt";
inline constexpr std::string_view creditsScroll = "CreditsScroll";
inline constexpr std::string_view creditsTxt = "CreditsTxt";

// A screen whose mode comes later.
inline constexpr std::string_view comingSoonPanel = "ComingSoonPanel";
inline constexpr std::string_view soonTxt = "SoonTxt";
inline constexpr std::string_view aboutTxt = "AboutTxt";
inline constexpr std::string_view storiesBtn = "StoriesBtn";
inline constexpr std::string_view energyBtn = "EnergyBtn";
inline constexpr std::string_view storyMapBtn = "StoryMapBtn";
inline constexpr std::string_view passBtn = "PassBtn";
inline constexpr std::string_view nodeMapBtn = "NodeMapBtn";
inline constexpr std::string_view clubBtn = "ClubBtn";

// The screens in the room and their 2D faces.
inline constexpr std::string_view canvas3DHud = "Canvas3DHud";
inline constexpr std::string_view storyModeHud = "StoryModeHud";
inline constexpr std::string_view energyHud = "EnergyHud";
inline constexpr std::string_view quickMatchHud = "QuickMatchHud";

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
// The World Cup panel: WCUI › TeamSelectUI › TeamSelectHolder › <team id> › NameTxt, FlagIcon; ConfirmTeamBtn
//                            › QualyUI › QualyProgressTxt, QualyProgress › Fill, TeamsBox › <team id> ›
//                            TeamName, Flag › GroupPhaseUI › GroupsBox › <team id> …;  PlayOffsUI › Bracket ›
//                            Round_<stage> › … › EndedUI › MyTeam › FlagIcon, NameTxt; MyResultTxt;
//                            ResetWCBtn › StageTxt, TipTxt, OwnFlag, PlayMatchBtn, NextStageBtn,
//                            RoundCompletedNot
inline constexpr std::string_view wcTeamSelectUI = "TeamSelectUI";
inline constexpr std::string_view wcQualyUI = "QualyUI";
inline constexpr std::string_view wcGroupPhaseUI = "GroupPhaseUI";
inline constexpr std::string_view wcPlayOffsUI = "PlayOffsUI";
inline constexpr std::string_view wcEndedUI = "EndedUI";
inline constexpr std::string_view wcTeamSelectHolder = "TeamSelectHolder";
inline constexpr std::string_view wcTeamsBox = "TeamsBox";
inline constexpr std::string_view wcGroupsBox = "GroupsBox";
inline constexpr std::string_view wcTemplates = "WorldCupTemplates";
inline constexpr std::string_view wcTeamButton = "TeamButton";
inline constexpr std::string_view wcTeamEntry = "TeamEntry";
inline constexpr std::string_view wcNameTxt = "NameTxt";
inline constexpr std::string_view wcFlagIcon = "FlagIcon";
inline constexpr std::string_view wcTeamName = "TeamName";
inline constexpr std::string_view wcFlag = "Flag";
inline constexpr std::string_view wcConfirmBtn = "ConfirmTeamBtn";
inline constexpr std::string_view wcPlayBtn = "PlayMatchBtn";
inline constexpr std::string_view wcNextStageBtn = "NextStageBtn";
inline constexpr std::string_view wcResetBtn = "ResetWCBtn";
inline constexpr std::string_view wcStageTxt = "StageTxt";
inline constexpr std::string_view wcTipTxt = "TipTxt";
inline constexpr std::string_view wcOwnFlag = "OwnFlag";
inline constexpr std::string_view wcQualyProgress = "QualyProgress";
inline constexpr std::string_view wcQualyProgressTxt = "QualyProgressTxt";
inline constexpr std::string_view wcMyTeam = "MyTeam";
inline constexpr std::string_view wcMyResultTxt = "MyResultTxt";
inline constexpr std::string_view wcRoundCompletedNot = "RoundCompletedNot";
inline constexpr std::string_view wcResultTxt = "ResultTxt";
inline constexpr std::string_view wcSubResultTxt = "SubResultTxt";
inline constexpr std::string_view wcCloseNoticeBtn = "CloseNoticeBtn";
inline constexpr std::string_view wcBracket = "Bracket";
inline constexpr std::string_view wcGroupRecordTxt = "GroupRecordTxt";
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
// The shop's parts: "ShopUI" › "ShopPanel" › "ItemsBtn", "Items" (a card "Product_<id>" each); its
// confirmation is a sibling of the screens.
inline constexpr std::string_view shopPanel = "ShopPanel";
inline constexpr std::string_view shopItemsBtn = "ItemsBtn";
inline constexpr std::string_view shopItems = "Items";
inline constexpr std::string_view shopBalanceTxt = "BalanceTxt";
inline constexpr std::string_view shopConfirmationUI = "ShopConfirmationUI";
inline constexpr std::string_view spinUI = "SpinUI";
// The fortune wheel's parts, under "SpinUI" › "SpinPanel".
inline constexpr std::string_view spinPanel = "SpinPanel";
inline constexpr std::string_view preSpin = "PreSpin";
inline constexpr std::string_view spinWheel = "SpinWheel";
inline constexpr std::string_view postSpin = "PostSpin";
inline constexpr std::string_view wheelSlots = "Slots";
inline constexpr std::string_view wheelSlot = "Slot";
inline constexpr std::string_view wheelSelector = "Selector";
inline constexpr std::string_view earnableHolder = "EarnableHolder";
inline constexpr std::string_view spinWithAdBtn = "SpinBtn";
inline constexpr std::string_view spinOkBtn = "SpinOkBtn";
inline constexpr std::string_view spinsLeftTxt = "SpinsLeftTxt";
inline constexpr std::string_view spinCountdownTxt = "SpinCountdownTxt";
inline constexpr std::string_view passUI = "PassUI";
inline constexpr std::string_view cantAffordUI = "CantAffordUI";
inline constexpr std::string_view completeWithAdUI = "CompleteWithAdUI";
inline constexpr std::string_view fader = "Fader";

// The energy screen: "EnergyUI" (canvas3D) with its face "EnergyHud" › TitleTxt, TimerTxt, DrinkStock ›
// DrinkStockTxt, WakeUpBtn, WaitBtn, NoEnergyDrinksUI › Panel › OkBtn; in the room, under "MenuPlace",
// "EnergyRoom" › Bed, "SleepingPlayer", "AwakePlayer".
inline constexpr std::string_view energyTitleTxt = "TitleTxt";
inline constexpr std::string_view energyTimerTxt = "TimerTxt";
inline constexpr std::string_view drinkStock = "DrinkStock";
inline constexpr std::string_view drinkStockTxt = "DrinkStockTxt";
inline constexpr std::string_view wakeUpBtn = "WakeUpBtn";
inline constexpr std::string_view waitBtn = "WaitBtn";
inline constexpr std::string_view noEnergyDrinksUI = "NoEnergyDrinksUI";
inline constexpr std::string_view energyRoom = "EnergyRoom";
inline constexpr std::string_view energyBed = "Bed";
inline constexpr std::string_view sleepingPlayer = "SleepingPlayer";
inline constexpr std::string_view awakePlayer = "AwakePlayer";

// Inside the complete-with-advert screen: "Panel" › "ContinueBtn" watches the advert.
inline constexpr std::string_view completeWithAdPanel = "Panel";
inline constexpr std::string_view continueBtn = "ContinueBtn";

// The season map (the story-mode screen), its confirmation panel and its two result screens.
//   Canvas3D › StoryModeUI;  Canvas3DHud › StoryModeHud › Header;  LevelScroll › Viewport › LevelMap
//       › (a level button per level) › Text, Token, StarIcon, (figures › PreviewPlayer)
//   StoryModeHud › StoriesBtn, EnergyBtn;  PlayConfirmationUI › Panel › StarHolder, PlayBtn, CloseBtn,
//                                                                   Icon › LevelText
//   Canvas › AfterMatchUI › Relative › ScoreText, ResultText, ContinueBtn, RewardHolder › Reward › Icon,
//                                      CoinsHolder › InnerHolder › CoinsTxt;  PlayerHolder › PreviewPlayer
//   Canvas › AfterTrainingUI › Relative › StarsHolder, ResultText, ContinueBtn, RewardHolder…, CoinsHolder…,
//                                         MeasureHolder › Measure › MeasureText;  Fixed › CaptionHolder ›
//                                         1StarCap…
//   AwardingScene                                                     the backdrop of the awarding dialogs
namespace season {
inline constexpr std::string_view levelScroll = "LevelScroll";
inline constexpr std::string_view levelMap = "LevelMap";
inline constexpr std::string_view levelText = "Text";  // a level button's label, its first child
inline constexpr std::string_view token = "Token";
inline constexpr std::string_view starIcon = "StarIcon";
inline constexpr std::string_view soonTag = "SoonTag";  // on a level that cannot be played yet
inline constexpr std::string_view levelFigure = "LevelFigure";
inline constexpr std::string_view previewPlayer = "PreviewPlayer";
inline constexpr std::string_view playConfirmationUI = "PlayConfirmationUI";
inline constexpr std::string_view panel = "Panel";
inline constexpr std::string_view starHolder = "Panel/StarHolder";
inline constexpr std::string_view playBtn = "Panel/PlayBtn";
inline constexpr std::string_view closeBtn = "Panel/CloseBtn";
inline constexpr std::string_view confirmLevelText = "Panel/Icon/LevelText";
inline constexpr std::string_view afterMatchUI = "AfterMatchUI";
inline constexpr std::string_view afterTrainingUI = "AfterTrainingUI";
inline constexpr std::string_view relative = "Relative";
inline constexpr std::string_view scoreText = "Relative/ScoreText";
inline constexpr std::string_view resultText = "Relative/ResultText";
inline constexpr std::string_view continueBtn = "Relative/ContinueBtn";
inline constexpr std::string_view rewardHolder = "Relative/RewardHolder";
inline constexpr std::string_view rewardIcon = "Relative/RewardHolder/Reward/Icon";
inline constexpr std::string_view coinsHolder = "Relative/CoinsHolder";
inline constexpr std::string_view coinsTxt = "Relative/CoinsHolder/InnerHolder/CoinsTxt";
inline constexpr std::string_view playerPreview = "PlayerHolder/PreviewPlayer";
inline constexpr std::string_view starsHolder = "Relative/StarsHolder";
inline constexpr std::string_view measureText = "Relative/MeasureHolder/Measure/MeasureText";
inline constexpr std::string_view oneStarCap = "Fixed/CaptionHolder/1StarCap";
inline constexpr std::string_view twoStarCap = "Fixed/CaptionHolder/2StarCap";
inline constexpr std::string_view threeStarCap = "Fixed/CaptionHolder/3StarCap";
inline constexpr std::string_view awardingScene = "AwardingScene";
}  // namespace season

}  // namespace game::names::main

// The reward screen, the cinematics and the dialogs' staged sets.
//   RewardCanvas › RewardUI › Panel › TitleTxt, IconFrame › Icon, FigureView, RewardTxt, ContinueBtn
//   RewardStage (far below the room) › RewardPlayer, RewardCamera
//   Canvas › CinematicUI › Background, ImgItems, MessageBox › MessageTxt, ContinueBtn
//                        › QuestionBox › QuestionTxt, Answer1, Answer2;  WrongAnswerUI › MessageTxt,
//                        ContinueBtn › CinematicFader
//   Canvas › DialogSets › podium, locker, pitch
namespace game::names::main {

inline constexpr std::string_view rewardCanvas = "RewardCanvas";
inline constexpr std::string_view rewardUI = "RewardUI";
inline constexpr std::string_view rewardIconFrame = "IconFrame";
inline constexpr std::string_view rewardFigureView = "FigureView";
inline constexpr std::string_view rewardTxt = "RewardTxt";
inline constexpr std::string_view rewardStage = "RewardStage";
inline constexpr std::string_view rewardPlayer = "RewardPlayer";

inline constexpr std::string_view cinematicUI = "CinematicUI";
inline constexpr std::string_view cinematicBackground = "Background";
inline constexpr std::string_view cinematicItems = "ImgItems";
inline constexpr std::string_view cinematicItemTemplate = "ImgItem";
inline constexpr std::string_view cinematicMessageBox = "MessageBox";
inline constexpr std::string_view cinematicQuestionBox = "QuestionBox";
inline constexpr std::string_view questionTxt = "QuestionTxt";
inline constexpr std::string_view answer1 = "Answer1";
inline constexpr std::string_view answer2 = "Answer2";
inline constexpr std::string_view wrongAnswerUI = "WrongAnswerUI";
inline constexpr std::string_view cinematicFader = "CinematicFader";

inline constexpr std::string_view dialogSets = "DialogSets";

}  // namespace game::names::main
