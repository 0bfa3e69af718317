// The season map's two result screens: after a match (result, score, coins, the reward, the player's
// figure) and after a training (stars, result line, measure, the three thresholds, coins, reward).
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Modal.h"
#include "engine/ui/Text.h"
#include "game/names/MainNames.h"
#include "game/scenes/SeasonMapArt.h"
#include "game/scenes/StoryModeScreen.h"
#include "game/scenes/ui/Skins.h"
#include "game/story/MapFigure.h"

namespace game {

namespace mainNames = names::main;
namespace menuSkin = ui::menuSkin;
using engine::Vec2;

namespace {

// Both result screens share this panel size. The widest lines placed on it are 1000 units, which
// leaves 180 units of its width free.
constexpr Vec2 kResultPanel{1180.f, 860.f};

// Creates a centred line whose lettering weight follows the font size: 150 gives 150 / 14 ≈ 10.7,
// while 34 gives about 2.4. The text starts empty. The reference is returned so that a caller can
// set a fixed wording, as the reward title does; the other lines stay empty at build time.
engine::Text& Line(engine::World& w, std::string_view name, engine::Transform& parent, float size, Vec2 box,
                   Vec2 at, engine::Color colour = engine::Color::White()) {
    engine::Text& t =
        ui::StyledText(w, name, parent, "", size, box, menuSkin::Lettering(colour, size / 14.f));
    t.alignment = engine::TextAnchor::MiddleCenter;
    ui::RectOf(t).SetAnchoredPosition(at);
    return t;
}

/// "Relative" with its continue button, the reward holder and the coins line; hidden parts hidden.
engine::RectTransform& BuildRelative(engine::World& w, engine::Transform& screen) {
    // The builder returns just this panel, so code that fills the parts later has to find them by
    // name in the tree. Renaming an element here breaks such a lookup.
    engine::Image& panel = ui::StyledPanel(w, "Relative", screen, kResultPanel, menuSkin::DialogBox());
    // The shift to the right makes room for the player's figure, which BuildScreenRoot puts at x =
    // -640.
    ui::RectOf(panel).SetAnchoredPosition({160.f, -20.f});
    ui::ButtonStyle style = menuSkin::PlayButton();
    style.fontSize = 70.f;
    engine::Button& cont =
        ui::StyledButton(w, mainNames::continueBtn, panel.transform(), "CONTINUAR", {600.f, 140.f}, style);
    ui::Place(ui::RectOf(cont), {0.5f, 0.f}, {0.f, 50.f});
    // The default focus of both screens is set here; neither of their builders marks another
    // button.
    cont.isDefaultFocus = true;
    engine::RectTransform& holder = ui::Element(w, "RewardHolder", panel.transform(), {260.f, 300.f});
    ui::Place(holder, {1.f, 0.5f}, {-40.f, -40.f});
    engine::Image& frame =
        ui::StyledPanel(w, "Reward", holder, {230.f, 230.f},
                        {menuSkin::panelLight, 30.f, ui::EdgeStyle{menuSkin::accent, {4.f, -4.f}}});
    engine::Image& icon = ui::Picture(w, mainNames::icon, frame.transform(), {}, {190.f, 190.f});
    icon.color = engine::Color::White();
    Line(w, "RewardTitle", holder, 34.f, {260.f, 50.f}, {0.f, 135.f}, menuSkin::accent).text = "PREMIO";
    // Frame, icon and title are children of the holder, so activating this one object shows the
    // whole reward at once.
    holder.gameObject().SetActive(false);
    engine::RectTransform& coins = ui::Element(w, "CoinsHolder", panel.transform(), {520.f, 90.f});
    ui::Place(coins, {0.5f, 0.f}, {0.f, 220.f});
    engine::Image& pill = ui::StyledPanel(w, "InnerHolder", coins, {520.f, 90.f}, menuSkin::Pill());
    Line(w, "CoinsTxt", pill.transform(), 48.f, {500.f, 80.f}, {0.f, 0.f}, menuSkin::accent);
    // Hidden like the reward: the pill and its text appear together once the holder is activated.
    coins.gameObject().SetActive(false);
    return ui::RectOf(panel);
}

// Builds what the two screens have in common: a full dim with a Modal on it, and the undressed
// figure. The caller adds its panel to the returned object and hides the root when it is finished.
engine::GameObject& BuildScreenRoot(engine::World& w, engine::Transform& canvas, std::string_view name) {
    engine::Image& dim = ui::Overlay(w, name, canvas, menuSkin::Dim(), true);
    dim.gameObject().AddComponent<engine::Modal>();
    // The player's figure beside the panel.
    engine::RectTransform& holder = ui::Element(w, "PlayerHolder", dim.transform(), {340.f, 400.f});
    ui::RectOf(holder).SetAnchoredPosition({-640.f, -20.f});
    engine::RectTransform& preview = ui::Element(w, mainNames::season::previewPlayer, holder, {150.f, 170.f});
    // The figure is laid out small and enlarged as a whole: 150 x 170 times 2.2 gives 330 x 374,
    // which fits the 340 x 400 holder. Part sizes and offsets below are therefore in unscaled
    // units.
    preview.gameObject().transform().SetLocalScale({2.2f, 2.2f, 1.f});
    auto& figure = preview.gameObject().AddComponent<MapFigure>();
    auto part = [&](const char* n, Vec2 size, Vec2 at) {
        engine::Image& img = ui::Picture(w, n, preview, {}, size);
        img.color = engine::Color::White();
        ui::RectOf(img).SetAnchoredPosition(at);
        img.gameObject().SetActive(false);  // until dressed
        return &img;
    };
    // The calls run from chest to head and so fix the order of the siblings. The boxes overlap, so
    // changing the order can change which part covers which.
    figure.chestImg = part("Chest", {120.f, 120.f}, {0.f, -32.f});
    figure.skinImg = part("Skin", {96.f, 96.f}, {0.f, 34.f});
    figure.faceImg = part("Face", {74.f, 74.f}, {0.f, 32.f});
    figure.headImg = part("Head", {104.f, 104.f}, {0.f, 52.f});
    return dim.gameObject();
}

// The result and score lines are children of the panel, so they move with it. Their x of -60 keeps
// them left of the panel's middle, away from the reward holder at the right edge.
engine::GameObject& BuildAfterMatch(engine::World& w, engine::Transform& canvas) {
    engine::GameObject& root = BuildScreenRoot(w, canvas, mainNames::season::afterMatchUI);
    engine::RectTransform& rel = BuildRelative(w, root.transform());
    Line(w, "ResultText", rel, 110.f, {1000.f, 150.f}, {-60.f, 280.f}, menuSkin::accent);
    Line(w, "ScoreText", rel, 150.f, {700.f, 190.f}, {-60.f, 90.f});
    // Hidden last, with the tree complete; showing the screen takes one SetActive on the root,
    // while the reward and coins holders keep their own hidden state.
    root.SetActive(false);
    return root;
}

// Besides the screen it hands back the star template through the star parameter, a reference to
// the caller's pointer.
engine::GameObject& BuildAfterTraining(engine::World& w, engine::Transform& canvas,
                                       engine::GameObject*& star) {
    engine::GameObject& root = BuildScreenRoot(w, canvas, mainNames::season::afterTrainingUI);
    engine::RectTransform& rel = BuildRelative(w, root.transform());
    engine::RectTransform& stars = ui::Element(w, "StarsHolder", rel, {700.f, 300.f});
    ui::Place(stars, {0.5f, 1.f}, {-60.f, 10.f});
    // Three stars of 200 units with two gaps of 10 take 620 units, so a full row fits the 700 wide
    // holder.
    auto& row = stars.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    row.spacing = 10.f;
    // Without forced expansion the stars stay side by side in the centre instead of being spread
    // over the holder's spare width.
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    // The template hangs under the root and not under StarsHolder, so the layout group does not
    // count it as a star. It stays inactive and serves as the source for the stars of the row.
    engine::Image& tmpl = ui::Picture(w, "Star", root.transform(), MapStarSprite(true), {200.f, 200.f});
    tmpl.gameObject().SetActive(false);
    star = &tmpl.gameObject();
    Line(w, "ResultText", rel, 48.f, {1000.f, 120.f}, {-60.f, 110.f});
    engine::RectTransform& measureHolder = ui::Element(w, "MeasureHolder", rel, {420.f, 100.f});
    ui::RectOf(measureHolder).SetAnchoredPosition({-60.f, -10.f});
    engine::Image& measure = ui::StyledPanel(w, "Measure", measureHolder, {420.f, 100.f}, menuSkin::Pill());
    Line(w, "MeasureText", measure.transform(), 60.f, {400.f, 90.f}, {0.f, 0.f});
    engine::RectTransform& fixed = ui::Element(w, "Fixed", root.transform(), {420.f, 420.f});
    // The thresholds share the figure's x of -640 and sit lower, at y = -330. They belong to the
    // root, so moving the panel does not move them.
    ui::RectOf(fixed).SetAnchoredPosition({-640.f, -330.f});
    engine::RectTransform& captions = ui::Element(w, "CaptionHolder", fixed, {420.f, 300.f});
    const char* names[] = {"1StarCap", "2StarCap", "3StarCap"};
    // Row i pairs a badge of i + 1 stars with its caption at the same height: y is 90, 0 and -90
    // for one, two and three stars. The captions stay empty here.
    for (int i = 0; i < 3; ++i) {
        engine::Image& badge = ui::Picture(w, std::string("Badge") + char('1' + i), captions,
                                           MapStarsBadge(i + 1), {130.f, 48.f});
        ui::RectOf(badge).SetAnchoredPosition({-130.f, 90.f - 90.f * float(i)});
        Line(w, names[i], captions, 34.f, {260.f, 60.f}, {80.f, 90.f - 90.f * float(i)});
    }
    root.SetActive(false);
    return root;
}

}  // namespace

// Builds both screens hidden under the canvas. The returned pointers refer to objects living in
// the world, and starTemplate is filled as a side effect of building the training screen.
SeasonResultScreens BuildSeasonResultScreens(engine::World& world, engine::Transform& canvas) {
    SeasonResultScreens r;
    r.afterMatch = &BuildAfterMatch(world, canvas);
    r.afterTraining = &BuildAfterTraining(world, canvas, r.starTemplate);
    return r;
}

}  // namespace game
