/*
 * Builds the training interface in code and hands back plain structs of pointers for the scene to
 * wire. BuildTrainingDisplay calls the other builders in turn, and each makes its objects under
 * the canvas it is given, sets captions, sizes and positions, and leaves its panel hidden. The
 * structs own nothing: the objects belong to the world, so the pointers hold only while those
 * objects live. No button gets a listener here, and texts that depend on the training start empty
 * or at zero.
 */
#include "game/scenes/TrainingDisplay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Layers.h"
#include "engine/ui/Modal.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/animations/InOutAnimUI.h"
#include "game/content/UiSkin.h"
#include "game/match/WidgetJoystick.h"
#include "game/names/Interface.h"
#include "game/names/TrainingFieldNames.h"
#include "game/scenes/ui/Skins.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
namespace fieldNames = game::names::trainingField;
namespace matchSkin = ui::matchSkin;

namespace {

// Offsets are measured from the anchor, where (0, 0) is the bottom left of the parent and (1, 1)
// its top right. An element anchored at the top therefore takes a negative y to move inwards, as
// the scoreboard does with -24.
engine::Text& TCaption(engine::World& w, std::string_view name, Transform& parent, std::string text,
                       float size, Vec2 box, Vec2 anchor = Vec2(0.5f), Vec2 pos = Vec2(0.f),
                       Color color = Color::White()) {
    engine::Text& t = ui::StyledText(w, name, parent, std::move(text), size, box, matchSkin::Caption(color));
    ui::Place(ui::RectOf(t), anchor, pos);
    return t;
}

// Works like TCaption: the style is applied first, then the button is placed. The two widths that
// most panels use, 520 and 620, and their heights come from the callers, so a new button has to
// bring its own size.
engine::Button& TBtn(engine::World& w, std::string_view name, Transform& parent, std::string label, Vec2 size,
                     Vec2 anchor, Vec2 pos, Color face, float fontSize = 56.f) {
    engine::Button& b =
        ui::StyledButton(w, name, parent, std::move(label), size, matchSkin::Button(face, fontSize));
    ui::Place(ui::RectOf(b), anchor, pos);
    return b;
}

/// A dark box centred on a dimmed full-screen panel, hidden.
Transform& PanelBox(engine::World& w, std::string_view name, Transform& canvas, Vec2 size,
                    GameObject*& root) {
    // The overlay goes out through root because it is the object to show and hide, box and dimming
    // together. The returned box only serves as the parent of the panel's contents, and hiding it
    // alone would leave the screen dimmed.
    root = &ui::Overlay(w, name, canvas, matchSkin::overlay, false).gameObject();
    auto& box =
        engine::CreateUiImage(w, std::string(names::ui::box), root->transform(), size, matchSkin::panel);
    return box.transform();
}

/// A star of two icons: the empty one and the lit one over it (shown for each star earned).
GameObject& Star(engine::World& w, Transform& parent, int index, float x) {
    // Both icons share one slot and one size, so they cover each other exactly. Only the lit one
    // is returned: switching it off leaves the empty star in view, so an unearned star still keeps
    // its place in the row.
    auto& slot = ui::Element(w, "Slot-" + std::to_string(index), parent, Vec2(190.f));
    ui::Place(slot, Vec2(0.5f), Vec2(x, 0.f));
    auto& dim = engine::CreateUiImage(w, "Dim", slot, Vec2(190.f));
    dim.sprite = engine::UiTextures::SpriteFor(UiIconTexture(UiIcon::starEmpty), "icon-star-empty");
    auto& lit = engine::CreateUiImage(w, std::string(fieldNames::starPrefix) + std::to_string(index), slot,
                                      Vec2(190.f));
    lit.sprite = engine::UiTextures::SpriteFor(UiIconTexture(UiIcon::star), "icon-star");
    return lit.gameObject();
}

}  // namespace

TrainingControlsPanel BuildTrainingControls(engine::World& w, Transform& canvas) {
    TrainingControlsPanel out;
    out.root = &ui::Screen(w, fieldNames::controlsScreen, canvas).gameObject();
    Transform& m = out.root->transform();
    engine::Joystick& stick = engine::CreateUiJoystick(w, std::string(fieldNames::joystick), m, 380.f);
    ui::Place(ui::RectOf(stick), Vec2(0.f, 0.f), Vec2(120.f, 90.f));
    // The stick's own picture is made mostly see-through, at 35% opacity, so the pitch shows
    // beneath it.
    if (auto* img = stick.gameObject().GetComponent<engine::Image>())
        img->color = Color(1.f, 1.f, 1.f, 0.35f);
    out.joystick = &stick.gameObject();
    // Two views of one stick are returned: joystick is the object to show or hide, stick the
    // component the footballers read. The component needs its widget set, as on the next line, to
    // know which on-screen stick it stands for.
    out.stick = &stick.gameObject().AddComponent<WidgetJoystick>();
    out.stick->widget = &stick;
    // The action button sits in a layer of its own under the controls, so it can be hidden while
    // the stick stays. Hiding the controls root hides both.
    out.actionButtons = &ui::Screen(w, fieldNames::actionButtons, m).gameObject();
    out.action = &TBtn(w, fieldNames::actionBtn, out.actionButtons->transform(), "TIRAR", Vec2(300.f, 300.f),
                       Vec2(1.f, 0.f), Vec2(-110.f, 110.f), matchSkin::stop, 60.f);
    out.action->isNavigable = false;
    out.root->SetActive(false);
    return out;
}

TrainingScoreboard BuildTrainingScoreboard(engine::World& w, Transform& canvas) {
    TrainingScoreboard out;
    auto& board = engine::CreateUiImage(w, std::string(fieldNames::scoreboard), canvas, Vec2(520.f, 150.f),
                                        matchSkin::panel);
    ui::Place(ui::RectOf(board), Vec2(0.5f, 1.f), Vec2(0.f, -24.f));
    out.root = &board.gameObject();
    // The three layouts are children of the same board and lie over one another: the big timer and
    // points numbers even share one position. They are alternatives, and showing both of those at
    // once would print one number across the other.
    auto layout = [&](std::string_view name) -> Transform& { return ui::Screen(w, name, board.transform()); };
    Transform& timer = layout(fieldNames::timerLayout);
    TCaption(w, names::ui::title, timer, "TIEMPO", 40.f, Vec2(480.f, 50.f), Vec2(0.5f, 1.f), Vec2(0.f, -8.f));
    out.timer = &TCaption(w, fieldNames::timerTxt, timer, "0.00", 84.f, Vec2(480.f, 96.f), Vec2(0.5f, 0.f),
                          Vec2(0.f, 4.f), matchSkin::accent);
    Transform& points = layout(fieldNames::pointsLayout);
    TCaption(w, names::ui::title, points, "TOQUES", 40.f, Vec2(480.f, 50.f), Vec2(0.5f, 1.f),
             Vec2(0.f, -8.f));
    out.points = &TCaption(w, fieldNames::pointsTxt, points, "0", 84.f, Vec2(480.f, 96.f), Vec2(0.5f, 0.f),
                           Vec2(0.f, 4.f), matchSkin::accent);
    Transform& ls = layout(fieldNames::lsLayout);
    out.lsLayout = &ls.gameObject();
    out.shots = &TCaption(w, fieldNames::shotsTxt, ls, "TIROS 0", 56.f, Vec2(240.f, 120.f), Vec2(0.f, 0.5f),
                          Vec2(10.f, 0.f));
    out.goals = &TCaption(w, fieldNames::goalsTxt, ls, "GOLES 0", 56.f, Vec2(240.f, 120.f), Vec2(1.f, 0.5f),
                          Vec2(-10.f, 0.f), matchSkin::accent);
    // Board and layouts are switched off separately, so showing the scoreboard takes two steps:
    // the board and the layout wanted. The loop has to come after the last layout is made, or a
    // later one would appear along with the board.
    for (Transform* c : board.transform().Children()) c->gameObject().SetActive(false);
    board.gameObject().SetActive(false);
    return out;
}

TrainingStartPanel BuildTrainingStartPanel(engine::World& w, Transform& canvas) {
    TrainingStartPanel out;
    Transform& box = PanelBox(w, fieldNames::startScreen, canvas, Vec2(1300.f, 640.f), out.root);
    TCaption(w, names::ui::title, box, "ENTRENAMIENTO", 96.f, Vec2(1200.f, 130.f), Vec2(0.5f, 1.f),
             Vec2(0.f, -30.f), matchSkin::accent);
    // The text has a named box around it and starts empty. It is not returned in the struct, so
    // code that fills it has to reach it by these names.
    auto& textBox = ui::Element(w, fieldNames::startTextBox, box, Vec2(1200.f, 240.f));
    ui::Place(textBox, Vec2(0.5f), Vec2(0.f, 40.f));
    TCaption(w, names::ui::text, textBox, "", 56.f, Vec2(1200.f, 240.f));
    // The two buttons are centred at 260 and -300 and are 520 wide, so they cover 0 to 520 and
    // -560 to -40. That leaves a gap of 40 between them, within the 650 that the box reaches to
    // each side.
    out.start = &TBtn(w, fieldNames::startBtn, box, "EMPEZAR", Vec2(520.f, 150.f), Vec2(0.5f, 0.f),
                      Vec2(260.f, 40.f), matchSkin::go);
    out.start->isDefaultFocus = true;
    out.preview = &TBtn(w, fieldNames::previewBtn, box, "VER CAMPO", Vec2(520.f, 150.f), Vec2(0.5f, 0.f),
                        Vec2(-300.f, 40.f), matchSkin::neutral, 48.f);
    return out;
}

TrainingFailurePanel BuildTrainingFailurePanel(engine::World& w, Transform& canvas) {
    TrainingFailurePanel out;
    Transform& box = PanelBox(w, fieldNames::failureScreen, canvas, Vec2(1300.f, 600.f), out.root);
    out.text = &TCaption(w, fieldNames::failureTxt, box, "", 60.f, Vec2(1200.f, 300.f), Vec2(0.5f, 1.f),
                         Vec2(0.f, -40.f), matchSkin::accent);
    out.retry = &TBtn(w, fieldNames::retryBtn, box, "REINTENTAR", Vec2(520.f, 150.f), Vec2(0.5f, 0.f),
                      Vec2(280.f, 40.f), matchSkin::go);
    // Retrying holds the default focus here rather than abandoning, so a confirm press straight
    // after a failure does not leave the training.
    out.retry->isDefaultFocus = true;
    out.abandon = &TBtn(w, fieldNames::abandonBtn, box, "ABANDONAR", Vec2(520.f, 150.f), Vec2(0.5f, 0.f),
                        Vec2(-280.f, 40.f), matchSkin::stop);
    return out;
}

TrainingFinishPanel BuildTrainingFinishPanel(engine::World& w, Transform& canvas) {
    TrainingFinishPanel out;
    Transform& box = PanelBox(w, fieldNames::finishScreen, canvas, Vec2(1300.f, 700.f), out.root);
    TCaption(w, names::ui::title, box, "¡ENTRENAMIENTO COMPLETADO!", 84.f, Vec2(1240.f, 120.f),
             Vec2(0.5f, 1.f), Vec2(0.f, -30.f), matchSkin::accent);
    auto& stars = ui::Element(w, fieldNames::stars, box, Vec2(700.f, 200.f));
    ui::Place(stars, Vec2(0.5f), Vec2(0.f, 90.f));
    // With i from 1 to 3 the centres fall at -220, 0 and 220; stars 190 wide leave gaps of 30 and
    // fill 630 of the 700 available. Names count from 1 but the vector from 0, so the first star
    // is stars[0].
    for (int i = 1; i <= 3; ++i) out.stars.push_back(&Star(w, stars, i, float(i - 2) * 220.f));
    out.result =
        &TCaption(w, fieldNames::resultTxt, box, "", 72.f, Vec2(1200.f, 100.f), Vec2(0.5f), Vec2(0.f, -60.f));
    out.next = &TBtn(w, fieldNames::continueBtn, box, "CONTINUAR", Vec2(560.f, 150.f), Vec2(0.5f, 0.f),
                     Vec2(0.f, 40.f), matchSkin::go);
    out.next->isDefaultFocus = true;
    return out;
}

TrainingPausePanel BuildTrainingPausePanel(engine::World& w, Transform& canvas) {
    TrainingPausePanel out;
    // Pausing uses the bare overlay with no box: title and buttons are placed from the middle of
    // the screen.
    out.root = &ui::Overlay(w, fieldNames::pauseUI, canvas, matchSkin::overlay, false).gameObject();
    Transform& p = out.root->transform();
    TCaption(w, names::ui::title, p, "PAUSA", 160.f, Vec2(900.f, 220.f), Vec2(0.5f), Vec2(0.f, 240.f),
             matchSkin::accent);
    out.resume = &TBtn(w, fieldNames::resumeBtn, p, "CONTINUAR", Vec2(620.f, 160.f), Vec2(0.5f),
                       Vec2(0.f, 20.f), matchSkin::go);
    out.resume->isDefaultFocus = true;
    out.abandon = &TBtn(w, fieldNames::abandonBtn, p, "ABANDONAR", Vec2(620.f, 160.f), Vec2(0.5f),
                        Vec2(0.f, -190.f), matchSkin::stop);
    return out;
}

TrainingTextTemplates BuildTrainingTextTemplates(engine::World& w) {
    TrainingTextTemplates out;
    // The holder is made directly in the world and belongs to neither canvas, so a template needs
    // a canvas as parent before it can be drawn. The offsets set below are meant for that later
    // parent.
    GameObject& holder = w.CreateGameObject(std::string(fieldNames::interfaceTemplates));
    auto& tipBox = engine::CreateUiImage(w, std::string(fieldNames::tipTemplate), holder.transform(),
                                         Vec2(1400.f, 260.f), matchSkin::panel);
    ui::Place(ui::RectOf(tipBox), Vec2(0.5f), Vec2(0.f, 80.f));
    TCaption(w, names::ui::text, tipBox.transform(), "", 60.f, Vec2(1340.f, 230.f), Vec2(0.5f), Vec2(0.f),
             matchSkin::accent);
    // The tip's animation starts disabled, unlike those of the two texts below, so a tip stays
    // still until something enables it.
    tipBox.gameObject().AddComponent<InOutAnimUI>().SetEnabled(false);
    out.tip = &tipBox.gameObject();
    // Pop-up words live in the world canvas: a hundredth of a unit per canvas unit.
    engine::Text& popUp = TCaption(w, fieldNames::popUpText, holder.transform(), "", 96.f, Vec2(900.f, 140.f),
                                   Vec2(0.5f), Vec2(0.f), matchSkin::accent);
    // At this scale the box of 900 by 140 measures 9 by 1.4 world units, and the 96 font is a
    // little under one unit high.
    popUp.transform().SetLocalScale(engine::Vec3(0.01f));
    auto& popAnim = popUp.gameObject().AddComponent<InOutAnimUI>();
    popAnim.stayDuration = 0.8f;
    out.popUp = &popUp.gameObject();
    engine::Text& onScreen = TCaption(w, fieldNames::onScreenText, holder.transform(), "", 110.f,
                                      Vec2(1600.f, 160.f), Vec2(0.5f), Vec2(0.f, 200.f), matchSkin::accent);
    onScreen.gameObject().AddComponent<InOutAnimUI>().stayDuration = 1.2f;
    out.onScreen = &onScreen.gameObject();
    // Only the holder is switched off. The templates keep their own active flag, so a copy placed
    // under an active parent shows without a further call.
    holder.SetActive(false);
    return out;
}

TrainingDisplay BuildTrainingDisplay(engine::World& w) {
    TrainingDisplay d;
    d.worldCanvas =
        &engine::CreateUiCanvas(w, std::string(fieldNames::worldCanvas), engine::RenderMode::WorldSpace);
    d.canvas = &engine::CreateUiCanvas(w, std::string(fieldNames::canvas));
    // The cameras of the training scene take the UI layer out of their culling masks, so they skip
    // this canvas. The world canvas is not given the layer here, since its words stand among the
    // things those cameras show.
    d.canvas->gameObject().layer = engine::Layers::kUI;
    Transform& root = d.canvas->transform();
    d.controls = BuildTrainingControls(w, root);
    d.scoreboard = BuildTrainingScoreboard(w, root);
    // Made after the scoreboard and before the panels, so effects appear above the score but below
    // any open panel.
    d.effectsPanel = &ui::Screen(w, fieldNames::effectsPanel, root).gameObject();
    d.pause = &TBtn(w, fieldNames::pauseBtn, root, "II", Vec2(150.f, 150.f), Vec2(0.f, 1.f),
                    Vec2(30.f, -30.f), matchSkin::panel);
    // Like the action button, pause is left out of focus navigation, so moving the focus between
    // panel buttons does not land on it.
    d.pause->isNavigable = false;
    d.start = BuildTrainingStartPanel(w, root);
    d.failure = BuildTrainingFailurePanel(w, root);
    d.finish = BuildTrainingFinishPanel(w, root);
    d.pausePanel = BuildTrainingPausePanel(w, root);  // drawn over everything else
    d.templates = BuildTrainingTextTemplates(w);
    return d;
}

}  // namespace game
