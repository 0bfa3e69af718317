/*
 * Builds the World Cup menu screen and stores its parts in a WorldCupManager, which works on them
 * afterwards. AddWorldCup adds the manager first and fills its team lists, then one builder per
 * stage makes a panel and writes pointers into the manager's fields. Buttons that need a listener
 * come back as return values, so that Wire can connect them in one step once the parts exist. The
 * stage panels share one position and start switched off. Match results reach the manager through
 * WorldCupHandOver, and the handlers made in Wire hold engine::Ref handles that they test before
 * use.
 */
#include "game/scenes/WorldCupScreen.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiFactory.h"
#include "game/collection/AutoDress.h"
#include "game/collection/DressableCharacter.h"
#include "game/collection/InventoryManager.h"
#include "game/content/Footballer.h"
#include "game/content/LookAssets.h"
#include "game/content/MenuIcons.h"
#include "game/events/WorldCupManager.h"
#include "game/events/WorldCupSettings.h"
#include "game/events/WorldCupTeams.h"
#include "game/match/RivalCustomizationScriptable.h"
#include "game/menus/PostMatchManager.h"
#include "game/menus/UIManager.h"
#include "game/names/MainNames.h"
#include "game/names/Tags.h"
#include "game/scenes/MenuStage.h"
#include "game/scenes/ui/MenuWidgets.h"
#include "game/scenes/ui/Skins.h"
#include "game/services/SoundManager.h"

namespace game {

namespace mainNames = names::main;
namespace menuSkin = ui::menuSkin;
using engine::Vec2;

namespace worldCupScreen {

constexpr Vec2 kPanel{1100.f, 660.f};
constexpr Vec2 kTeamCell{124.f, 100.f};
constexpr Vec2 kFlag{75.f, 50.f};

/// Hands the outcome of a World Cup match to the manager beside it.
class WorldCupHandOver final : public engine::Component, public WorldCupMatchReceiver {
    MM_COMPONENT(WorldCupHandOver)
public:
    // Set by AddWorldCup right after the component is added; while it is unset, a match result is
    // dropped without effect.
    engine::Ref<WorldCupManager> worldCup;
    void OnMatchEnded(MatchResult result, const std::string& winner) override {
        if (worldCup) worldCup->OnMatchEnded(result, winner);
    }
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

// The key, such as "flag_x" for id "x", serves as lookup key, texture name and sprite name, so
// team ids must be unique or two teams would ask for the same flag. The drawing sits in a lambda,
// leaving it to LookAssets whether to run it.
engine::Sprite FlagSprite(const TeamDefinition& team) {
    const std::string key = "flag_" + team.id;
    auto texture = LookAssets::Shared().Texture(
        key, [&] { return engine::Texture::FromBitmap(key, DrawFlag(team.flag, 96)); });
    return ui::SpriteOf(texture, key);
}

// A label takes no pointer, so a press on the text of a team button goes to the button beneath it.
// The style is the menu's running text; callers that want another colour set it on the returned
// text.
engine::Text& Label(engine::World& w, std::string_view name, engine::Transform& parent, std::string text,
                    float size, Vec2 box) {
    engine::Text& t = ui::StyledText(w, name, parent, std::move(text), size, box, menuSkin::Body());
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    return t;
}

// The stage panels made here have the same size and the same place at the left of the screen, so
// two active at once would cover each other. Each starts inactive and has to be switched on
// through the pointer its builder stores in the manager.
engine::GameObject& Panel(engine::World& w, std::string_view name, engine::Transform& screen) {
    engine::Image& p = ui::StyledPanel(w, name, screen, kPanel, menuSkin::ScreenPanel());
    ui::Place(ui::RectOf(p), {0.f, 0.5f}, {60.f, -50.f});
    p.gameObject().SetActive(false);
    return p.gameObject();
}

// Makes an empty box that lays out whatever is added to it later, centred from the top with gaps
// of 10 units. It sets no column count; a caller that needs a fixed one, such as BuildTeamSelect,
// sets it on the returned group.
engine::GridLayoutGroup& Grid(engine::World& w, std::string_view name, engine::Transform& parent, Vec2 size,
                              Vec2 cell, Vec2 at) {
    engine::RectTransform& box = ui::Element(w, name, parent, size);
    ui::Place(box, {0.5f, 1.f}, at);
    auto& grid = box.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = cell;
    grid.spacing = {10.f, 10.f};
    grid.childAlignment = engine::TextAnchor::UpperCenter;
    return grid;
}

/// The two templates the manager copies: a team button and a list entry, each a flag over a name.
void BuildTemplates(engine::World& w, engine::Transform& screen, WorldCupManager& wc) {
    engine::RectTransform& holder = ui::Element(w, mainNames::wcTemplates, screen);
    // Switching off the holder, rather than the templates, keeps both out of sight while their own
    // active flags stay untouched, so a copy placed under an active parent needs no extra switch.
    holder.gameObject().SetActive(false);
    engine::Button& b =
        ui::StyledButton(w, mainNames::wcTeamButton, holder, "", kTeamCell, menuSkin::PanelButton());
    ui::Place(ui::RectOf(ui::Picture(w, mainNames::wcFlagIcon, b.transform(), {}, kFlag)), {0.5f, 1.f},
              {0.f, -12.f});
    engine::Text& name = Label(w, mainNames::wcNameTxt, b.transform(), "", 17.f, {120.f, 34.f});
    name.color = menuSkin::ink;
    ui::Place(ui::RectOf(name), {0.5f, 0.f}, {0.f, 4.f});
    engine::RectTransform& e = ui::Element(w, mainNames::wcTeamEntry, holder, {190.f, 120.f});
    ui::Place(ui::RectOf(ui::Picture(w, mainNames::wcFlag, e, {}, kFlag)), {0.5f, 1.f}, {0.f, -6.f});
    ui::Place(ui::RectOf(Label(w, mainNames::wcTeamName, e, "", 22.f, {186.f, 40.f})), {0.5f, 0.f},
              {0.f, 6.f});
    // Only the two roots are handed over. The flag and name inside a copy must be found by their
    // child names, so renaming a child here also affects the code that fills the copies.
    wc.teamSelectTemplate = &b.gameObject();
    wc.teamHolderTemplate = &e.gameObject();
}

// The grid stays empty here and is handed over as the holder for the team buttons. The confirm
// button is returned instead of stored, because Wire gives it its action later.
engine::Button& BuildTeamSelect(engine::World& w, engine::Transform& screen, WorldCupManager& wc) {
    engine::GameObject& p = Panel(w, mainNames::wcTeamSelectUI, screen);
    ui::Place(ui::RectOf(Label(w, "ChooseTxt", p.transform(), "ELIGE TU SELECCIÓN", 44.f, {1000.f, 70.f})),
              {0.5f, 1.f}, {0.f, -10.f});
    engine::GridLayoutGroup& grid =
        Grid(w, mainNames::wcTeamSelectHolder, p.transform(), {1060.f, 500.f}, kTeamCell, {0.f, -80.f});
    // The count is fixed because the width alone would not give eight columns: eight cells of 124
    // and seven gaps of 10 take 1062 units, just over the box's 1060. Four rows take 4 * 100 + 3 *
    // 10 = 430 of its 500 units of height; a fifth would need 540.
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 8;
    engine::Button& confirm = ui::StyledButton(w, mainNames::wcConfirmBtn, p.transform(), "CONFIRMAR",
                                               {380.f, 84.f}, menuSkin::PanelButton());
    ui::Place(ui::RectOf(confirm), {0.5f, 0.f}, {0.f, 20.f});
    wc.teamSelectUI = &p;
    wc.teamSelectHolder = &grid.gameObject();
    return confirm;
}

void BuildQualy(engine::World& w, engine::Transform& screen, WorldCupManager& wc) {
    engine::GameObject& p = Panel(w, mainNames::wcQualyUI, screen);
    engine::Text& progress = Label(w, mainNames::wcQualyProgressTxt, p.transform(), "", 38.f, {1000.f, 60.f});
    ui::Place(ui::RectOf(progress), {0.5f, 1.f}, {0.f, -40.f});
    engine::Image& bar =
        ui::StyledPanel(w, mainNames::wcQualyProgress, p.transform(), {900.f, 36.f}, menuSkin::Pill());
    ui::Place(ui::RectOf(bar), {0.5f, 1.f}, {0.f, -110.f});
    // The fill has the bar's full 900 by 36 units and is placed at its left end, so it starts out
    // looking complete. The manager receives its transform rather than the image, and sets the
    // progress through that.
    engine::Image& fill = engine::CreateUiImage(w, "Fill", bar.transform(), {900.f, 36.f}, menuSkin::go);
    ui::Place(ui::RectOf(fill), {0.f, 0.5f}, {0.f, 0.f});
    // Cells match the 190 by 120 list entry template. Five of them with four gaps take 990 of the
    // 1040 units across, and two rows take 250 of the 260 down, so the box has room for ten
    // entries.
    Grid(w, mainNames::wcTeamsBox, p.transform(), {1040.f, 260.f}, {190.f, 120.f}, {0.f, -180.f});
    wc.qualyUI = &p;
    wc.qualyProgressTxt = &progress;
    wc.qualyProgressFill = &fill.transform();
    // Find's result is used without a null test, which relies on Grid having just made a direct
    // child of this panel under the very same name. Change both names together.
    wc.teamsBoxHolder = &p.transform().Find(mainNames::wcTeamsBox)->gameObject();
}

void BuildGroups(engine::World& w, engine::Transform& screen, WorldCupManager& wc) {
    engine::GameObject& p = Panel(w, mainNames::wcGroupPhaseUI, screen);
    ui::Place(ui::RectOf(Label(w, "GroupTitle", p.transform(), "TU GRUPO", 44.f, {1000.f, 60.f})),
              {0.5f, 1.f}, {0.f, -40.f});
    engine::Text& record = Label(w, mainNames::wcGroupRecordTxt, p.transform(), "", 36.f, {1000.f, 60.f});
    ui::Place(ui::RectOf(record), {0.5f, 1.f}, {0.f, -110.f});
    // This box holds one row of three entries: 3 * 190 + 2 * 10 = 590 of its 640 units. A larger
    // group needs a wider box or smaller cells.
    Grid(w, mainNames::wcGroupsBox, p.transform(), {640.f, 140.f}, {190.f, 120.f}, {0.f, -200.f});
    wc.groupPhaseUI = &p;
    wc.groupRecordTxt = &record;
    wc.groupsBoxHolder = &p.transform().Find(mainNames::wcGroupsBox)->gameObject();
}

void BuildPlayOffs(engine::World& w, engine::Transform& screen, WorldCupManager& wc) {
    engine::GameObject& p = Panel(w, mainNames::wcPlayOffsUI, screen);
    engine::RectTransform& row = ui::Element(w, mainNames::wcBracket, p.transform(), {1040.f, 260.f});
    ui::Place(row, {0.5f, 1.f}, {0.f, -40.f});
    auto& h = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    h.spacing = 16.f;
    // The stages are walked as consecutive integers and each card is appended in that order, so
    // the card of stage s is bracketRounds[s - kRoundOf16]. A stage inserted between the two
    // limits gets a card too, but the row is sized for four: 4 * 245 + 3 * 16 = 1028 of 1040
    // units.
    for (int s = WorldCupManager::kRoundOf16; s <= WorldCupManager::kFinal; ++s) {
        engine::Image& round = engine::CreateUiImage(w, "Round_" + std::to_string(s), row, {245.f, 250.f},
                                                     engine::Color::White());
        ui::Place(ui::RectOf(Label(w, "StageName", round.transform(), "", 26.f, {240.f, 50.f})), {0.5f, 1.f},
                  {0.f, -8.f});
        ui::Place(ui::RectOf(ui::Picture(w, mainNames::wcFlag, round.transform(), {}, {120.f, 80.f})),
                  {0.5f, 0.5f}, {0.f, 0.f});
        // The question mark stands until a team name is written. The flag and name use the same
        // child names as the list entry template, while the card itself is a plain white image.
        ui::Place(ui::RectOf(Label(w, mainNames::wcTeamName, round.transform(), "?", 24.f, {240.f, 50.f})),
                  {0.5f, 0.f}, {0.f, 10.f});
        wc.bracketRounds.emplace_back(&round.gameObject());
    }
    // The two flags sit at equal distances of 200 units left and right of the panel's centre line,
    // with the "VS" text between them and higher up. Unlike the bracket's flags they are handed
    // over directly, as images.
    engine::Image& local = ui::Picture(w, "LocalFlag", p.transform(), {}, {150.f, 100.f});
    ui::Place(ui::RectOf(local), {0.5f, 0.f}, {-200.f, 60.f});
    ui::Place(ui::RectOf(Label(w, "VsTxt", p.transform(), "VS", 56.f, {200.f, 100.f})), {0.5f, 0.f},
              {0.f, 190.f});
    engine::Image& visiting = ui::Picture(w, "VisitingFlag", p.transform(), {}, {150.f, 100.f});
    ui::Place(ui::RectOf(visiting), {0.5f, 0.f}, {200.f, 60.f});
    wc.playOffsUI = &p;
    wc.localFlag = &local;
    wc.visitingFlag = &visiting;
}

engine::Button& BuildEnded(engine::World& w, engine::Transform& screen, WorldCupManager& wc) {
    engine::GameObject& p = Panel(w, mainNames::wcEndedUI, screen);
    // This element has the same child names for flag and name as the team button template, so both
    // can be filled by the same lookup, although the sizes differ.
    engine::RectTransform& mine = ui::Element(w, mainNames::wcMyTeam, p.transform(), {400.f, 200.f});
    ui::Place(mine, {0.5f, 1.f}, {0.f, -60.f});
    ui::Place(ui::RectOf(ui::Picture(w, mainNames::wcFlagIcon, mine, {}, {180.f, 120.f})), {0.5f, 1.f},
              {0.f, 0.f});
    ui::Place(ui::RectOf(Label(w, mainNames::wcNameTxt, mine, "", 36.f, {400.f, 60.f})), {0.5f, 0.f},
              {0.f, 0.f});
    engine::Text& result = ui::StyledText(w, mainNames::wcMyResultTxt, p.transform(), "", 64.f,
                                          {1000.f, 100.f}, menuSkin::Lettering(menuSkin::accent, 5.f));
    result.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(ui::RectOf(result), {0.5f, 1.f}, {0.f, -300.f});
    engine::Button& reset = ui::StyledButton(w, mainNames::wcResetBtn, p.transform(), "JUGAR OTRA VEZ",
                                             {460.f, 90.f}, menuSkin::PanelButton());
    ui::Place(ui::RectOf(reset), {0.5f, 0.f}, {0.f, 30.f});
    const engine::Sprite cup = ui::SpriteOf(MenuIconTexture(MenuIcon::worldCup, 256), "worldCup");
    engine::Image& trophy = ui::Picture(w, "Trophy", p.transform(), cup, Vec2(200.f));
    ui::Place(ui::RectOf(trophy), {1.f, 1.f}, {-40.f, -40.f});
    // The trophy starts hidden even when the panel is shown, so a finished cup displays it only
    // after the manager switches it on through wc.trophy.
    trophy.gameObject().SetActive(false);
    wc.trophy = &trophy.gameObject();
    wc.endedUI = &p;
    wc.myTeamElement = &mine.gameObject();
    wc.myResultTxt = &result;
    return reset;
}

/// The first visit's opening: the trophy and a title, then a short "¡A JUGAR!" card.
void BuildIntro(engine::World& w, engine::Transform& canvas, WorldCupManager& wc) {
    // AddWorldCup passes the screen's root as canvas, so both overlays belong to the World Cup
    // screen and cannot be seen while it is inactive. They are built after the stage panels and
    // the bar, which puts them later among the root's children.
    engine::Image& intro = ui::Overlay(w, "WorldCupIntro", canvas, menuSkin::Dim(), false);
    const engine::Sprite cup = ui::SpriteOf(MenuIconTexture(MenuIcon::worldCup, 256), "worldCup");
    ui::Place(ui::RectOf(ui::Picture(w, "Trophy", intro.transform(), cup, Vec2(360.f))), {0.5f, 0.5f},
              {0.f, 80.f});
    engine::Text& title = ui::StyledText(w, "IntroTxt", intro.transform(), "¡LLEGA EL MUNDIAL!", 96.f,
                                         {1400.f, 140.f}, menuSkin::Lettering(menuSkin::accent, 7.f));
    title.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(ui::RectOf(title), {0.5f, 0.5f}, {0.f, -200.f});
    engine::Image& end = ui::Overlay(w, "WorldCupIntroEnd", canvas, menuSkin::Dim(), false);
    engine::Text& go =
        ui::StyledText(w, "IntroEndTxt", end.transform(), "¡ELIGE TU SELECCIÓN Y A JUGAR!", 80.f,
                       {1600.f, 140.f}, menuSkin::Lettering(engine::Color::White(), 6.f));
    go.alignment = engine::TextAnchor::MiddleCenter;
    wc.animTrophy = &intro.gameObject();
    wc.animEndScreen = &end.gameObject();
    wc.fullAnimDuration = 3.f;
    wc.animEndDuration = 1.5f;
}

/// The knock-out rival beside the menu footballer, who steps aside to make room for it.
void AddRivalFigure(engine::World& w, WorldCupManager& wc, const MenuStage& stage) {
    // Stored before the test, so a stage without a footballer leaves displayPlayer empty, along
    // with displayPlayer2, playerSidePos and dressRival. Code using those has to cope with the
    // missing figure.
    wc.displayPlayer = stage.footballer;
    if (!stage.footballer) return;
    const engine::Transform& own = stage.footballer->transform();
    FootballerParams look;
    look.name = "WorldCupRival";
    // The figure is scenery, so it gets the untagged tag and a search by another tag does not pick
    // it up as a footballer.
    look.tag = names::tags::untagged;
    engine::GameObject& rival = BuildFootballer(w, Outfit{}, look);
    // Offsets follow the footballer's own right axis, so they hold whichever way it faces. With
    // the footballer at the origin and unrotated, the rival stands at x = 0.2 and playerSidePos is
    // x = -1, which puts 1.2 units between them once the footballer has moved.
    rival.transform().SetPosition(own.position() + own.TransformDirection({0.2f, 0.f, 0.f}));
    rival.transform().SetRotation(own.rotation());
    rival.AddComponent<DressableCharacter>();
    auto& dress = rival.AddComponent<AutoDress>();
    // The outfit comes from the knock-out rival through dressRival, so the component must not
    // choose one by itself on start.
    dress.dressOnStart = false;
    rival.SetActive(false);
    wc.displayPlayer2 = &rival;
    wc.playerSidePos = own.position() + own.TransformDirection({-1.f, 0.f, 0.f});
    // Dressed in the frame it is switched on, before its own Start would find the inventory.
    wc.dressRival = [fit = engine::Ref<AutoDress>(&dress),
                     self = engine::Ref<WorldCupManager>(&wc)](const engine::GameObject& rivalTemplate) {
        // Both handles are tested at call time, since the closure stays in the manager and may be
        // called after the figure is gone.
        if (!fit || !self) return;
        // The inventory is looked up on the manager's object at the first dressing and not while
        // building, so it may be added to that object after AddWorldCup has run. A template
        // without RivalCustomizationScriptable leaves the figure's clothes as they are.
        if (!fit->inventory) fit->inventory = self->gameObject().GetComponent<InventoryManager>();
        if (auto* outfit = rivalTemplate.GetComponent<RivalCustomizationScriptable>()) fit->DressAs(*outfit);
    };
}

// Carries the buttons from BuildStageBar to Wire and owns none of them; they belong to the objects
// in the world.
struct StageControls {
    engine::Button* play = nullptr;
    engine::Button* next = nullptr;
    engine::Button* closeNotice = nullptr;
};

/// What every stage shares: its name, the tip, the own flag, play and go-on buttons, the round notice.
StageControls BuildStageBar(engine::World& w, engine::Transform& root, WorldCupManager& wc) {
    StageControls c;
    engine::RectTransform& screen = ui::Screen(w, "StageBar", root);
    wc.stageBar = &screen.gameObject();
    engine::Text& stage = ui::StyledText(w, mainNames::wcStageTxt, screen, "", 52.f, {700.f, 80.f},
                                         menuSkin::Lettering(menuSkin::accent, 5.f));
    ui::Place(ui::RectOf(stage), {0.f, 1.f}, {330.f, -165.f});
    engine::Text& tip = Label(w, mainNames::wcTipTxt, screen, "", 34.f, {1000.f, 60.f});
    ui::Place(ui::RectOf(tip), {0.f, 0.f}, {60.f, 40.f});
    engine::Image& own = ui::Picture(w, mainNames::wcOwnFlag, screen, {}, kFlag);
    ui::Place(ui::RectOf(own), {0.f, 1.f}, {220.f, -177.f});
    c.play =
        &ui::StyledButton(w, mainNames::wcPlayBtn, screen, "JUGAR", {360.f, 110.f}, menuSkin::PlayButton());
    ui::Place(ui::RectOf(*c.play), {1.f, 0.f}, {-40.f, 30.f});
    c.next = &ui::StyledButton(w, mainNames::wcNextStageBtn, screen, "AVANZAR", {360.f, 110.f},
                               menuSkin::PanelButton());
    // The play button is 360 wide and 40 from the right edge, so an offset of -420 leaves 20 units
    // between the two. Widening the play button means moving this one.
    ui::Place(ui::RectOf(*c.next), {1.f, 0.f}, {-420.f, 30.f});
    // The notice hangs on the root and not on the bar, so hiding stageBar does not hide it. Being
    // created after the bar, it also comes later among the root's children and can cover the
    // buttons.
    engine::Image& notice = ui::Overlay(w, mainNames::wcRoundCompletedNot, root, menuSkin::Dim(), false);
    engine::Image& box =
        ui::StyledPanel(w, "Panel", notice.transform(), {1100.f, 460.f}, menuSkin::DialogBox());
    engine::Text& res = ui::StyledText(w, mainNames::wcResultTxt, box.transform(), "", 80.f, {1000.f, 120.f},
                                       menuSkin::Lettering(menuSkin::accent, 6.f));
    res.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(ui::RectOf(res), {0.5f, 1.f}, {0.f, -40.f});
    ui::Place(ui::RectOf(Label(w, mainNames::wcSubResultTxt, box.transform(), "", 44.f, {1000.f, 80.f})),
              {0.5f, 1.f}, {0.f, -180.f});
    c.closeNotice = &ui::StyledButton(w, mainNames::wcCloseNoticeBtn, box.transform(), "SEGUIR",
                                      {320.f, 110.f}, menuSkin::DialogButton());
    ui::Place(ui::RectOf(*c.closeNotice), {0.5f, 0.f}, {0.f, 30.f});
    // These fields are lists, and the assignments replace their content with the single element of
    // this screen. Anything added to them earlier would be lost.
    wc.stageTxts = {&stage};
    wc.tipBoxTxts = {&tip};
    wc.ownFlags = {&own};
    wc.playButtons = {&c.play->gameObject()};
    wc.roundCompletedNot = &notice.gameObject();
    return c;
}

// Runs last among the screen's steps because it reads wc.roundCompletedNot and needs the buttons
// of the other builders. Listeners are added to the buttons, so a second call would make each
// press act twice.
void Wire(WorldCupManager& wc, UIManager& navigation, const ui::MenuScreen& s, engine::Button& confirm,
          engine::Button& reset, const StageControls& c) {
    engine::Ref<WorldCupManager> self = &wc;
    engine::Ref<UIManager> nav = &navigation;
    // Binds a button to a manager method without arguments. The inner lambda copies the handle and
    // the method pointer, as it outlives this function, and a null button is skipped.
    auto on = [self](engine::Button* b, void (WorldCupManager::*op)()) {
        if (b)
            b->onClick.AddListener([self, op] {
                if (self) (self.get()->*op)();
            });
    };
    on(&confirm, &WorldCupManager::ConfirmTeamSelection);
    on(&reset, &WorldCupManager::ResetWorldCup);
    on(c.play, &WorldCupManager::PlayMatch);
    on(c.next, &WorldCupManager::TryNextStage);
    // The handle is copied now, so the button keeps closing this notice even if the manager's
    // field is later pointed at another object.
    engine::Ref<engine::GameObject> notice = wc.roundCompletedNot;
    c.closeNotice->onClick.AddListener([notice] {
        if (notice) notice->SetActive(false);
    });
    // The header arrow and the back handler share this one action, so both ways out close the cup
    // before the navigation leaves for the main menu.
    auto back = [self, nav] {
        if (self) self->CloseWC();
        if (nav) nav->GoToMain();
    };
    if (s.header.back) s.header.back->onClick.AddListener(back);
    if (s.back) s.back->onBack.AddListener(back);
    // These two callbacks link the classes in both directions: the navigation can ask the manager
    // to load, and the manager can ask for its panel again. Both are plain assignments, so a
    // callback set before is replaced.
    navigation.modes.loadWorldCup = [self] {
        if (self) self->LoadWorldCup();
    };
    wc.reopenPanel = [nav] {
        if (nav) nav->GoToWorldCup();
    };
}

}  // namespace worldCupScreen

WorldCupManager& AddWorldCup(engine::World& world, engine::GameObject& manager, engine::Transform& canvas,
                             UIManager& navigation, const MenuStage& stage) {
    auto& wc = manager.AddComponent<WorldCupManager>();
    wc.dateLimit = std::string(WorldCupDateLimit());
    // Lets a group number choose a member: a team of group 3 goes to groups[2], which is
    // wc.group3. The array lives only for this function and points into the manager.
    std::vector<engine::Ref<TeamScriptable>>* groups[] = {&wc.group1, &wc.group2, &wc.group3, &wc.group4,
                                                          &wc.group5, &wc.group6, &wc.group7, &wc.group8};
    for (TeamScriptable* t :
         EnsureTeamTemplates(world, TeamCatalogue::Shared(), worldCupScreen::FlagSprite)) {
        wc.teams.emplace_back(t);
        // Group numbers count from 1. A team with a number outside 1 to 8 still joins wc.teams but
        // no group list, and the test keeps the index inside the array.
        if (t->group >= 1 && t->group <= 8) groups[t->group - 1]->emplace_back(t);
    }
    const ui::MenuScreen s = ui::BuildMenuScreen(world, mainNames::wcUI, canvas, "MUNDIAL");
    engine::Transform& root = s.root->transform();
    worldCupScreen::BuildTemplates(world, root, wc);
    engine::Button& confirm = worldCupScreen::BuildTeamSelect(world, root, wc);
    worldCupScreen::BuildQualy(world, root, wc);
    worldCupScreen::BuildGroups(world, root, wc);
    worldCupScreen::BuildPlayOffs(world, root, wc);
    engine::Button& reset = worldCupScreen::BuildEnded(world, root, wc);
    const worldCupScreen::StageControls controls = worldCupScreen::BuildStageBar(world, root, wc);
    worldCupScreen::BuildIntro(world, root, wc);
    s.root->gameObject().SetActive(false);
    wc.WCUI = &s.root->gameObject();
    // Gives the manager the header as the part to keep visible during the opening, so the title
    // and back arrow can remain when other parts are hidden.
    if (s.header.root) wc.keepShownDuringAnim = &s.header.root->gameObject();
    worldCupScreen::AddRivalFigure(world, wc, stage);
    // The sound manager is looked up on each call, so it may be created after this screen, and
    // without one the call does nothing.
    wc.playMatchMusic = [] {
        if (SoundManager::sharedInstance) SoundManager::sharedInstance->PlayMatchMusic();
    };
    worldCupScreen::Wire(wc, navigation, s, confirm, reset, controls);
    // Placed on the same object as the manager, so that code holding that object can reach the
    // receiver through its WorldCupMatchReceiver interface.
    manager.AddComponent<worldCupScreen::WorldCupHandOver>().worldCup = &wc;
    return wc;
}

}  // namespace game
