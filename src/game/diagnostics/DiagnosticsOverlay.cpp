/*
 * Shows a live panel over the game with averaged frame figures, a frame graph, the diagnostic
 * switches, speed, restart and scene-jump buttons, plus a label that follows the rival and tells
 * what it is doing. OnLateUpdate drives everything: it reads F3, builds the canvas on the first
 * shown frame, then handles keys, keeps the switches applied, samples the frame and places the
 * rival's label. Keys and buttons change the same sceneSwitches state, and RefreshButtons then
 * copies that state to the colours and the speed label. Scene loads reach levelRestarter, whose
 * hand-over the restart line describes. Showing and hiding goes through wantsShown, the wish,
 * while isCanvasOn records what has been carried out.
 */
#include "game/diagnostics/DiagnosticsOverlay.h"

#include <cstdio>

#include "engine/core/FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Layers.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/DebugLines.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/diagnostics/DiagnosticsNames.h"
#include "game/diagnostics/FrameGraph.h"
#include "game/diagnostics/PhysicsOutlines.h"
#include "game/match/AIController.h"
#include "game/match/GameManager.h"

#ifndef MM_DIAGNOSTICS_ON
// A build that does not define the macro counts as off; IsDiagnosticsOnByBuild takes nonzero
// values as on.
#define MM_DIAGNOSTICS_ON 0
#endif

namespace game {

namespace diagNames = diagnostics;
using engine::Color;
using engine::Key;
using engine::Vec2;

namespace {

// [SECTION] look and layout (canvas units of the 1920×1080 reference)
constexpr int kSortingOrder = 32000;  // over every screen of the game
constexpr float kPanelWidth = 800.f;
constexpr float kPad = 10.f;
// Two columns and three pads fill the panel: 10 + 385 + 10 + 385 + 10 = 800.
constexpr float kColumn = (kPanelWidth - 3.f * kPad) / 2.f;
constexpr float kRow = 48.f, kButtonHeight = 42.f;
// Four of these fit a row: they start at x = 160 and take 4 × 148 + 3 × 6 = 610, ending at 770 of
// the panel's 800.
constexpr float kSceneButtonWidth = 148.f;
constexpr Color kPanelColor = Color::Rgba8(8, 14, 28, 205);
constexpr Color kOff = Color::Rgba8(45, 70, 130, 235);
constexpr Color kOn = Color::Rgba8(235, 165, 35, 245);
constexpr Color kAccent = Color::Rgba8(255, 205, 60);
constexpr double kFiguresPeriod = 0.25;  // real seconds between refreshes of the figures
// Real seconds between rewrites of the rival's text; its position is updated each shown frame.
constexpr double kRivalPeriod = 0.1;

// One switch as the panel offers it. The digit in label is written by hand, so it has to change
// together with key.
struct SwitchDef {
    DiagSwitch which;
    std::string_view name;
    const char* label;
    Key key;
};
// The order here is the order on the panel, filled left to right in two columns. Keys 9 and 0 are
// taken by the speed controls in HandleKeys.
constexpr SwitchDef kSwitches[] = {
    {DiagSwitch::hideCrowd, diagNames::kHideCrowd, "[1] Ocultar público", Key::Num1},
    {DiagSwitch::hideStands, diagNames::kHideStands, "[2] Ocultar gradas", Key::Num2},
    {DiagSwitch::hideBoards, diagNames::kHideBoards, "[3] Ocultar vallas", Key::Num3},
    {DiagSwitch::hideShadows, diagNames::kHideShadows, "[4] Ocultar sombras", Key::Num4},
    {DiagSwitch::hidePitchLines, diagNames::kHidePitchLines, "[5] Ocultar líneas", Key::Num5},
    {DiagSwitch::stopRival, diagNames::kStopRival, "[6] Parar al rival", Key::Num6},
    {DiagSwitch::physicsOutlines, diagNames::kPhysicsOutlines, "[7] Formas físicas", Key::Num7},
    {DiagSwitch::rivalInfo, diagNames::kRivalInfo, "[8] Mente del rival", Key::Num8},
};

// Places r by its top-left corner, with x to the right and y downwards from the parent's top-left.
// Canvas y grows upwards, hence the minus: y = 44 becomes an anchored position of -44.
engine::RectTransform& PlaceTopLeft(engine::RectTransform& r, float x, float y, Vec2 size) {
    r.SetAnchors(Vec2(0.f, 1.f), Vec2(0.f, 1.f));
    r.SetPivot(Vec2(0.f, 1.f));
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(Vec2(x, -y));
    return r;
}

// Creates an empty text that the caller fills through the returned reference. Long lines run past
// the box instead of wrapping, and the text takes no raycasts, so it does not block what lies
// under it.
engine::Text& AddText(engine::World& w, std::string_view name, engine::Transform& parent, float x, float y,
                      Vec2 size, float fontSize, Color color = Color::White()) {
    engine::Text& t = engine::CreateUiText(w, std::string(name), parent, "", fontSize, size);
    t.alignment = engine::TextAnchor::UpperLeft;
    t.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    t.color = color;
    t.raycastTarget = false;
    PlaceTopLeft(*engine::AsRect(t.transform()), x, y, size);
    return t;
}

// i must be 0 to 3, there is no range check. The order has to match the wanted, timers and delays
// arrays in PlaceRivalInfo, or a behaviour would be shown with another's times.
const char* Behaviour(int i) {
    static constexpr const char* kNames[] = {"perseguir el balón", "ir a la portería", "volver a defender",
                                             "proteger la portería"};
    return kNames[i];
}

}  // namespace

bool IsDiagnosticsOnByBuild() { return MM_DIAGNOSTICS_ON != 0; }

// [SECTION] installation

DiagnosticsOverlay& DiagnosticsOverlay::Install(engine::World& world, const DiagnosticsOptions& options) {
    // One overlay per world: a second call returns the first one and ignores its options.
    if (DiagnosticsOverlay* existing = Find(world)) return *existing;
    (void)engine::RenderScene::For(world);
    return world.AddSubsystem<DiagnosticsOverlay>(world, options);
}

DiagnosticsOverlay* DiagnosticsOverlay::Find(const engine::World& world) {
    return world.GetSubsystem<DiagnosticsOverlay>();
}

DiagnosticsOverlay::DiagnosticsOverlay(engine::World& w, const DiagnosticsOptions& options)
    : world(w), sceneSwitches(w), wantsShown(options.isShown) {}

DiagnosticsOverlay::~DiagnosticsOverlay() = default;

// [SECTION] the frame

void DiagnosticsOverlay::OnLateUpdate() {
    if (!keys) {
        // Looked up once: a search of the subsystems every frame would be most of a hidden frame's cost.
        if (auto* system = world.GetSubsystem<engine::InputSystem>()) keys = &system->input();
    }
    const engine::Input& input = keys ? *keys : engine::InputSystem::Of(world);
    // Read before the hidden return below, so that F3 can bring the panel back. The new wish is
    // carried out in this same call.
    if (input.GetKeyDown(Key::F3)) SetShown(!wantsShown);
    if (!wantsShown) {
        if (isCanvasOn) Show(false);
        // Hiding the panel does not undo the switches: those that need work every frame are still
        // kept applied while it is hidden.
        if (sceneSwitches.NeedsFrames()) sceneSwitches.KeepApplied();
        return;
    }
    // Building waits for the first shown frame, so a run that never shows the panel never creates
    // its objects.
    if (!root) {
        Build();
        Show(true);
    } else if (!isCanvasOn) {
        Show(true);
    }
    // Keys come before KeepApplied, so it already works with the switches pressed this frame.
    HandleKeys(input);
    sceneSwitches.KeepApplied();
    Sample();
    if (sceneSwitches.IsOn(DiagSwitch::physicsOutlines) && debugLines) AddPhysicsOutlines(world, *debugLines);
    PlaceRivalInfo();
}

// Only records the wish; the next OnLateUpdate builds, shows or hides the canvas. It can therefore
// be called before the canvas exists.
void DiagnosticsOverlay::SetShown(bool shown) { wantsShown = shown; }

void DiagnosticsOverlay::Show(bool shown) {
    isCanvasOn = shown;
    if (!root) return;
    root->SetActive(shown);
    if (shown) {
        // A negative start makes the next Sample open a fresh window, so frames from before the
        // panel was hidden do not enter the averages.
        windowStart = -1.0;
        figures.clear();  // the figures of this scene at once, not those of when it was last shown
        RefreshButtons();
        RefreshRestartInfo();
    }
}

void DiagnosticsOverlay::OnSceneLoaded(const std::string& name) {
    // The restarter hears of the load first, because RefreshRestartInfo below reads its current
    // hand-over.
    levelRestarter.OnSceneLoaded(world, name);
    sceneSwitches.OnSceneLoaded();
    if (root) RefreshRestartInfo();
}

void DiagnosticsOverlay::HandleKeys(const engine::Input& input) {
    bool changed = false;
    // No early exit: two switch keys pressed in the same frame both count, and the buttons are
    // recoloured once at the end.
    for (const SwitchDef& s : kSwitches)
        if (input.GetKeyDown(s.key)) {
            sceneSwitches.Toggle(s.which);
            changed = true;
        }
    if (input.GetKeyDown(Key::Num9)) sceneSwitches.Slower(), changed = true;
    if (input.GetKeyDown(Key::Num0)) sceneSwitches.Faster(), changed = true;
    if (changed) RefreshButtons();
}

// Adds the last frame's figures to the running window and, when the window is due, turns it into
// text. The graph gets each sampled frame, while the text shows means that stay readable.
void DiagnosticsOverlay::Sample() {
    const engine::FrameStats& f = engine::FrameStats::Last();
    if (graph) graph->Push(static_cast<float>(f.frameMs));
    const double now = engine::Time::unscaledTime();
    if (windowStart < 0.0) {
        window = {};
        windowStart = now;
    }
    Window& w = window;
    ++w.frames;
    w.frameMs += f.frameMs;
    w.worstMs = std::max(w.worstMs, f.frameMs);
    w.updateMs += f.updateMs;
    w.physicsMs += f.physicsMs;
    w.animationMs += f.animationMs;
    w.interfaceMs += f.interfaceMs;
    w.drawListMs += f.drawListMs;
    w.renderMs += f.renderMs;
    w.presentMs += f.presentMs;
    w.drawCalls += f.drawCalls;
    w.triangles += f.triangles;
    // A negative count means that allocations were not counted. One such frame marks the whole
    // window, since a mean over part of its frames would mislead.
    if (f.allocations < 0)
        w.isCountingAllocations = false;
    else
        w.allocations += f.allocations;
    // The small tolerance keeps rounding in the subtraction from pushing a full window to the next
    // frame. Empty figures force a refresh at once: shown at t = 10.00, the text appears after one
    // frame, then again at the first frame from 10.25.
    if (now - windowStart + 1e-9 >= kFiguresPeriod || figures.empty()) {
        RefreshFigures();
        windowStart = now;
        window = {};
    }
}

void DiagnosticsOverlay::RefreshFigures() {
    const Window& w = window;
    // At least 1, so an empty window divides by one rather than zero.
    const double n = w.frames > 0 ? w.frames : 1;
    const double frameMs = w.frameMs / n;
    // Taken from the mean frame time, not as a mean of rates: frames of 10 and 30 ms average 20
    // ms, so 50 fps, where averaging 100 and 33 would give about 67. A mean near zero shows 0.
    const double fps = frameMs > 1e-6 ? 1000.0 / frameMs : 0.0;
    // Formatted apart so that a number or the words for "not counted" can fill the same %s below.
    char allocations[32];
    if (w.isCountingAllocations)
        std::snprintf(allocations, sizeof allocations, "%.1f", static_cast<double>(w.allocations) / n);
    else
        std::snprintf(allocations, sizeof allocations, "sin contar");
    // snprintf cuts the text at the buffer's size, so a very long scene name shortens the last
    // line instead of overrunning.
    char buf[768];
    std::snprintf(buf, sizeof buf,
                  "%.0f fps  ·  %.2f ms por fotograma (peor %.1f)\n"
                  "CPU ms: juego %.2f · física %.2f · animación %.2f · interfaz %.2f\n"
                  "        lista de dibujo %.2f · dibujo %.2f · espera GPU %.2f\n"
                  "Llamadas de dibujo %.0f · triángulos %.0f · reservas %s por fotograma\n"
                  "Memoria %.1f MB · escena %s · %zu objetos · velocidad ×%.2f",
                  fps, frameMs, w.worstMs, w.updateMs / n, w.physicsMs / n, w.animationMs / n,
                  w.interfaceMs / n, w.drawListMs / n, w.renderMs / n, w.presentMs / n,
                  static_cast<double>(w.drawCalls) / n, static_cast<double>(w.triangles) / n, allocations,
                  static_cast<double>(engine::ResidentMemoryBytes()) / (1024.0 * 1024.0),
                  world.ActiveSceneName().c_str(), world.ObjectCount(),
                  static_cast<double>(sceneSwitches.speed()));
    figures = buf;
    if (figuresLabel) figuresLabel->text = figures;
}

// [SECTION] the canvas

engine::Button& DiagnosticsOverlay::AddButton(const std::string& name, const std::string& label, float x,
                                              float y, float w, float h) {
    // Needs panel, so Build sets that before adding its first button.
    engine::Button& b = engine::CreateUiButton(world, name, panel->transform(), label, Vec2(w, h));
    PlaceTopLeft(*engine::AsRect(b.transform()), x, y, Vec2(w, h));
    // Buttons start in the "off" colour. RefreshButtons recolours only those in switchButtons, so
    // speed, restart and scene buttons keep it.
    if (auto* image = b.gameObject().GetComponent<engine::Image>()) {
        image->color = kOff;
        image->cornerRadius = 8.f;
    }
    if (engine::Transform* t = b.transform().Find("Text"))
        if (auto* text = t->gameObject().GetComponent<engine::Text>()) {
            text->color = Color::White();
            text->fontSize = 22.f;
        }
    return b;
}

// Lays the panel out from top to bottom, with y as the running distance from its top edge. Each
// block adds its own height, so a block inserted in between moves the ones after it.
void DiagnosticsOverlay::Build() {
    engine::Canvas& canvas = engine::CreateUiCanvas(world, std::string(diagNames::kOverlayRoot));
    canvas.sortingOrder = kSortingOrder;
    engine::GameObject& rootObj = canvas.gameObject();
    rootObj.layer = engine::Layers::kUI;
    // The canvas outlives scene loads, which the restart and scene buttons cause themselves; the
    // labels and listeners made here carry on in the next scene.
    rootObj.DontDestroyOnLoad();
    root = &rootObj;

    // The height of 100 is provisional; the real one is known only after the last row and is set
    // further down.
    engine::Image& back = engine::CreateUiImage(world, std::string(diagNames::kPanel), rootObj.transform(),
                                                Vec2(kPanelWidth, 100.f), kPanelColor);
    back.cornerRadius = 10.f;
    panel = &back.gameObject();
    engine::Transform& p = panel->transform();

    float y = kPad;
    AddText(world, "DiagTitle", p, kPad, y, Vec2(kPanelWidth - 2 * kPad, 30.f), 24.f, kAccent).text =
        "DIAGNÓSTICO  ·  F3 lo oculta";
    y += 34.f;
    figuresLabel =
        &AddText(world, diagNames::kStatsText, p, kPad, y, Vec2(kPanelWidth - 2 * kPad, 130.f), 22.f);
    y += 134.f;
    engine::RectTransform& graphRect = engine::CreateUiElement(world, std::string(diagNames::kFrameGraph), p,
                                                               Vec2(kPanelWidth - 2 * kPad, 70.f));
    PlaceTopLeft(graphRect, kPad, y, Vec2(kPanelWidth - 2 * kPad, 70.f));
    FrameGraph& g = graphRect.gameObject().AddComponent<FrameGraph>();
    g.color = Color::Rgba8(0, 0, 0, 120);
    g.raycastTarget = false;
    graph = &g;
    y += 70.f + kPad;

    switchButtons.clear();
    for (std::size_t i = 0; i < std::size(kSwitches); ++i) {
        const SwitchDef& s = kSwitches[i];
        // Even indexes go left, odd ones right, and i / 2 is the row: index 5 lands at x = 10 +
        // 395 = 405, two rows (96) down.
        const float x = kPad + static_cast<float>(i % 2) * (kColumn + kPad);
        engine::Button& b = AddButton(std::string(s.name), s.label, x, y + static_cast<float>(i / 2) * kRow,
                                      kColumn, kButtonHeight);
        const DiagSwitch which = s.which;
        // The same two steps as the key in HandleKeys, so button and key stay interchangeable.
        b.onClick.AddListener([this, which] {
            sceneSwitches.Toggle(which);
            RefreshButtons();
        });
        switchButtons.push_back({which, b.gameObject().GetComponent<engine::Image>()});
    }
    // Rounds up to whole rows: 8 switches take 4 rows (192), and a ninth would take 5.
    y += static_cast<float>((std::size(kSwitches) + 1) / 2) * kRow;

    AddButton(std::string(diagNames::kSlower), "[9] Más lento", kPad, y, 200.f, kButtonHeight)
        .onClick.AddListener([this] {
            sceneSwitches.Slower();
            RefreshButtons();
        });
    AddButton(std::string(diagNames::kNormalSpeed), "×1", kPad + 210.f, y, 90.f, kButtonHeight)
        .onClick.AddListener([this] {
            sceneSwitches.NormalSpeed();
            RefreshButtons();
        });
    AddButton(std::string(diagNames::kFaster), "[0] Más rápido", kPad + 310.f, y, 200.f, kButtonHeight)
        .onClick.AddListener([this] {
            sceneSwitches.Faster();
            RefreshButtons();
        });
    speedLabel = &AddText(world, "DiagSpeed", p, kPad + 525.f, y + 8.f, Vec2(250.f, 30.f), 22.f, kAccent);
    y += kRow;

    AddButton(std::string(diagNames::kRestart), "Reiniciar escena", kPad, y, 250.f, kButtonHeight)
        .onClick.AddListener([this] { (void)levelRestarter.Restart(world); });
    restartLabel = &AddText(world, "DiagRestartInfo", p, kPad + 262.f, y + 10.f, Vec2(520.f, 30.f), 18.f);
    y += kRow;

    AddText(world, "DiagScenesTitle", p, kPad, y + 8.f, Vec2(140.f, 30.f), 20.f).text = "Ir a escena:";
    // Read once, at build time; a scene registered later gets no button.
    const std::vector<std::string> scenes = world.SceneNames();
    constexpr int kPerRow = 4;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const float x = kPad + 150.f + static_cast<float>(i % kPerRow) * (kSceneButtonWidth + 6.f);
        const float rowY = y + static_cast<float>(i / kPerRow) * kRow;
        // The listener keeps its own copy of the name, because the scenes vector ends with this
        // function.
        AddButton(std::string(diagNames::kScenePrefix) + scenes[i], scenes[i], x, rowY, kSceneButtonWidth,
                  kButtonHeight)
            .onClick.AddListener([this, scene = scenes[i]] { (void)levelRestarter.JumpTo(world, scene); });
    }
    // Rounds up to whole rows of four: 9 scenes give (9 + 3) / 4 = 3 rows.
    y += static_cast<float>((scenes.size() + kPerRow - 1) / kPerRow) * kRow + kPad;
    // The children are anchored to the panel's top-left corner, so setting the final size now
    // leaves them where they were placed.
    PlaceTopLeft(*engine::AsRect(p), 12.f, 12.f, Vec2(kPanelWidth, y));

    // A child of the root, not of the panel, since it moves across the screen with the rival. It
    // stays inactive until PlaceRivalInfo has someone to follow.
    engine::Text& rival = AddText(world, diagNames::kRivalLabel, rootObj.transform(), 0.f, 0.f,
                                  Vec2(460.f, 170.f), 26.f, Color::White());
    rival.outlineColor = Color::Rgba8(0, 0, 0, 220);
    rival.outlineWidth = 3.f;
    rival.gameObject().SetActive(false);
    rivalLabel = &rival;

    debugLines = std::make_unique<engine::DebugLines>(world);
    debugLines->thickness = 3.f;
    engine::Log::Info("diagnostics: overlay built (F3 hides it)");
}

// Copies the switches' state to the panel. Nothing here watches that state, so code that changes a
// switch or the speed has to call this afterwards.
void DiagnosticsOverlay::RefreshButtons() {
    for (SwitchButton& b : switchButtons)
        if (b.image) b.image->color = sceneSwitches.IsOn(b.which) ? kOn : kOff;
    if (speedLabel) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "velocidad ×%.2f", static_cast<double>(sceneSwitches.speed()));
        speedLabel->text = buf;
    }
}

void DiagnosticsOverlay::RefreshRestartInfo() {
    if (!restartLabel) return;
    const SceneHandOver* h = levelRestarter.current();
    // Without a hand-over only the scene's name is shown.
    restartLabel->text = "«" + world.ActiveSceneName() + "»" + (h ? " con " + h->Describe() : "");
}

// [SECTION] the rival's thoughts

std::string DiagnosticsOverlay::rivalText() const {
    // A hidden label keeps its last text, so it is reported as empty rather than passing on old
    // thoughts.
    if (!rivalLabel || !rivalLabel->gameObject().activeSelf()) return {};
    return rivalLabel->text;
}

void DiagnosticsOverlay::PlaceRivalInfo() {
    engine::Text* label = rivalLabel.get();
    if (!label) return;
    GameManager* gm = sceneSwitches.match();
    AIController* ai = gm ? gm->RivalController() : nullptr;
    engine::Camera* camera = engine::RenderScene::For(world).MainCamera();
    auto* ui = world.GetSubsystem<engine::UiSystem>();
    auto* canvas = root->GetComponent<engine::Canvas>();
    // The label hides when the switch is off or when there is no match, rival or camera to place
    // it by, such as in a menu.
    if (!sceneSwitches.IsOn(DiagSwitch::rivalInfo) || !ai || !camera || !ui || !canvas) {
        if (label->gameObject().activeSelf()) label->gameObject().SetActive(false);
        return;
    }
    // Aims 2 units above the rival's position, so that the text sits by its head rather than its
    // feet.
    const engine::Vec3 screen =
        camera->WorldToScreenPoint(ai->transform().position() + engine::Vec3(0.f, 2.f, 0.f));
    // Not in front of the camera: x and y would still be numbers, but would put the label at a
    // meaningless spot.
    if (screen.z <= 0.f) {
        label->gameObject().SetActive(false);
        return;
    }
    if (!label->gameObject().activeSelf()) label->gameObject().SetActive(true);
    // Beside the rival: the text's top-left corner right of its head. Screen pixels have y down.
    const float scale = canvas->scaleFactor() > 0.f ? canvas->scaleFactor() : 1.f;
    engine::RectTransform& r = *engine::AsRect(label->transform());
    r.SetAnchors(Vec2(0.f, 0.f), Vec2(0.f, 0.f));
    r.SetPivot(Vec2(0.f, 1.f));
    // Flips y to count from the bottom, then turns pixels into canvas units. On a 3840×2160 screen
    // with scale 2, the point (1000, 400) gives (1030, 1760) / 2 = (515, 880).
    r.SetAnchoredPosition(Vec2(screen.x + 30.f, ui->screenSize().y - screen.y) / scale);

    const double now = engine::Time::unscaledTime();
    // Returns only after the label has been moved, so it follows smoothly while the text, which
    // costs formatting, changes ten times a second. An empty label is filled at once.
    if (now < rivalRefreshAt && !label->text.empty()) return;
    rivalRefreshAt = now + kRivalPeriod;
    // These three arrays run in parallel, in the order of Behaviour's names.
    const bool wanted[] = {ai->followBall, ai->goToGoal, ai->defendGoal, ai->protectGoal};
    const float timers[] = {ai->followBallTimer, ai->goToGoalTimer, ai->defendGoalTimer,
                            ai->protectGoalTimer};
    const float delays[] = {ai->aFollowDelay, ai->aGoToGoalDelay, ai->aDefendGoalDelay,
                            ai->aProtectGoalDelay};
    std::string text = ai->IsPaused() ? "RIVAL (PARADO)\n" : "RIVAL\n";
    text += ai->DefensiveMode() ? "modo defensa" : "modo ataque";
    text += " · balón: " + ai->ballHolder + "\n";
    bool any = false;
    // Several behaviours can be wanted at once, each on its own line as timer / delay, for example
    // 0.40 / 1.00 s.
    for (int i = 0; i < 4; ++i) {
        if (!wanted[i]) continue;
        char line[96];
        std::snprintf(line, sizeof line, "%s %.2f / %.2f s\n", Behaviour(i), static_cast<double>(timers[i]),
                      static_cast<double>(delays[i]));
        text += line;
        any = true;
    }
    if (!any) text += "sin conducta\n";
    if (ai->isFlinched) text += "derribado\n";
    if (ai->GetIsSliding()) text += "en plancha\n";
    if (ai->isShooting) text += "tirando\n";
    label->text = std::move(text);
}

}  // namespace game
