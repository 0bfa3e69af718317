/*
 * Builds the screens that tell the story (dialog backdrops, cinematic, reward panel) and attaches
 * the managers that run them. AddStoryPlayers leads: it calls the three builders, which return
 * hidden objects as plain pointers, then adds the reward, dialog, cinematic and first-time
 * managers to one object and fills their fields. Rewards are set up before dialogs because the
 * dialogs hold a pointer to them. The button listeners reach their manager through an engine::Ref,
 * so they do nothing once it is gone. The reward's footballer is a model filmed by its own camera
 * into a texture, which the panel shows as a picture.
 */
#include "game/scenes/StoryScreens.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Modal.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/collection/DressableCharacter.h"
#include "game/content/Footballer.h"
#include "game/content/StoryPictures.h"
#include "game/menus/LinkedScreen.h"
#include "game/menus/UIManager.h"
#include "game/names/MainNames.h"
#include "game/scenes/ui/MenuWidgets.h"
#include "game/scenes/ui/Skins.h"
#include "game/scenes/ui/Widgets.h"
#include "game/services/Brunzinotifications.h"
#include "game/story/CinematicManager.h"
#include "game/story/DialogCatalogue.h"
#include "game/story/DialogManager.h"
#include "game/story/FirstTimeManager.h"
#include "game/story/RewardManager.h"

namespace game {

namespace mainNames = game::names::main;
namespace menuSkin = ui::menuSkin;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::World;

namespace {

// Used for both the figure and its camera's mask, 1 << 5 = 32. The camera draws this layer alone,
// so anything added to the stage on another layer would be missing from the picture.
constexpr int kFigureLayer = 5;
// Size of the filmed picture. The panel shows it at 0.8 of this, 448 by 560, which keeps the 4:5
// shape and so does not stretch the figure.
constexpr Vec2 kFigurePixels{560.f, 700.f};
// Far below the room and the profile's stage, so no other camera sees the figure.
constexpr Vec3 kRewardStagePos{0.f, -90.f, 0.f};
constexpr Vec2 kPanel{1300.f, 940.f};

engine::Sprite Picture(const std::shared_ptr<engine::Texture>& t, std::string name) {
    return ui::SpriteOf(t, std::move(name));
}

/// The preview footballer and its camera, filming into a picture.
std::pair<GameObject*, std::shared_ptr<engine::RenderTexture>> BuildRewardStage(World& world) {
    // Parent of both the figure and the camera, so moving or hiding it takes the two together, and
    // the camera's offset below is measured from it.
    GameObject& root = world.CreateGameObject(std::string(mainNames::rewardStage));
    root.transform().SetPosition(kRewardStagePos);
    FootballerParams params;
    params.name = std::string(mainNames::rewardPlayer);
    params.tag = "Untagged";
    params.layer = kFigureLayer;
    GameObject& figure = BuildFootballer(world, Outfit{}, params, &root.transform());
    figure.transform().SetLocalEulerAngles({0.f, 200.f, 0.f});
    // Must sit on the figure itself: AddStoryPlayers asks the returned object for this component.
    figure.AddComponent<DressableCharacter>();
    GameObject& camObj = world.CreateGameObject("RewardCamera", &root.transform());
    camObj.transform().SetLocalPosition({0.f, 1.0f, -6.2f});
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.fieldOfView = 24.f;
    cam.cullingMask = 1u << kFigureLayer;
    cam.depth = -5.f;
    // Zero alpha, so the dialog box shows around the figure instead of a solid rectangle.
    cam.backgroundColor = {0.f, 0.f, 0.f, 0.f};
    auto picture =
        std::make_shared<engine::RenderTexture>("RewardFigure", int(kFigurePixels.x), int(kFigurePixels.y));
    cam.targetTexture = picture;
    root.SetActive(false);
    return {&figure, picture};
}

}  // namespace

// The panel gets a canvas of its own, so it is not a child of the canvas that AddStoryPlayers puts
// in restOfUI and does not depend on that one being active. The icon and the name stay empty here.
RewardScreen BuildRewardScreen(World& world) {
    RewardScreen s;
    auto& canvas = engine::CreateUiCanvas(world, std::string(mainNames::rewardCanvas));
    canvas.sortingOrder = 10;  // over every screen, the message panel too
    engine::Image& dim = ui::Overlay(world, mainNames::rewardUI, canvas.transform(), menuSkin::Dim(), true);
    dim.gameObject().AddComponent<engine::Modal>();
    s.root = &dim.gameObject();
    engine::Image& panel = ui::StyledPanel(world, "Panel", dim.transform(), kPanel, menuSkin::DialogBox());
    engine::Text& title =
        ui::StyledText(world, mainNames::screenTitle, panel.transform(), "¡NUEVA RECOMPENSA!", 72.f,
                       {1200.f, 110.f}, menuSkin::ScreenTitle());
    ui::RectOf(title).SetAnchoredPosition({0.f, 380.f});

    engine::RectTransform& frame =
        ui::Element(world, mainNames::rewardIconFrame, panel.transform(), {420.f, 420.f});
    // The icon's frame and the figure's view share the middle of the panel, 60 and 40 above its
    // centre, so they overlap when both are active.
    frame.SetAnchoredPosition({0.f, 60.f});
    s.icon = &engine::CreateUiImage(world, std::string(mainNames::icon), frame, {400.f, 400.f});
    s.icon->raycastTarget = false;

    auto [figure, picture] = BuildRewardStage(world);
    s.figure = figure;
    engine::Image& view = engine::CreateUiImage(world, std::string(mainNames::rewardFigureView),
                                                panel.transform(), kFigurePixels * 0.8f);
    view.sprite = engine::UiTextures::SpriteFor(picture->texture());
    // A height of -1 starting from 1 reads the picture upside down: a quarter of the way along, v
    // is 1 - 0.25 = 0.75.
    view.sprite.uvRect = {0.f, 1.f, 1.f, -1.f};  // the camera's picture starts at its bottom row
    view.raycastTarget = false;
    ui::RectOf(view).SetAnchoredPosition({0.f, 40.f});
    // The stage is not below the view in the hierarchy, so this link ties them. The figure's
    // parent is the stage's root, because BuildRewardStage creates the figure under it.
    view.gameObject().AddComponent<LinkedScreen>().face = &figure->transform().parent()->gameObject();
    s.figureView = &view.gameObject();

    // Added after the view so that it draws over it: the view reaches down to 40 - 280 = -240,
    // while the name's box starts at -260 + 50 = -210.
    s.name = &ui::StyledText(world, mainNames::rewardTxt, panel.transform(), "", 64.f, {1200.f, 100.f},
                             menuSkin::Lettering(menuSkin::accent, 4.f));
    ui::RectOf(*s.name).SetAnchoredPosition({0.f, -260.f});
    s.continueBtn = &ui::StyledButton(world, mainNames::continueBtn, panel.transform(), "CONTINUAR",
                                      {460.f, 140.f}, menuSkin::PlayButton());
    ui::RectOf(*s.continueBtn).SetAnchoredPosition({0.f, -380.f});
    s.root->SetActive(false);
    return s;
}

// The parts are added from back to front: background, items, message box, question box,
// wrong-answer panel and, last, the fader, which has to cover the rest. A new part belongs before
// the fader.
CinematicScreen BuildCinematicScreen(World& world, Transform& canvas) {
    CinematicScreen s;
    engine::Image& root = ui::Overlay(world, mainNames::cinematicUI, canvas, engine::Color::Black(), true);
    s.root = &root.gameObject();
    // Wider than the screen: it pans between the two limits.
    s.background = &engine::CreateUiImage(world, std::string(mainNames::cinematicBackground),
                                          root.transform(), {2160.f, 1080.f});
    s.background->raycastTarget = false;
    engine::RectTransform& items =
        ui::Element(world, mainNames::cinematicItems, root.transform(), {1800.f, 600.f});
    items.SetAnchoredPosition({0.f, 40.f});
    // At the template's width of 360 and this spacing, four items fill the row exactly: 4 * 360 +
    // 3 * 120 = 1800. A fifth would not fit.
    auto& row = items.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 120.f;
    row.childAlignment = engine::TextAnchor::LowerCenter;
    s.items = &items;
    // Parented to the screen and not to the row, so that the template itself takes no place in the
    // layout.
    engine::Image& item = engine::CreateUiImage(world, std::string(mainNames::cinematicItemTemplate),
                                                root.transform(), {360.f, 540.f});
    item.raycastTarget = false;
    item.gameObject().SetActive(false);
    s.itemTemplate = &item.gameObject();

    engine::Image& box = ui::StyledPanel(world, mainNames::cinematicMessageBox, root.transform(),
                                         {1700.f, 260.f}, menuSkin::DialogBox());
    ui::Place(ui::RectOf(box), {0.5f, 0.f}, {0.f, 40.f});
    s.messageBox = &box.gameObject();
    s.message = &ui::StyledText(world, mainNames::messageTxt, box.transform(), "", 46.f, {1250.f, 220.f},
                                menuSkin::Lettering(engine::Color::White(), 3.f));
    // Shifted left to leave room for the button: the text spans -805 to 445 and the button 500 to
    // 800, inside a box that ends at 850.
    ui::RectOf(*s.message).SetAnchoredPosition({-180.f, 0.f});
    s.continueBtn = &ui::StyledButton(world, mainNames::continueBtn, box.transform(), "SEGUIR",
                                      {300.f, 120.f}, menuSkin::DialogButton());
    ui::RectOf(*s.continueBtn).SetAnchoredPosition({650.f, 0.f});

    engine::Image& q = ui::StyledPanel(world, mainNames::cinematicQuestionBox, root.transform(),
                                       {1500.f, 520.f}, menuSkin::DialogBox());
    ui::RectOf(q).SetAnchoredPosition({0.f, -180.f});
    s.questionBox = &q.gameObject();
    // No pointer to this text goes into the struct, because the manager's Awake finds the
    // question's parts itself. Renaming or moving it therefore needs a look there too.
    ui::RectOf(ui::StyledText(world, mainNames::questionTxt, q.transform(), "", 52.f, {1380.f, 160.f},
                              menuSkin::Lettering(engine::Color::White(), 3.f)))
        .SetAnchoredPosition({0.f, 150.f});
    for (int i = 0; i < 2; ++i) {
        // The index is the answer's number as AnswerSelected receives it, so the order of the
        // array must match the order on the screen.
        s.answers[i] = &ui::StyledButton(world, i == 0 ? mainNames::answer1 : mainNames::answer2,
                                         q.transform(), "", {1300.f, 120.f}, menuSkin::DialogButton());
        // The upper button ends at -10 - 60 = -70 and the lower one starts at -160 + 60 = -100,
        // which leaves 30 between them.
        ui::RectOf(*s.answers[i]).SetAnchoredPosition({0.f, i == 0 ? -10.f : -160.f});
    }

    engine::Image& wrong =
        ui::Overlay(world, mainNames::wrongAnswerUI, root.transform(), menuSkin::Dim(), false);
    engine::Image& wbox =
        ui::StyledPanel(world, "Panel", wrong.transform(), {1200.f, 480.f}, menuSkin::DialogBox());
    // This text and the button below carry the same names as those in the message box, so a search
    // for either has to start from its own panel and not from the screen's root.
    ui::RectOf(ui::StyledText(world, mainNames::messageTxt, wbox.transform(), "", 52.f, {1080.f, 240.f},
                              menuSkin::Lettering(engine::Color::White(), 3.f)))
        .SetAnchoredPosition({0.f, 70.f});
    ui::RectOf(ui::StyledButton(world, mainNames::continueBtn, wbox.transform(), "SEGUIR", {360.f, 130.f},
                                menuSkin::DialogButton()))
        .SetAnchoredPosition({0.f, -150.f});
    s.wrongAnswer = &wrong.gameObject();

    engine::Image& fader =
        ui::Overlay(world, mainNames::cinematicFader, root.transform(), engine::Color::Black(), false);
    fader.raycastTarget = true;  // nothing under it takes a press while it fades
    s.fader = &fader.gameObject();
    s.root->SetActive(false);
    return s;
}

// Returns one hidden set for each backdrop it builds, in the order of DialogBackdrops(), each
// object named by its entry there. The list is what AddStoryPlayers hands to the DialogManager.
std::vector<GameObject*> BuildDialogSets(World& world, Transform& canvas) {
    std::vector<GameObject*> sets;
    engine::RectTransform& holder = ui::Screen(world, mainNames::dialogSets, canvas);
    static constexpr std::string_view kBackground[] = {"podio", "vestuario", "estadio"};
    static constexpr std::string_view kFigure[] = {"mister", "mister", "entrenadora"};
    const auto names = DialogBackdrops();
    // Stops at three because the two tables above have three entries and are read by the same
    // index. A further backdrop needs an entry in both and a higher limit here.
    for (std::size_t i = 0; i < names.size() && i < 3; ++i) {
        engine::RectTransform& set = ui::Screen(world, names[i], holder);
        engine::Image& bg = engine::CreateUiImage(world, "Backdrop", set, {1920.f, 1080.f});
        bg.sprite = Picture(StoryBackgroundTexture(kBackground[i]), std::string(kBackground[i]));
        bg.raycastTarget = false;
        ui::RectOf(bg).Stretch();
        engine::Image& who = engine::CreateUiImage(world, "Figure", set, {420.f, 630.f});
        // Made after the backdrop so that the character stands in front of it.
        who.sprite = Picture(StoryCharacterTexture(kFigure[i]), std::string(kFigure[i]));
        who.raycastTarget = false;
        ui::Place(ui::RectOf(who), {0.f, 0.f}, {40.f, 0.f});
        set.gameObject().SetActive(false);
        sets.push_back(&set.gameObject());
    }
    return sets;
}

// Call this when the rest of the scene is in place: it looks up the HUD and the main menu by name,
// and the notifications component on manager, and what it does not find at that moment is not
// connected later here. The dialog sets are built before the cinematic on the same canvas, so the
// cinematic draws over them.
StoryPlayers AddStoryPlayers(World& world, GameObject& manager, Transform& canvas, UIManager& navigation,
                             Transform* mainPlayBtn) {
    StoryPlayers out;
    // Held by a Ref because the dialog and cinematic managers each keep a copy of goToMain, which
    // may be called after the UIManager is gone.
    const engine::Ref<UIManager> nav(&navigation);
    auto goToMain = [nav] {
        if (nav) nav->GoToMain();
    };

    const std::vector<GameObject*> sets = BuildDialogSets(world, canvas);
    const CinematicScreen cine = BuildCinematicScreen(world, canvas);
    const RewardScreen reward = BuildRewardScreen(world);

    RewardManager& rewards = manager.AddComponent<RewardManager>();
    rewards.rewardUI = reward.root;
    rewards.rewardTxt = reward.name;
    rewards.previewImageIcon = reward.icon;
    rewards.previewPlayer = reward.figure->GetComponent<DressableCharacter>();
    rewards.previewFigure = reward.figureView;
    rewards.restOfUI = {&canvas.gameObject()};
    // Optional: without a HUD the list holds just the canvas.
    if (GameObject* hud = world.Find(mainNames::canvas3DHud)) rewards.restOfUI.emplace_back(hud);
    rewards.powerUpLook = [](PowerUp p) {
        static constexpr std::pair<PowerUp, const char*> kNames[] = {
            {PowerUp::hyperSpeed, "Supervelocidad"},
            {PowerUp::freezeRival, "Congelar"},
            {PowerUp::ballTeleport, "Teletransporte"},
            {PowerUp::wallBlock, "Muralla"},
            {PowerUp::giantGoal, "Portería gigante"}};
        PowerUpLook look;
        // A power-up missing from the table keeps the default display name but still gets a badge,
        // since the picture is found by ToName. hyperSpeed, for example, is shown as
        // Supervelocidad. A new power-up needs a row above.
        for (const auto& [type, name] : kNames)
            if (type == p) look.displayName = name;
        look.displayImg = Picture(PowerUpBadgeTexture(ToName(p)), std::string(ToName(p)));
        return look;
    };
    const engine::Ref<RewardManager> rw(&rewards);
    reward.continueBtn->onClick.AddListener([rw] {
        if (rw) rw->NextReward();
    });
    out.rewards = &rewards;

    DialogManager& dialogs = manager.AddComponent<DialogManager>();
    // Null if manager has no such component yet, so that one has to be added before this call.
    dialogs.notifications = manager.GetComponent<Brunzinotifications>();
    dialogs.rewardManager = &rewards;
    dialogs.goToMain = goToMain;
    for (GameObject* s : sets) dialogs.backdrops.emplace_back(s);
    if (GameObject* menu = world.Find(mainNames::mainMenu)) dialogs.disableBeforePlaying.emplace_back(menu);
    out.dialogs = &dialogs;

    CinematicManager& cinematics = manager.AddComponent<CinematicManager>();
    cinematics.cinematicUI = cine.root;
    cinematics.cinematicBackground = cine.background;
    cinematics.imgItemsHolder = cine.items;
    cinematics.imgItemTemplate = cine.itemTemplate;
    cinematics.cinematicMessageBox = cine.messageBox;
    cinematics.cinematicMessage = cine.message;
    cinematics.cinematicQuestionBox = cine.questionBox;
    cinematics.fader = cine.fader;
    cinematics.waScreen = cine.wrongAnswer;
    cinematics.goToMain = goToMain;
    // Turns a picture's name into a sprite. Backgrounds are tried first, so a name that is both a
    // background and a character gives the background; any name not listed as a background is
    // passed on as a character.
    cinematics.pictureFor = [](std::string_view name) {
        for (std::string_view b : StoryBackgroundNames())
            if (b == name) return Picture(StoryBackgroundTexture(name), std::string(name));
        return Picture(StoryCharacterTexture(name), std::string(name));
    };
    cinematics.Awake();  // finds the question's and the wrong-answer screen's parts now that they are set
    const engine::Ref<CinematicManager> cm(&cinematics);
    cine.continueBtn->onClick.AddListener([cm] {
        if (cm) cm->ContinueAction();
    });
    // i is captured by value, so each button keeps its own number, 0 or 1, after the loop has
    // ended.
    for (int i = 0; i < 2; ++i)
        cine.answers[i]->onClick.AddListener([cm, i] {
            if (cm) cm->AnswerSelected(i);
        });
    out.cinematics = &cinematics;

    FirstTimeManager& firstTime = manager.AddComponent<FirstTimeManager>();
    // Passed on unchecked, so a null from the caller reaches the manager as null.
    firstTime.mainPlayBtn = mainPlayBtn;
    out.firstTime = &firstTime;
    return out;
}

}  // namespace game
