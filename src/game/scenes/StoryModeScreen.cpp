/*
 * Builds the season map's hidden screen, then binds it to its manager and the menu navigation.
 * BuildStoryModeScreen comes first: it makes the room object and its face, fills the face with the
 * scrolling map, the figure template and the confirmation panel, and returns plain pointers to the
 * parts. AddSeasonMap copies those pointers and the sprites into a new StoryModeManager and adds
 * the button listeners. The landscape and the level buttons both take their spots from
 * LevelCentre, so they agree. Calls between the manager and the UIManager go through engine::Ref
 * handles that are tested before use.
 */
#include "game/scenes/StoryModeScreen.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Modal.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/menus/LinkedScreen.h"
#include "game/menus/UIManager.h"
#include "game/names/MainNames.h"
#include "game/scenes/SeasonMapArt.h"
#include "game/scenes/ui/Skins.h"
#include "game/story/MapFigure.h"
#include "game/story/SeasonCatalogue.h"
#include "game/story/StoryModeLevel.h"
#include "game/story/StoryModeManager.h"

namespace game {

namespace mainNames = names::main;
namespace seasonNames = names::main::season;
namespace menuSkin = ui::menuSkin;
using engine::Vec2;

namespace {

// The width shared by the scroll content, the landscape and the levels' sideways swing;
// LevelCentre measures from half of it, 960.
constexpr float kMapWidth = 1920.f;
constexpr float kLevelStep = 250.f;  // between two levels, up the map
constexpr float kMapFoot = 230.f;    // below the first level
constexpr float kMapHead = 330.f;    // above the last: the stadium
// Side of a level's square button. Kept below kLevelStep, so two neighbours cannot overlap: 250 -
// 170 leaves 80 between them.
constexpr float kToken = 170.f;
constexpr float kHeaderHeight = 200.f;

// There is one step fewer than there are levels, so five levels give 230 + 330 + 4 * 250 = 1560.
// The max keeps an empty season from subtracting a step: zero levels and one level both give 560.
float MapHeight(int levels) { return kMapFoot + kMapHead + kLevelStep * float(std::max(0, levels - 1)); }

/// A level's centre on the map: from the top-left, y down; the first level at the bottom.
Vec2 LevelCentre(int i, int levels) {
    // Two sines of different pace make the levels wander from side to side. The swing is at most
    // 470 + 90 = 560, so x stays within 400 to 1520 and a token 170 wide stays on the map. Level 0
    // is at 960, as both sines are zero there, and level 1 at about 1368.
    const float x = kMapWidth * 0.5f + 470.f * std::sin(float(i) * 0.78f) + 90.f * std::sin(float(i) * 2.1f);
    // Going up the map lowers y: of five levels, level 0 is at 1560 - 230 = 1330 and level 4 at
    // 330, which is kMapHead.
    return {x, MapHeight(levels) - kMapFoot - kLevelStep * float(i)};
}

// Builds one hidden figure as a stack of flat pictures, which AddSeasonMap passes on as
// playerForButton. The parts are made without a sprite, and MapFigure keeps the pointers through
// which they can be dressed.
engine::GameObject& BuildFigureTemplate(engine::World& w, engine::Transform& parent) {
    engine::RectTransform& root = ui::Element(w, seasonNames::levelFigure, parent, {150.f, 170.f});
    engine::RectTransform& preview = ui::Element(w, seasonNames::previewPlayer, root, {150.f, 170.f});
    auto& figure = preview.gameObject().AddComponent<MapFigure>();
    auto part = [&](const char* name, Vec2 size, Vec2 at) {
        engine::Image& img = ui::Picture(w, name, preview, {}, size);
        img.color = engine::Color::White();
        ui::RectOf(img).SetAnchoredPosition(at);
        img.gameObject().SetActive(false);  // until dressed
        return &img;
    };
    // Later siblings draw over earlier ones, so the order of these four calls is the stacking
    // order: chest at the back, head in front.
    figure.chestImg = part("Chest", {120.f, 120.f}, {0.f, -32.f});
    figure.skinImg = part("Skin", {96.f, 96.f}, {0.f, 34.f});
    figure.faceImg = part("Face", {74.f, 74.f}, {0.f, 32.f});
    figure.headImg = part("Head", {104.f, 104.f}, {0.f, 52.f});
    root.gameObject().SetActive(false);
    return root.gameObject();
}

// The button is named by the level's id but labelled by its place, counted from 1, so index 0
// shows 1.
engine::Button& BuildLevelButton(engine::World& w, engine::Transform& map, const SeasonLevel& def, int i,
                                 int levels) {
    ui::ButtonStyle style{engine::Color::White(), 0.f, std::nullopt, 68.f,
                          menuSkin::Lettering(engine::Color::White(), 5.f)};
    engine::Button& b = ui::StyledButton(w, def.id, map, std::to_string(i + 1), {kToken, kToken}, style);
    // The first look depends only on the kind of level: a match starts with the locked token, any
    // other with the training one.
    if (auto* img = b.gameObject().GetComponent<engine::Image>())
        img->sprite = MapTokenSprite(def.match ? MapToken::locked : MapToken::training);
    // On a strip as wide as the landscape, centred like it.
    const Vec2 c = LevelCentre(i, levels);
    // LevelCentre counts from the top-left with y down, while this anchor is the top centre with y
    // up; hence the shift by half the width and the changed sign. Level 0 of five goes from (960,
    // 1330) to (0, -1330).
    ui::Place(ui::RectOf(b), {0.5f, 1.f}, {c.x - kMapWidth * 0.5f, -c.y});
    // Makes the point just given the token's middle; with the pivot on its top edge the button
    // would hang below its spot on the landscape.
    ui::RectOf(b).SetPivot({0.5f, 0.5f});
    engine::Image& stars =
        ui::Picture(w, seasonNames::starIcon, b.transform(), MapStarsBadge(1), {150.f, 56.f});
    ui::RectOf(stars).SetAnchoredPosition({0.f, 104.f});
    stars.gameObject().SetActive(false);
    engine::Text& soon = ui::StyledText(w, seasonNames::soonTag, b.transform(), "PRÓXIMAMENTE", 30.f,
                                        {300.f, 44.f}, menuSkin::Lettering(menuSkin::soon, 3.f));
    ui::RectOf(soon).SetAnchoredPosition({0.f, -112.f});
    soon.gameObject().SetActive(false);
    return b;
}

// Needs s.face.root, and fills s.scroll and s.levelMap. The landscape is added before the buttons
// so that it draws behind them.
void BuildMap(engine::World& w, StoryModeScreen& s, const SeasonCatalogue& season) {
    const auto levels = season.Levels();
    const int n = int(levels.size());
    const float height = MapHeight(n);
    s.scroll = &engine::CreateUiScrollView(w, std::string(seasonNames::levelScroll), *s.face.root,
                                           {kMapWidth, 800.f}, {kMapWidth, height});
    ui::RectOf(*s.scroll).Stretch(0.f, 0.f, 0.f, kHeaderHeight);
    if (auto* bg = s.scroll->gameObject().GetComponent<engine::Image>())
        bg->color = engine::Color::Rgba8(58, 122, 64);
    s.scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    s.levelMap = s.scroll->content.get();
    s.levelMap->gameObject().name = std::string(seasonNames::levelMap);
    // The landscape is made to fit the complete list of centres. This loop and BuildLevelButton
    // must use the same n, since it sets the height from which both measure.
    std::vector<Vec2> centres;
    for (int i = 0; i < n; ++i) centres.push_back(LevelCentre(i, n));
    engine::Image& land = ui::Picture(w, "Landscape", *s.levelMap,
                                      SeasonLandscape({kMapWidth, height}, centres), {kMapWidth, height});
    ui::Place(ui::RectOf(land), {0.5f, 1.f}, {0.f, 0.f});
    for (int i = 0; i < n; ++i) {
        engine::Button& b = BuildLevelButton(w, *s.levelMap, levels[std::size_t(i)], i, n);
        FillLevel(w, b.gameObject().AddComponent<StoryModeLevel>(), levels[std::size_t(i)], i);
    }
}

// A single panel is built for the whole map, so its number, title and stars are only starting
// values.
void BuildConfirmation(engine::World& w, StoryModeScreen& s) {
    engine::Image& dim = ui::Overlay(w, seasonNames::playConfirmationUI, *s.face.root, menuSkin::Dim(), true);
    dim.gameObject().AddComponent<engine::Modal>();
    auto& back = dim.gameObject().AddComponent<engine::BackHandler>();
    engine::Image& panel =
        ui::StyledPanel(w, seasonNames::panel, dim.transform(), {900.f, 700.f}, menuSkin::DialogBox());
    engine::Image& token =
        ui::Picture(w, mainNames::icon, panel.transform(), MapTokenSprite(MapToken::blue), {230.f, 230.f});
    ui::Place(ui::RectOf(token), {0.5f, 1.f}, {0.f, 110.f});
    engine::Text& number = ui::StyledText(w, "LevelText", token.transform(), "1", 96.f, {220.f, 140.f},
                                          menuSkin::Lettering(engine::Color::White(), 6.f));
    number.alignment = engine::TextAnchor::MiddleCenter;
    engine::Text& title = ui::StyledText(w, "TitleTxt", panel.transform(), "NIVEL", 64.f, {800.f, 90.f},
                                         menuSkin::Lettering(menuSkin::accent, 4.f));
    ui::Place(ui::RectOf(title), {0.5f, 1.f}, {0.f, -150.f});
    engine::RectTransform& stars = ui::Element(w, "StarHolder", panel.transform(), {600.f, 150.f});
    ui::RectOf(stars).SetAnchoredPosition({0.f, 20.f});
    for (int i = 0; i < 3; ++i) {
        engine::Image& star =
            ui::Picture(w, "Star" + std::to_string(i + 1), stars, MapStarSprite(false), {140.f, 140.f});
        // Puts the stars at -170, 0 and 170, with the middle one raised by 18.
        ui::RectOf(star).SetAnchoredPosition({-170.f + 170.f * float(i), i == 1 ? 18.f : 0.f});
    }
    engine::Button& play = ui::StyledButton(w, mainNames::playBtn, panel.transform(), "JUGAR", {460.f, 150.f},
                                            menuSkin::PlayButton());
    ui::Place(ui::RectOf(play), {0.5f, 0.f}, {0.f, 60.f});
    play.isDefaultFocus = true;
    engine::Button& close =
        ui::StyledButton(w, "CloseBtn", panel.transform(), "X", {110.f, 110.f}, menuSkin::DialogButton());
    ui::Place(ui::RectOf(close), {1.f, 1.f}, {30.f, 30.f});
    // Shared by the close button and the back handler. It hides the panel alone and leaves the map
    // open beneath; if the panel has been destroyed, it does nothing.
    const auto hide = [panelRoot = engine::Ref<engine::GameObject>(&dim.gameObject())] {
        if (panelRoot) panelRoot->SetActive(false);
    };
    close.onClick.AddListener(hide);
    back.onBack.AddListener(hide);
    s.confirmation = &dim.gameObject();
    s.confirmationClose = &close;
    dim.gameObject().SetActive(false);
}

}  // namespace

// The order matters: the face must exist before the helpers parent their parts to it, and the
// confirmation is built last so that it covers the map and the two corner buttons.
StoryModeScreen BuildStoryModeScreen(engine::World& world, engine::Transform& canvas3D,
                                     engine::Transform& faces, const SeasonCatalogue& season) {
    StoryModeScreen s;
    engine::RectTransform& root = ui::Screen(world, mainNames::storyModeUI, canvas3D);
    s.root = &root.gameObject();
    s.back = &s.root->AddComponent<engine::BackHandler>();
    s.face = ui::BuildMenuScreen(world, mainNames::storyModeHud, faces, "MODO HISTORIA", false);
    // The face hangs under another parent than the root, so the hierarchy does not tie them
    // together; this component holds the link.
    s.root->AddComponent<LinkedScreen>().face = &s.face.root->gameObject();
    BuildMap(world, s, season);
    // The header draws over the map's top edge.
    s.face.header.root->SetAsLastSibling();
    s.storiesBtn = &ui::StyledButton(world, mainNames::storiesBtn, *s.face.root, "HISTORIAS", {360.f, 110.f},
                                     menuSkin::PanelButton());
    ui::Place(ui::RectOf(*s.storiesBtn), {1.f, 0.f}, {-430.f, 40.f});
    s.energyBtn = &ui::StyledButton(world, mainNames::energyBtn, *s.face.root, "ENERGÍA", {360.f, 110.f},
                                    menuSkin::PanelButton());
    ui::Place(ui::RectOf(*s.energyBtn), {1.f, 0.f}, {-40.f, 40.f});
    s.figureTemplate = &BuildFigureTemplate(world, *s.face.root);
    BuildConfirmation(world, s);
    s.root->SetActive(false);
    return s;
}

}  // namespace game

namespace game {

namespace {

/// Calls the operation on the UIManager while it lives.
template <class F>
std::function<void()> OnUi(UIManager& ui, F f) {
    return [ref = engine::Ref<UIManager>(&ui), f] {
        if (ref) f(*ref);
    };
}

// The hooks are assigned, not added to a list, so wiring a second StoryModeManager to the same
// UIManager would replace the first one's.
void WireSeasonNavigation(StoryModeManager& m, UIManager& ui) {
    m.ui.goToStoryMode = OnUi(ui, [](UIManager& u) { u.GoToStoryMode(); });
    m.ui.preSetStoryMode = OnUi(ui, [](UIManager& u) { u.PreSetStoryMode(); });
    m.ui.goToEnergyUI = OnUi(ui, [](UIManager& u) { u.GoToEnergyUI(); });
    m.ui.closeEveryMenuAndUI = OnUi(ui, [](UIManager& u) { u.CloseEveryMenuAndUI(); });
    // Written out because OnUi makes only callbacks without arguments. Once the UIManager is gone
    // neither whileBlack nor after runs, so a caller cannot count on them.
    m.ui.openFader = [ref = engine::Ref<UIManager>(&ui)](std::function<void()> whileBlack,
                                                         std::function<void()> after) {
        if (ref) ref->OpenFader(std::move(whileBlack), std::move(after));
    };
    const engine::Ref<StoryModeManager> map(&m);
    ui.modes.checkDressedCharacters = [map] {
        if (map) map->CheckDressedCharacters();
    };
    ui.modes.openStoryMode = [map] {
        if (map) map->OnOpen();
    };
}

}  // namespace

// Call this after both structs are filled: the pointers are copied as they stand, and one that is
// null here stays null in the manager.
StoryModeManager& AddSeasonMap(engine::GameObject& manager, UIManager& ui, const StoryModeScreen& s,
                               const SeasonResultScreens& r) {
    auto& m = manager.AddComponent<StoryModeManager>();
    m.scrollRect = s.scroll;
    m.levelMap = s.levelMap;
    m.playerForButton = s.figureTemplate;
    m.playConfirmationUI = s.confirmation;
    m.afterMatchSc = r.afterMatch;
    m.afterTrainingSc = r.afterTraining;
    m.starTemplate = r.starTemplate;
    m.blueToken = MapTokenSprite(MapToken::blue);
    m.oneStarSprite = MapStarsBadge(1);
    m.twoStarsSprite = MapStarsBadge(2);
    m.threeStarsSprite = MapStarsBadge(3);
    m.placeholderStarSprite = MapStarSprite(false);
    m.starSprite = MapStarSprite(true);
    m.powerUpPicture = [](PowerUp p) { return PowerUpPicture(p); };
    // The dialogs come from the shared catalogue, whichever season the screen was built with; the
    // two match only if that was the shared one too.
    const SeasonCatalogue& season = SeasonCatalogue::Shared();
    m.season1DialogBasic = season.BasicDialog();
    m.season1DialogAllStars = season.AllStarsDialog();
    WireSeasonNavigation(m, ui);
    const auto toMain = OnUi(ui, [](UIManager& u) { u.GoToMain(); });
    if (s.face.header.back) s.face.header.back->onClick.AddListener(toMain);
    if (s.back) s.back->onBack.AddListener(toMain);
    if (s.storiesBtn) s.storiesBtn->onClick.AddListener(OnUi(ui, [](UIManager& u) { u.GoToStoriesMenu(); }));
    if (s.energyBtn) s.energyBtn->onClick.AddListener(OnUi(ui, [](UIManager& u) { u.GoToEnergyUI(); }));
    return m;
}

}  // namespace game
