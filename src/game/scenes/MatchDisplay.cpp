/*
 * Builds the widget tree of the match screen in code and hands back, panel by panel, a struct of
 * raw pointers to the parts a caller has to drive later. BuildMatchDisplay makes the canvas first,
 * runs the panel builders in draw order against its transform, and ends with the dialog template,
 * which hangs outside the canvas. No click listener is attached here: the buttons stay inert until
 * whoever receives the structs wires them. The structs own nothing, so their pointers are good for
 * as long as the world keeps the objects. Captions that nobody gets a pointer to keep their names
 * as the way to reach them.
 */
#include "game/scenes/MatchDisplay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Layers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Modal.h"
#include "game/match/WidgetJoystick.h"
#include "game/names/Interface.h"
#include "game/names/PlayfieldNames.h"
#include "game/scenes/ui/Skins.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
namespace playfieldNames = game::names::playfield;
namespace uiNames = game::names::ui;
namespace matchSkin = ui::matchSkin;

namespace {

/// A caption placed at a point of its parent.
engine::Text& Caption(engine::World& w, std::string_view name, Transform& parent, std::string text,
                      float size, Vec2 box, Vec2 anchor = Vec2(0.5f), Vec2 pos = Vec2(0.f),
                      Color color = Color::White()) {
    // The string is moved into the factory, so text must not be read after this line.
    engine::Text& t = ui::StyledText(w, name, parent, std::move(text), size, box, matchSkin::Caption(color));
    ui::Place(ui::RectOf(t), anchor, pos);
    return t;
}

// A button placed at a point of its parent, the counterpart of Caption. The reference may be
// stored or dropped: the panels keep its address in their struct, while the confirmation template
// drops it and relies on the button's name.
engine::Button& Btn(engine::World& w, std::string_view name, Transform& parent, std::string label, Vec2 size,
                    Vec2 anchor, Vec2 pos, Color face, float fontSize = 56.f) {
    engine::Button& b =
        ui::StyledButton(w, name, parent, std::move(label), size, matchSkin::Button(face, fontSize));
    ui::Place(ui::RectOf(b), anchor, pos);
    return b;
}

/// The score board at the top: the two names, the score over it, and the clock below.
void BuildScoreboard(engine::World& w, Transform& m, MatchPanel& out) {
    // The board carries the two names as children, so their offsets count from its left and right
    // edges: 20 units in on one side, -20 on the other.
    auto& board = engine::CreateUiImage(w, std::string(playfieldNames::scoreboard), m, Vec2(760.f, 150.f),
                                        matchSkin::panel);
    ui::Place(ui::RectOf(board), Vec2(0.5f, 1.f), Vec2(0.f, -24.f));
    Caption(w, playfieldNames::playerName, board.transform(), "TÚ", 56.f, Vec2(220.f, 120.f), Vec2(0.f, 0.5f),
            Vec2(20.f, 0.f));
    Caption(w, playfieldNames::rivalName, board.transform(), "RIVAL", 56.f, Vec2(220.f, 120.f),
            Vec2(1.f, 0.5f), Vec2(-20.f, 0.f));
    // The score hangs from the match panel, not from the board. It needs the board's top anchor to
    // line up with it, and has to be made after the board to be drawn over it.
    out.globalScore = &Caption(w, playfieldNames::globalScore, m, "0-0", 104.f, Vec2(320.f, 140.f),
                               Vec2(0.5f, 1.f), Vec2(0.f, -29.f), matchSkin::accent);
    out.clock = &Caption(w, playfieldNames::timeTxt, m, "", 72.f, Vec2(220.f, 96.f), Vec2(0.5f, 1.f),
                         Vec2(0.f, -180.f));
    // Setting the text alone does not bring the clock up: whoever starts a timed match must also
    // activate its object.
    out.clock->gameObject().SetActive(false);
    auto& badge = engine::CreateUiImage(w, std::string(playfieldNames::goldenBadge), m, Vec2(380.f, 80.f),
                                        matchSkin::accent);
    ui::Place(ui::RectOf(badge), Vec2(0.5f, 1.f), Vec2(0.f, -280.f));
    Caption(w, uiNames::text, badge.transform(), "GOL DE ORO", 48.f, Vec2(380.f, 80.f), Vec2(0.5f), Vec2(0.f),
            Color::Rgba8(40, 30, 0));
    badge.gameObject().SetActive(false);
    // The object is kept rather than the image, so one SetActive shows or hides the badge together
    // with its caption.
    out.goldenBadge = &badge.gameObject();
}

/// The two flags beside the board (hidden unless the match names them).
void BuildFlags(engine::World& w, Transform& m, MatchPanel& out) {
    // Both holders share this parent, so one switch covers the pair and out.flags needs to name
    // one object.
    GameObject& flags = ui::Screen(w, playfieldNames::flags, m).gameObject();
    // Mirrored offsets from the centre line: 470 units left for the local flag, 470 right for the
    // visiting one.
    for (auto [name, x] :
         {std::pair{playfieldNames::flagLocal, -470.f}, std::pair{playfieldNames::flagVisiting, 470.f}}) {
        auto& holder = ui::Element(w, name, flags.transform(), Vec2(150.f, 100.f));
        ui::Place(holder, Vec2(0.5f, 1.f), Vec2(x, -50.f));
        // Both images have the same name. The holder above them tells them apart, so a lookup has
        // to go through "FlagLocal" or "FlagVisiting" first.
        engine::CreateUiImage(w, std::string(playfieldNames::flagImage), holder, Vec2(150.f, 100.f));
    }
    flags.SetActive(false);
    out.flags = &flags;
}

/// The stick (lower left), the action button with its two faces and the forward push (lower
/// right), and the pause button (upper left).
void BuildControls(engine::World& w, Transform& m, MatchPanel& out) {
    engine::Joystick& stick = engine::CreateUiJoystick(w, std::string(playfieldNames::joystick), m, 380.f);
    ui::Place(ui::RectOf(stick), Vec2(0.f, 0.f), Vec2(120.f, 90.f));
    // The tint is skipped when the joystick's object has no Image. At an alpha of 0.35 the play
    // stays visible behind the stick.
    if (auto* img = stick.gameObject().GetComponent<engine::Image>())
        img->color = Color(1.f, 1.f, 1.f, 0.35f);
    out.joystick = &stick;
    // The adapter sits on the widget's own object, so the two live and die together. It gets its
    // widget pointer at once, before anyone can receive out.stick and read through it.
    out.stick = &stick.gameObject().AddComponent<WidgetJoystick>();
    out.stick->widget = &stick;

    // The label is empty because the words come from the two faces built under the button.
    // Swapping the faces changes what the button says while its pointer and its listeners stay the
    // same.
    engine::Button& action = Btn(w, playfieldNames::actionBtn, m, "", Vec2(300.f, 300.f), Vec2(1.f, 0.f),
                                 Vec2(-110.f, 110.f), matchSkin::stop);
    GameObject& offensive = ui::Screen(w, playfieldNames::offensiveControls, action.transform()).gameObject();
    Caption(w, uiNames::text, offensive.transform(), "TIRAR", 60.f, Vec2(300.f, 300.f));
    GameObject& defensive = ui::Screen(w, playfieldNames::defensiveControls, action.transform()).gameObject();
    Caption(w, uiNames::text, defensive.transform(), "BARRER", 60.f, Vec2(300.f, 300.f));
    // The two captions fill the same 300 by 300 square, so one face at a time may be active. The
    // button starts on the attacking face, which also leaves the forward button visible.
    defensive.SetActive(false);
    // the forward push only makes sense with the ball: it sits with the attacking controls
    out.forward = &Btn(w, playfieldNames::forwardBtn, offensive.transform(), "AVANZAR", Vec2(300.f, 150.f),
                       Vec2(0.f, 1.f), Vec2(-340.f, -150.f), matchSkin::neutral, 48.f);
    out.pause = &Btn(w, playfieldNames::pauseBtn, m, "II", Vec2(150.f, 150.f), Vec2(0.f, 1.f),
                     Vec2(30.f, -30.f), matchSkin::panel);
    // Has to come before the loop below, which reads the three pointers from out and would
    // otherwise go through a null action.
    out.action = &action;
    // The play controls have keys of their own: the menu focus never lands on them.
    for (engine::Button* b : {out.action, out.forward, out.pause}) b->isNavigable = false;
    out.offensiveControls = &offensive;
    out.defensiveControls = &defensive;
}

}  // namespace

// Passes one MatchPanel through three part builders. Each fills its own fields, and together they
// set every pointer in the struct. The order matters for drawing: the controls come after the
// scoreboard and the flags. The root is left active, since this is the panel that shows from the
// start.
MatchPanel BuildMatchPanel(engine::World& w, Transform& canvas) {
    MatchPanel out;
    out.root = &ui::Screen(w, playfieldNames::matchUI, canvas).gameObject();
    Transform& m = out.root->transform();
    BuildScoreboard(w, m, out);
    BuildFlags(w, m, out);
    BuildControls(w, m, out);
    return out;
}

// The two scores and the dash share one line: boxes 200, 100 and 200 wide centred at -150, 0 and
// 150 cover -250 to -50, -50 to 50 and 50 to 250, so they meet without overlapping. The scores are
// returned because they change; the dash and the shout do not.
GoalPausePanel BuildGoalPausePanel(engine::World& w, Transform& canvas) {
    GoalPausePanel out;
    out.root = &ui::Screen(w, playfieldNames::goalPanel, canvas).gameObject();
    Transform& p = out.root->transform();
    Caption(w, playfieldNames::goalTxt, p, "¡GOL!", 200.f, Vec2(900.f, 260.f), Vec2(0.5f), Vec2(0.f, 260.f),
            matchSkin::accent);
    out.playerScore = &Caption(w, playfieldNames::playerScore, p, "0", 140.f, Vec2(200.f, 180.f), Vec2(0.5f),
                               Vec2(-150.f, 60.f));
    Caption(w, playfieldNames::dash, p, "-", 140.f, Vec2(100.f, 180.f), Vec2(0.5f), Vec2(0.f, 60.f));
    out.rivalScore = &Caption(w, playfieldNames::rivalScore, p, "0", 140.f, Vec2(200.f, 180.f), Vec2(0.5f),
                              Vec2(150.f, 60.f));
    // Screen takes no visibility argument, unlike Overlay, so a panel built with it has to be
    // switched off by hand.
    out.root->SetActive(false);
    return out;
}

// The backdrop is clear, so the pitch stays in view around the box. The timer text starts empty,
// which leaves its place blank in a match without a time limit.
PreviewPanel BuildPreviewPanel(engine::World& w, Transform& canvas) {
    PreviewPanel out;
    out.root = &ui::Overlay(w, playfieldNames::previewPanel, canvas, Color::Clear(), false).gameObject();
    auto& box = engine::CreateUiImage(w, std::string(uiNames::box), out.root->transform(), Vec2(900.f, 360.f),
                                      matchSkin::panel);
    ui::Place(ui::RectOf(box), Vec2(0.5f), Vec2(0.f, 120.f));
    Caption(w, uiNames::title, box.transform(), "¡A JUGAR!", 96.f, Vec2(860.f, 130.f), Vec2(0.5f, 1.f),
            Vec2(0.f, -20.f), matchSkin::accent);
    // Offsets from here on count from the box, not from the screen: the score sits 40 below the
    // box's centre and the timer 16 above its lower edge.
    out.score = &Caption(w, playfieldNames::previewScore, box.transform(), "0-0", 120.f, Vec2(400.f, 150.f),
                         Vec2(0.5f), Vec2(0.f, -40.f));
    out.timer = &Caption(w, playfieldNames::previewTimer, box.transform(), "", 56.f, Vec2(400.f, 80.f),
                         Vec2(0.5f, 0.f), Vec2(0.f, 16.f));
    return out;
}

GameObject& BuildGoldenGoalCaption(engine::World& w, Transform& canvas) {
    GameObject& golden = ui::Screen(w, playfieldNames::goldenGoalText, canvas).gameObject();
    // The group sits on the parent of both captions, so one alpha value fades them together.
    golden.AddComponent<engine::CanvasGroup>();
    Caption(w, uiNames::text, golden.transform(), "¡GOL DE ORO!", 160.f, Vec2(1400.f, 220.f), Vec2(0.5f),
            Vec2(0.f, 120.f), matchSkin::accent);
    Caption(w, uiNames::subtitle, golden.transform(), "EL PRÓXIMO GOL GANA", 64.f, Vec2(1200.f, 100.f),
            Vec2(0.5f), Vec2(0.f, -10.f));
    golden.SetActive(false);
    return golden;
}

// The restart price is written into the button's caption once, so a coinsToRestart of 100 gives
// "REINTENTAR (100)" and a later change of price does not reach it.
PostMatchPanel BuildPostMatchPanel(engine::World& w, Transform& canvas, int coinsToRestart) {
    PostMatchPanel out;
    out.root = &ui::Overlay(w, playfieldNames::postMatchUI, canvas, matchSkin::overlay, false).gameObject();
    Transform& p = out.root->transform();
    // Starts blank and is not part of the returned struct: code that writes the verdict has to
    // find it by name under this panel.
    Caption(w, playfieldNames::resultText, p, "", 180.f, Vec2(1400.f, 240.f), Vec2(0.5f), Vec2(0.f, 250.f),
            matchSkin::accent);
    out.finalScore = &Caption(w, playfieldNames::finalScoreTxt, p, "0-0", 120.f, Vec2(500.f, 160.f),
                              Vec2(0.5f), Vec2(0.f, 60.f));
    // The two buttons are 620 wide and centred at -340 and 340, so their inner edges lie at -30
    // and 30 and leave a gap of 60.
    out.restart =
        &Btn(w, playfieldNames::postMatchRestartBtn, p, "REINTENTAR (" + std::to_string(coinsToRestart) + ")",
             Vec2(620.f, 160.f), Vec2(0.5f), Vec2(-340.f, -200.f), matchSkin::neutral);
    out.next = &Btn(w, playfieldNames::postMatchContinueBtn, p, "CONTINUAR", Vec2(620.f, 160.f), Vec2(0.5f),
                    Vec2(340.f, -200.f), matchSkin::go);
    return out;
}

PostMenuPanel BuildPostMenuPanel(engine::World& w, Transform& canvas) {
    PostMenuPanel out;
    out.root = &ui::Overlay(w, playfieldNames::postMenuPanel, canvas, matchSkin::overlay, false).gameObject();
    Transform& p = out.root->transform();
    // Shares its object name with the post-match verdict, so a search by that name alone can meet
    // either one. This one is returned and should be used through its pointer.
    out.result = &Caption(w, playfieldNames::resultText, p, "", 160.f, Vec2(1400.f, 220.f), Vec2(0.5f),
                          Vec2(0.f, 220.f), matchSkin::accent);
    out.score = &Caption(w, playfieldNames::finalScore, p, "", 120.f, Vec2(500.f, 160.f), Vec2(0.5f),
                         Vec2(0.f, 40.f));
    out.next = &Btn(w, playfieldNames::postMenuContinueBtn, p, "CONTINUAR", Vec2(620.f, 160.f), Vec2(0.5f),
                    Vec2(0.f, -200.f), matchSkin::go);
    return out;
}

CantAffordPanel BuildCantAffordPanel(engine::World& w, Transform& canvas) {
    CantAffordPanel out;
    out.root = &ui::Overlay(w, playfieldNames::cantAffordUI, canvas, matchSkin::overlay, false).gameObject();
    // Placed on the overlay's root, so the modal behaviour switches on and off together with the
    // panel.
    out.root->AddComponent<engine::Modal>();
    // There is no Place call for this box: it stays where the image factory puts it, and the
    // captions and buttons inside are placed against it.
    auto& box = engine::CreateUiImage(w, std::string(uiNames::panel), out.root->transform(),
                                      Vec2(1100.f, 560.f), matchSkin::panel);
    Caption(w, uiNames::title, box.transform(), "NO TIENES SUFICIENTES MONEDAS", 64.f, Vec2(1040.f, 120.f),
            Vec2(0.5f, 1.f), Vec2(0.f, -30.f), matchSkin::accent);
    Caption(w, uiNames::body, box.transform(), "MIRA UN ANUNCIO PARA REINTENTAR GRATIS", 44.f,
            Vec2(1000.f, 140.f), Vec2(0.5f), Vec2(0.f, 40.f));
    // The widths differ, 460 here and 400 for closing. With centres at 250 and -250 the buttons
    // cover 20 to 480 and -450 to -50, a gap of 70.
    out.next = &Btn(w, playfieldNames::cantAffordContinueBtn, box.transform(), "VER ANUNCIO",
                    Vec2(460.f, 150.f), Vec2(0.5f, 0.f), Vec2(250.f, 40.f), matchSkin::go);
    out.close = &Btn(w, playfieldNames::cantAffordCloseBtn, box.transform(), "CERRAR", Vec2(400.f, 150.f),
                     Vec2(0.5f, 0.f), Vec2(-250.f, 40.f), matchSkin::stop);
    return out;
}

PausePanel BuildPausePanel(engine::World& w, Transform& canvas) {
    PausePanel out;
    out.root = &ui::Overlay(w, playfieldNames::pausePanel, canvas, matchSkin::overlay, false).gameObject();
    Transform& p = out.root->transform();
    Caption(w, uiNames::title, p, "PAUSA", 160.f, Vec2(900.f, 220.f), Vec2(0.5f), Vec2(0.f, 240.f),
            matchSkin::accent);
    // Both buttons are 160 high with centres at 20 and -190, which leaves 50 units between them.
    out.resume = &Btn(w, playfieldNames::resumeBtn, p, "CONTINUAR", Vec2(620.f, 160.f), Vec2(0.5f),
                      Vec2(0.f, 20.f), matchSkin::go);
    out.abandon = &Btn(w, playfieldNames::abandonBtn, p, "ABANDONAR", Vec2(620.f, 160.f), Vec2(0.5f),
                       Vec2(0.f, -190.f), matchSkin::stop);
    return out;
}

// Takes no canvas: the holder is created without a parent, at the top of the world. The returned
// dialog is the pattern to copy from, not an object to show.
GameObject& BuildConfirmationTemplate(engine::World& w) {
    namespace dialogNames = game::names::confirmation;
    GameObject& templates = w.CreateGameObject(std::string(playfieldNames::interfaceTemplates));
    GameObject& dialog =
        ui::Overlay(w, dialogNames::ui, templates.transform(), matchSkin::overlay, true).gameObject();
    auto& box = engine::CreateUiImage(w, std::string(dialogNames::panel), dialog.transform(),
                                      Vec2(1200.f, 620.f), matchSkin::panel);
    Caption(w, dialogNames::title, box.transform(), "", 96.f, Vec2(1100.f, 130.f), Vec2(0.5f, 1.f),
            Vec2(0.f, -30.f), matchSkin::accent);
    // The body is a plain object, so it needs a RectTransform of its own before it can be placed
    // or sized. It adds a level to the path: the text is found through the body, the title
    // directly under the box.
    GameObject& body = w.CreateGameObject(std::string(dialogNames::body), &box.transform());
    ui::Place(body.AddComponent<engine::RectTransform>(), Vec2(0.5f), Vec2(0.f, 40.f))
        .SetSizeDelta(Vec2(1100.f, 220.f));
    Caption(w, dialogNames::bodyText, body.transform(), "", 48.f, Vec2(1100.f, 220.f));
    // Both button references are dropped. Code that opens a copy has to look the buttons up by
    // name, so renaming or re-nesting them breaks the dialog without a build error.
    Btn(w, dialogNames::continueBtn, box.transform(), "SÍ", Vec2(400.f, 150.f), Vec2(0.5f, 0.f),
        Vec2(240.f, 40.f), matchSkin::go);
    Btn(w, dialogNames::cancelBtn, box.transform(), "NO", Vec2(400.f, 150.f), Vec2(0.5f, 0.f),
        Vec2(-240.f, 40.f), matchSkin::stop);
    // Both levels are switched off, so activating the holder alone still does not bring up the
    // dialog.
    dialog.SetActive(false);
    templates.SetActive(false);
    return dialog;
}

// The call order is the draw order, so moving a builder changes what covers what. The
// cannot-afford panel, for one, follows the post-match panel because it opens over that panel's
// restart button. coinsToRestart is needed just for that button's caption.
MatchDisplay BuildMatchDisplay(engine::World& w, int coinsToRestart) {
    MatchDisplay d;
    d.canvas = &engine::CreateUiCanvas(w, std::string(playfieldNames::canvas));
    d.canvas->gameObject().layer = engine::Layers::kUI;
    Transform& root = d.canvas->transform();
    d.match = BuildMatchPanel(w, root);
    d.goal = BuildGoalPausePanel(w, root);
    d.preview = BuildPreviewPanel(w, root);
    d.goldenGoal = &BuildGoldenGoalCaption(w, root);
    d.postMatch = BuildPostMatchPanel(w, root, coinsToRestart);
    d.postMenu = BuildPostMenuPanel(w, root);
    d.cantAfford = BuildCantAffordPanel(w, root);
    // drawn over everything else
    d.pause = BuildPausePanel(w, root);
    // Gets the world without the canvas root, which is what keeps the template out of the canvas
    // tree.
    d.confirmation = &BuildConfirmationTemplate(w);
    return d;
}

}  // namespace game
