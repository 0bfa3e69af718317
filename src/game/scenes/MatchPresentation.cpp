/*
 * Adds the display to a playfield scene that already has its "Manager", and connects it to the
 * match components there. BuildMatchPresentation first makes sure the manager has the components
 * it needs, then builds the canvas and its panels in draw order, and wires last, because the
 * wiring takes the addresses of widgets made before it. Scores reach the screen through a
 * TextLabel with a TextLabelView beside the drawn Text, while the timer and the post menu are
 * given the Text itself. Listeners hold Refs and test them before the call.
 */
#include "game/scenes/MatchPresentation.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Layers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Modal.h"
#include "engine/ui/UiFactory.h"
#include "game/match/BallController.h"
#include "game/match/CamerasManager.h"
#include "game/match/EnviromentManager.h"
#include "game/match/GameManager.h"
#include "game/match/GameQualityManager.h"
#include "game/match/InGameUIManager.h"
#include "game/match/KeyboardControls.h"
#include "game/match/PauseMenu.h"
#include "game/match/PlayerController.h"
#include "game/match/PostMenu.h"
#include "game/match/TextLabelView.h"
#include "game/match/TimerController.h"
#include "game/match/UiStandIns.h"
#include "game/match/WidgetJoystick.h"
#include "game/scenes/MatchStage.h"
#include "game/services/ConfirmationManager.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
namespace math = engine::math;

namespace {

// Palette of the match display.
constexpr Color kPanel = Color::Rgba8(12, 24, 48, 220);
// An alpha of 170 out of 255 is about two thirds opaque, so the match stays visible, darkened,
// behind the end and pause panels.
constexpr Color kOverlay = Color::Rgba8(0, 0, 0, 170);
constexpr Color kAccent = Color::Rgba8(255, 200, 40);
constexpr Color kGo = Color::Rgba8(40, 170, 80);
constexpr Color kStop = Color::Rgba8(200, 60, 50);
constexpr Color kNeutral = Color::Rgba8(60, 90, 160);

// Returns the component if the object has one and adds it otherwise. A component that the scene
// has already set up is kept with its settings, and calling this twice does not add a second one.
template <class C>
C& Ensure(GameObject& o) {
    if (C* c = o.GetComponent<C>()) return *c;
    return o.AddComponent<C>();
}

// For objects that already have a RectTransform: the result of AsRect is dereferenced directly.
RectTransform& Rect(GameObject& o) { return *engine::AsRect(o.transform()); }

/// Anchors an element at a point of its parent (0..1 each axis), pivot there too.
RectTransform& Place(RectTransform& r, Vec2 anchor, Vec2 position) {
    // Both anchors at one point keep the element at its own size instead of stretching it. With
    // the pivot there too, the position measures edge to edge: anchor (1, 0) with (-110, 110) puts
    // the lower right corner of the action button 110 units in from the right and 110 up from the
    // bottom.
    r.SetAnchors(anchor, anchor);
    r.SetPivot(anchor);
    r.SetAnchoredPosition(position);
    return r;
}

// A full-parent image used as a panel's root. The 100 by 100 size is a starting value that Stretch
// overrides. An inactive panel can still be filled with children afterwards, as the callers do.
GameObject& Panel(engine::World& w, const char* name, Transform& parent, Color color, bool active) {
    engine::Image& img = engine::CreateUiImage(w, name, parent, Vec2(100.f), color);
    Rect(img.gameObject()).Stretch();
    img.gameObject().SetActive(active);
    return img.gameObject();
}

// Centred text with a dark outline, which keeps light letters readable over the pitch. Box and
// position are in the parent's units, and the text lands in the middle of the parent unless an
// anchor is given.
engine::Text& Label(engine::World& w, const char* name, Transform& parent, const std::string& text,
                    float size, Vec2 box, Vec2 anchor = Vec2(0.5f), Vec2 pos = Vec2(0.f),
                    Color color = Color::White()) {
    engine::Text& t = engine::CreateUiText(w, name, parent, text, size, box);
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.color = color;
    t.outlineColor = Color::Rgba8(0, 0, 0, 200);
    t.outlineWidth = 3.f;
    Place(Rect(t.gameObject()), anchor, pos);
    return t;
}

/// A label the match controller writes through a TextLabel.
engine::Text& ScoreLabel(engine::World& w, const char* name, Transform& parent, float size, Vec2 box,
                         Vec2 pos) {
    engine::Text& t = Label(w, name, parent, "0", size, box, Vec2(0.5f), pos);
    // The TextLabel starts with the same "0" as the drawn text, so the two agree before the match
    // controller writes for the first time.
    t.gameObject().AddComponent<TextLabel>().text = "0";
    t.gameObject().AddComponent<TextLabelView>();
    return t;
}

// Recolours and restyles what the button factory made. The face image and the "Text" child are
// looked up, and a missing one is skipped, so the button is placed and returned either way.
engine::Button& Btn(engine::World& w, const char* name, Transform& parent, const std::string& label,
                    Vec2 size, Vec2 anchor, Vec2 pos, Color color) {
    engine::Button& b = engine::CreateUiButton(w, name, parent, label, size);
    if (auto* img = b.gameObject().GetComponent<engine::Image>()) img->color = color;
    if (Transform* t = b.transform().Find("Text"))
        if (auto* text = t->gameObject().GetComponent<engine::Text>()) {
            text->fontSize = 56.f;
            text->alignment = engine::TextAnchor::MiddleCenter;
            // Light letters on a dark face, dark ones on a light face.
            const float luma = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
            // With channels from 0 to 1, kNeutral comes to about 0.35 and kStop to about 0.39, so
            // both get white letters. kGo comes to about 0.47 and keeps the colour the factory
            // gave its text. Alpha plays no part in the sum.
            if (luma < 0.45f) text->color = engine::Color::White();
        }
    Place(Rect(b.gameObject()), anchor, pos);
    return b;
}

}  // namespace

// "Manager" is the one object this cannot do without. A missing GameManager, ball or player is
// tolerated, and the wiring that needs it is left out or gets a null. Meant to run once per scene:
// components are reused through Ensure, but the canvas and its panels are created anew on each
// call.
void BuildMatchPresentation(engine::World& w) {
    GameObject* manager = w.Find("Manager");
    if (!manager) {
        engine::Log::Error("match presentation: no \"Manager\" in the scene; nothing added");
        return;
    }
    // Looked up, not ensured: the match controller has to come from the scene. When it is null,
    // the restart price falls back to a default and the GameManager wiring is skipped.
    auto* gm = manager->GetComponent<GameManager>();
    InGameUIManager& ui = Ensure<InGameUIManager>(*manager);
    TimerController& timer = Ensure<TimerController>(*manager);
    CamerasManager& cams = Ensure<CamerasManager>(*manager);
    PostMenu& postMenu = Ensure<PostMenu>(*manager);
    PauseMenu& pause = Ensure<PauseMenu>(*manager);
    ConfirmationManager& confirmations = Ensure<ConfirmationManager>(*manager);
    Ensure<EnviromentManager>(*manager);
    Ensure<GameQualityManager>(*manager);
    GameObject* ballObj = w.Find("Ball");
    BallController* ball = ballObj ? ballObj->GetComponent<BallController>() : nullptr;
    GameObject* playerObj = w.FindWithTag("Player");
    PlayerController* player = playerObj ? playerObj->GetComponent<PlayerController>() : nullptr;
    auto& keys = Ensure<KeyboardControls>(*manager);
    // May be null when no object carries the "Player" tag.
    keys.player = player;
    keys.pauseMenu = &pause;

    // A plain stand-in canvas gives way to the real one. It is switched off rather than destroyed:
    // destroying objects whose components have not awoken yet (inside the scene build) is unsafe.
    if (GameObject* old = w.Find("Canvas"); old && !old->GetComponent<engine::Canvas>()) {
        // The new name frees "Canvas", so a lookup by that name finds the canvas created below and
        // not the one switched off here.
        old->name = "StandInCanvas";
        old->SetActive(false);
    }
    engine::Canvas& canvas = engine::CreateUiCanvas(w, "Canvas");
    canvas.gameObject().layer = engine::Layers::kUI;
    Transform& root = canvas.transform();

    // [SECTION] play
    GameObject& matchUI = w.CreateGameObject("MatchUI", &root);
    matchUI.AddComponent<RectTransform>().Stretch();
    Transform& m = matchUI.transform();
    auto& board = engine::CreateUiImage(w, "Scoreboard", m, Vec2(760.f, 150.f), kPanel);
    Place(Rect(board.gameObject()), Vec2(0.5f, 1.f), Vec2(0.f, -24.f));
    Label(w, "PlayerName", board.transform(), "TÚ", 56.f, Vec2(220.f, 120.f), Vec2(0.f, 0.5f),
          Vec2(20.f, 0.f));
    Label(w, "RivalName", board.transform(), "RIVAL", 56.f, Vec2(220.f, 120.f), Vec2(1.f, 0.5f),
          Vec2(-20.f, 0.f));
    // A child of the match panel, lined up with the board by numbers: the board's centre lies at
    // -24 - 75 = -99 and the score's at -29 - 70 = -99. Moving or resizing the board means
    // changing this offset too.
    engine::Text& globalScore = Label(w, "GlobalScore", m, "0-0", 104.f, Vec2(320.f, 140.f), Vec2(0.5f, 1.f),
                                      Vec2(0.f, -29.f), kAccent);
    // The match controller gets this TextLabel, not the Text. It starts with the same "0-0" that
    // is drawn.
    globalScore.gameObject().AddComponent<TextLabel>().text = "0-0";
    globalScore.gameObject().AddComponent<TextLabelView>();
    // Has no TextLabel, because the timer is given the Text itself.
    engine::Text& clock =
        Label(w, "TimeTxt", m, "", 72.f, Vec2(220.f, 96.f), Vec2(0.5f, 1.f), Vec2(0.f, -180.f));
    clock.gameObject().SetActive(false);
    auto& badge = engine::CreateUiImage(w, "GoldenBadge", m, Vec2(380.f, 80.f), kAccent);
    Place(Rect(badge.gameObject()), Vec2(0.5f, 1.f), Vec2(0.f, -280.f));
    Label(w, "Text", badge.transform(), "GOL DE ORO", 48.f, Vec2(380.f, 80.f), Vec2(0.5f), Vec2(0.f),
          Color::Rgba8(40, 30, 0));
    badge.gameObject().SetActive(false);

    GameObject& flags = w.CreateGameObject("Flags", &m);
    flags.AddComponent<RectTransform>().Stretch();
    // Each holder is 150 wide and centred 470 from the middle, so it covers 395 to 545. The board
    // ends at 380, which leaves 15 units between board and flag.
    for (auto [name, x] : {std::pair{"FlagLocal", -470.f}, std::pair{"FlagVisiting", 470.f}}) {
        auto& holder = engine::CreateUiElement(w, name, flags.transform(), Vec2(150.f, 100.f));
        Place(holder, Vec2(0.5f, 1.f), Vec2(x, -50.f));
        engine::Image& img = engine::CreateUiImage(w, "Image", holder, Vec2(150.f, 100.f));
        img.gameObject().AddComponent<ImageLabel>();
    }
    // Switching the parent hides both flags at once, and the match controller is handed this same
    // parent.
    flags.SetActive(false);

    auto& duration = engine::CreateUiElement(w, "DurationPanel", m, Vec2(200.f, 200.f));
    // Anchored by its upper right corner, 40 units in from the top and from the right edge.
    Place(duration, Vec2(1.f, 1.f), Vec2(-40.f, -40.f));
    auto& iconHolder = engine::CreateUiElement(w, "IconHolder", duration, Vec2(160.f, 160.f));
    engine::CreateUiImage(w, "Icon", iconHolder, Vec2(160.f, 160.f));
    engine::CreateUiImage(w, "Fill", duration, Vec2(200.f, 20.f), kAccent);
    duration.gameObject().SetActive(false);

    engine::Joystick& stick = engine::CreateUiJoystick(w, "Joystick", m, 380.f);
    Place(Rect(stick.gameObject()), Vec2(0.f, 0.f), Vec2(120.f, 90.f));
    if (auto* img = stick.gameObject().GetComponent<engine::Image>())
        img->color = Color(1.f, 1.f, 1.f, 0.35f);
    // The player controller is given this adapter and not the widget, so the adapter has to know
    // its widget before the wiring hands it over.
    WidgetJoystick& stickInput = stick.gameObject().AddComponent<WidgetJoystick>();
    stickInput.widget = &stick;

    // Created without words of its own. The two stretched children below carry the captions, and
    // swapping them changes the face without touching the button's listeners.
    engine::Button& action =
        Btn(w, "ActionBtn", m, "", Vec2(300.f, 300.f), Vec2(1.f, 0.f), Vec2(-110.f, 110.f), kStop);
    GameObject& offensive = w.CreateGameObject("OffensiveControls", &action.transform());
    offensive.AddComponent<RectTransform>().Stretch();
    Label(w, "Text", offensive.transform(), "TIRAR", 60.f, Vec2(300.f, 300.f));
    GameObject& defensive = w.CreateGameObject("DefensiveControls", &action.transform());
    defensive.AddComponent<RectTransform>().Stretch();
    Label(w, "Text", defensive.transform(), "BARRER", 60.f, Vec2(300.f, 300.f));
    // The faces overlap exactly, so one may be active at a time. Play starts with the attacking
    // one, and the forward button goes with it.
    defensive.SetActive(false);
    // the forward push only makes sense with the ball: it sits with the attacking controls
    engine::Button& forward = Btn(w, "ForwardBtn", offensive.transform(), "AVANZAR", Vec2(300.f, 150.f),
                                  Vec2(0.f, 1.f), Vec2(-340.f, -150.f), kNeutral);
    // Btn sets its captions to 56, so the smaller size has to be applied after it returns.
    if (Transform* t = forward.transform().Find("Text"))
        if (auto* text = t->gameObject().GetComponent<engine::Text>()) text->fontSize = 48.f;
    engine::Button& pauseBtn =
        Btn(w, "PauseBtn", m, "II", Vec2(150.f, 150.f), Vec2(0.f, 1.f), Vec2(30.f, -30.f), kPanel);
    // The play controls have keys of their own: the menu focus never lands on them.
    for (engine::Button* b : {&action, &forward, &pauseBtn}) b->isNavigable = false;

    // [SECTION] goal pause and preview
    GameObject& goalPanel = w.CreateGameObject("GoalPanel", &root);
    goalPanel.AddComponent<RectTransform>().Stretch();
    Label(w, "GoalTxt", goalPanel.transform(), "¡GOL!", 200.f, Vec2(900.f, 260.f), Vec2(0.5f),
          Vec2(0.f, 260.f), kAccent);
    // Each side gets a TextLabel of its own here, unlike the scoreboard, where one label holds the
    // combined score.
    engine::Text& goalPlayer =
        ScoreLabel(w, "PlayerScore", goalPanel.transform(), 140.f, Vec2(200.f, 180.f), Vec2(-150.f, 60.f));
    Label(w, "Dash", goalPanel.transform(), "-", 140.f, Vec2(100.f, 180.f), Vec2(0.5f), Vec2(0.f, 60.f));
    engine::Text& goalRival =
        ScoreLabel(w, "RivalScore", goalPanel.transform(), 140.f, Vec2(200.f, 180.f), Vec2(150.f, 60.f));
    goalPanel.SetActive(false);

    // The clear colour leaves the pitch in view around the box. The panel exists as an image so
    // that it can stretch and switch like the others.
    GameObject& preview = Panel(w, "PreviewPanel", root, Color::Clear(), false);
    auto& previewBox = engine::CreateUiImage(w, "Box", preview.transform(), Vec2(900.f, 360.f), kPanel);
    Place(Rect(previewBox.gameObject()), Vec2(0.5f), Vec2(0.f, 120.f));
    Label(w, "Title", previewBox.transform(), "¡A JUGAR!", 96.f, Vec2(860.f, 130.f), Vec2(0.5f, 1.f),
          Vec2(0.f, -20.f), kAccent);
    engine::Text& previewScore = Label(w, "PreviewScore", previewBox.transform(), "0-0", 120.f,
                                       Vec2(400.f, 150.f), Vec2(0.5f), Vec2(0.f, -40.f));
    previewScore.gameObject().AddComponent<TextLabel>().text = "0-0";
    previewScore.gameObject().AddComponent<TextLabelView>();
    // A plain Text like the clock: the timer writes it directly. It stays blank until then.
    engine::Text& previewTimer = Label(w, "PreviewTimer", previewBox.transform(), "", 56.f, Vec2(400.f, 80.f),
                                       Vec2(0.5f, 0.f), Vec2(0.f, 16.f));

    GameObject& golden = w.CreateGameObject("GoldenGoalText", &root);
    golden.AddComponent<RectTransform>().Stretch();
    // On the parent of both captions, so they fade as one.
    golden.AddComponent<engine::CanvasGroup>();
    Label(w, "Text", golden.transform(), "¡GOL DE ORO!", 160.f, Vec2(1400.f, 220.f), Vec2(0.5f),
          Vec2(0.f, 120.f), kAccent);
    Label(w, "Subtitle", golden.transform(), "EL PRÓXIMO GOL GANA", 64.f, Vec2(1200.f, 100.f), Vec2(0.5f),
          Vec2(0.f, -10.f));
    golden.SetActive(false);

    // [SECTION] end of the match
    GameObject& post = Panel(w, "PostMatchUI", root, kOverlay, false);
    // No pointer to this verdict is kept, so it is found by name. The post menu has a "ResultText"
    // too, which makes the path through "PostMatchUI" necessary.
    Label(w, "ResultText", post.transform(), "", 180.f, Vec2(1400.f, 240.f), Vec2(0.5f), Vec2(0.f, 250.f),
          kAccent);
    engine::Text& finalScore = Label(w, "FinalScoreTxt", post.transform(), "0-0", 120.f, Vec2(500.f, 160.f),
                                     Vec2(0.5f), Vec2(0.f, 60.f));
    finalScore.gameObject().AddComponent<TextLabel>().text = "0-0";
    finalScore.gameObject().AddComponent<TextLabelView>();
    // The price is read from the match controller once, while building: a coinsToRestart of 250
    // gives "REINTENTAR (250)". Without a controller it shows 100.
    const std::string restartLabel = "REINTENTAR (" + std::to_string(gm ? gm->coinsToRestart : 100) + ")";
    engine::Button& restart = Btn(w, "PostMatchRestartBtn", post.transform(), restartLabel,
                                  Vec2(620.f, 160.f), Vec2(0.5f), Vec2(-340.f, -200.f), kNeutral);
    // Gets no listener in this function. Its object is handed to InGameUIManager in the wiring
    // below, and the same goes for the button that offers the advert.
    engine::Button& cont = Btn(w, "PostMatchContinueBtn", post.transform(), "CONTINUAR", Vec2(620.f, 160.f),
                               Vec2(0.5f), Vec2(340.f, -200.f), kGo);

    GameObject& postMenuPanel = Panel(w, "PostMenuPanel", root, kOverlay, false);
    // Result and score start blank and are handed to PostMenu as plain Texts, without a TextLabel.
    engine::Text& pmResult = Label(w, "ResultText", postMenuPanel.transform(), "", 160.f, Vec2(1400.f, 220.f),
                                   Vec2(0.5f), Vec2(0.f, 220.f), kAccent);
    engine::Text& pmScore = Label(w, "FinalScore", postMenuPanel.transform(), "", 120.f, Vec2(500.f, 160.f),
                                  Vec2(0.5f), Vec2(0.f, 40.f));
    engine::Button& pmCont = Btn(w, "PostMenuContinueBtn", postMenuPanel.transform(), "CONTINUAR",
                                 Vec2(620.f, 160.f), Vec2(0.5f), Vec2(0.f, -200.f), kGo);

    GameObject& cantAfford = Panel(w, "CantAffordUI", root, kOverlay, false);
    // Sits on the panel's root, so it is switched together with the panel.
    cantAfford.AddComponent<engine::Modal>();
    auto& caBox = engine::CreateUiImage(w, "Panel", cantAfford.transform(), Vec2(1100.f, 560.f), kPanel);
    Label(w, "Title", caBox.transform(), "NO TIENES SUFICIENTES MONEDAS", 64.f, Vec2(1040.f, 120.f),
          Vec2(0.5f, 1.f), Vec2(0.f, -30.f), kAccent);
    Label(w, "Body", caBox.transform(), "MIRA UN ANUNCIO PARA REINTENTAR GRATIS", 44.f, Vec2(1000.f, 140.f),
          Vec2(0.5f), Vec2(0.f, 40.f));
    engine::Button& caCont = Btn(w, "CantAffordContinueBtn", caBox.transform(), "VER ANUNCIO",
                                 Vec2(460.f, 150.f), Vec2(0.5f, 0.f), Vec2(250.f, 40.f), kGo);
    engine::Button& caClose = Btn(w, "CantAffordCloseBtn", caBox.transform(), "CERRAR", Vec2(400.f, 150.f),
                                  Vec2(0.5f, 0.f), Vec2(-250.f, 40.f), kStop);

    // [SECTION] pause and confirmations (drawn over everything else)
    GameObject& pausePanel = Panel(w, "PausePanel", root, kOverlay, false);
    Label(w, "Title", pausePanel.transform(), "PAUSA", 160.f, Vec2(900.f, 220.f), Vec2(0.5f),
          Vec2(0.f, 240.f), kAccent);
    engine::Button& resume = Btn(w, "ResumeBtn", pausePanel.transform(), "CONTINUAR", Vec2(620.f, 160.f),
                                 Vec2(0.5f), Vec2(0.f, 20.f), kGo);
    engine::Button& abandon = Btn(w, "AbandonBtn", pausePanel.transform(), "ABANDONAR", Vec2(620.f, 160.f),
                                  Vec2(0.5f), Vec2(0.f, -190.f), kStop);

    // The dialog's template stays off the canvas, so a path to a shown dialog finds the shown one.
    GameObject& templates = w.CreateGameObject("InterfaceTemplates");
    GameObject& dialog = Panel(w, "ConfirmationUI", templates.transform(), kOverlay, true);
    auto& dBox = engine::CreateUiImage(w, "Panel", dialog.transform(), Vec2(1200.f, 620.f), kPanel);
    Label(w, "Title", dBox.transform(), "", 96.f, Vec2(1100.f, 130.f), Vec2(0.5f, 1.f), Vec2(0.f, -30.f),
          kAccent);
    // Created as a plain object, so it needs a RectTransform before Place can work on it. Place
    // returns that rect, which is then given the size the text inside uses.
    GameObject& body = w.CreateGameObject("Body", &dBox.transform());
    Place(body.AddComponent<RectTransform>(), Vec2(0.5f), Vec2(0.f, 40.f)).SetSizeDelta(Vec2(1100.f, 220.f));
    Label(w, "Text", body.transform(), "", 48.f, Vec2(1100.f, 220.f));
    // The references are dropped, since clicks belong to the shown copy and not to the template.
    // The names "ContinueBtn" and "CancelBtn" are therefore what a dialog's users depend on.
    Btn(w, "ContinueBtn", dBox.transform(), "SÍ", Vec2(400.f, 150.f), Vec2(0.5f, 0.f), Vec2(240.f, 40.f),
        kGo);
    Btn(w, "CancelBtn", dBox.transform(), "NO", Vec2(400.f, 150.f), Vec2(0.5f, 0.f), Vec2(-240.f, 40.f),
        kStop);
    // The dialog is switched off itself as well as through its parent, so activating the holder
    // alone does not show it.
    dialog.SetActive(false);
    templates.SetActive(false);

    // [SECTION] wiring
    if (gm) {
        gm->offensiveControls = &offensive;
        gm->defensiveControls = &defensive;
        // Assigning replaces whatever the list held, so the goal panel's label becomes the sole
        // target for this score.
        gm->playerScoreTxts = {goalPlayer.gameObject().GetComponent<TextLabel>()};
        gm->rivalScoreTxts = {goalRival.gameObject().GetComponent<TextLabel>()};
        // Three places show the combined score: the scoreboard, the preview and the post-match
        // panel. A new one has to join this list to stay in step with them.
        gm->globalScoreTxts = {globalScore.gameObject().GetComponent<TextLabel>(),
                               previewScore.gameObject().GetComponent<TextLabel>(),
                               finalScore.gameObject().GetComponent<TextLabel>()};
        gm->flags = &flags;
        // The listeners capture a Ref instead of the raw pointer, so a click that comes after the
        // controller is gone does nothing.
        engine::Ref<GameManager> g = gm;
        restart.onClick.AddListener([g] {
            if (g) g->RestartWithCoins();
        });
        pmCont.onClick.AddListener([g] {
            if (g) g->GoBackToMain(true);
        });
        abandon.onClick.AddListener([g] {
            // The time scale is global and outlasts the scene, so it is put back to normal before
            // leaving. Otherwise a scale set for the pause would carry over into the next scene.
            // It is reset even when the controller no longer exists.
            engine::Time::SetTimeScale(1.f);
            if (g) g->AbandonMatch();
        });
    }
    ui.postMatchUI = &post;
    ui.postMatchRestartBtn = &restart.gameObject();
    // InGameUIManager gets the button's object rather than the Button, as with the other two
    // buttons handed to it here.
    ui.postMatchContinueBtn = &cont.gameObject();
    ui.cantAffordUI = &cantAfford;
    ui.cantAffordContinueBtn = &caCont.gameObject();
    ui.matchUI = &matchUI;
    ui.previewPanel = &preview;
    ui.postMenuPanel = &postMenuPanel;
    ui.goldenGoalText = &golden;
    ui.goldenBadge = &badge.gameObject();
    ui.goalPanel = &goalPanel;
    // Depends on the joystick factory creating a child called "Handle"; a change of that name has
    // to be made here as well.
    ui.handle = engine::AsRect(*stick.transform().Find("Handle"));
    ui.confirmations = &confirmations;
    engine::Ref<InGameUIManager> uiRef = &ui;
    // The close button and the back action further down call the same method, so the panel is left
    // in the same state whichever way it is dismissed.
    caClose.onClick.AddListener([uiRef] {
        if (uiRef) uiRef->CloseCantAfford();
    });
    cantAfford.AddComponent<engine::BackHandler>().onBack.AddListener([uiRef] {
        if (uiRef) uiRef->CloseCantAfford();
    });

    // The timer drives two texts: the running clock in the match panel and the match length in the
    // preview.
    timer.timerText = &clock;
    timer.previewTimer = &previewTimer;
    postMenu.finalScore = &pmScore;
    postMenu.resultText = &pmResult;
    pause.pauseMenu = &pausePanel;
    engine::Ref<PauseMenu> pauseRef = &pause;
    // Pausing and resuming go through PauseMenu rather than switching the panel from here, so the
    // buttons take the same way as the keyboard controls, which hold the same PauseMenu.
    pauseBtn.onClick.AddListener([pauseRef] {
        if (pauseRef) pauseRef->PauseGame();
    });
    resume.onClick.AddListener([pauseRef] {
        if (pauseRef) pauseRef->ResumeGame();
    });
    // Needs both pointers: the template lies outside the canvas, so a dialog made from it has to
    // be told which root to appear under.
    confirmations.confirmationUITemplate = &dialog;
    confirmations.canvas = &root;

    // Without a player the controls are still drawn but do nothing, and the strength bar is not
    // built.
    if (player) {
        player->joystick = &stickInput;
        player->forceFill = &BuildStrengthBar(w);
        engine::Ref<PlayerController> p = player;
        // The action button reports press and release separately, so the player controller can
        // tell how long it is held. The forward push needs no more than a click.
        action.onPress.AddListener([p] {
            if (p) p->OnActionButtonDown();
        });
        action.onRelease.AddListener([p] {
            if (p) p->OnActionButtonUp();
        });
        forward.onClick.AddListener([p] {
            if (p) p->ForwardBallBtn();
        });
    }

    // Set before the cameras are prepared, so the camera setup can already reach the interface
    // through cams.
    cams.inGameUIManager = &ui;
    // Comes last and takes the ball both as object and as component; either is null when the scene
    // lacks it.
    SetUpMatchCameras(w, cams, ballObj, ball);
}

}  // namespace game
