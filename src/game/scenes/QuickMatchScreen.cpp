/*
 * Builds the quick-match set-up screen from code and lets its preview figures draw only while it
 * shows. Small factories make styled texts, panels and buttons; the builder makes the booth first,
 * because the cards need its two pictures, then lays out the face and hands the finished pieces to
 * the customizer. From then on the component only passes three button clicks to the customizer and
 * switches the booth with its own enabling and disabling. Building runs in one awake batch, so
 * pointers set after a component is added are in place before its Awake reads them.
 */
#include "game/scenes/QuickMatchScreen.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Layers.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/UiEffects.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/collection/AutoDress.h"
#include "game/collection/DressableCharacter.h"
#include "game/collection/QuickMatchCustomizer.h"
#include "game/content/Footballer.h"
#include "game/content/LookPalette.h"
#include "game/content/UiSkin.h"
#include "game/match/RivalCatalogue.h"
#include "game/menus/LinkedScreen.h"
#include "game/names/MainNames.h"

namespace game {

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::World;

// A named namespace inside the anonymous one: the unity build joins this file with others that have
// helpers of the same names.
namespace {
namespace qmscreen {

Color Col(const engine::Vec4& c, float alpha = 1.f) { return {c.r, c.g, c.b, c.a * alpha}; }

const Color kInk = Col(palette::ink);
const Color kPanel = Col(palette::uiPanel);
const Color kPanelLight = Col(palette::uiPanelLight);
const Color kAccent = Col(palette::uiAccent);
const Color kGo = Col(palette::uiGo);
const Color kStop = Col(palette::uiStop);
const Color kBlue = Col(palette::blue);
const Color kWhite = Col(UiColors().onPanel);

constexpr const char* kPlayerTemplate = "QuickMatchPreviewPlayer";
constexpr Vec2 kViewSize{480.f, 540.f};  // the figures' pictures, canvas units
// Same proportions as kViewSize, at one pixel per canvas unit; changing one pair without the other
// stretches the figures.
constexpr int kViewPixelsW = 480, kViewPixelsH = 540;
constexpr float kBoothDepth = -300.f;  // far below the menu room, out of the menu camera's sight

// The shadow falls one and a half outline widths below the letters, so it shows past the outline:
// an outline of 4 gives -6. With an outline of 0 it lies right behind them.
void StyleText(Text& text, Color colour, float outline) {
    text.color = colour;
    text.outlineColor = kInk;
    text.outlineWidth = outline;
    text.shadowColor = kInk.WithAlpha(0.55f);
    text.shadowOffset = {0.f, -outline * 1.5f};
}

Text& MakeText(World& w, const char* name, Transform& parent, std::string text, float size, Vec2 box, Vec2 at,
               Color colour = kWhite, float outline = 3.f) {
    Text& t = engine::CreateUiText(w, name, parent, std::move(text), size, box);
    engine::AsRect(t.transform())->SetAnchoredPosition(at);
    StyleText(t, colour, outline);
    t.raycastTarget = false;
    return t;
}

// The edge is an Outline added only for a positive edgeWidth, so with 0 the edge colour passed is
// not used. A radius of half the height gives round ends, as on the 74 high pills with 37.
Image& Panel(World& w, const char* name, Transform& parent, Vec2 size, Vec2 at, Color colour, float radius,
             Color edge = kInk, float edgeWidth = 5.f) {
    Image& i = engine::CreateUiImage(w, name, parent, size, colour);
    engine::AsRect(i.transform())->SetAnchoredPosition(at);
    i.type = engine::ImageType::Sliced;
    i.cornerRadius = radius;
    if (edgeWidth > 0.f) {
        auto& outline = i.gameObject().AddComponent<engine::Outline>();
        outline.effectColor = edge;
        outline.effectDistance = {edgeWidth, -edgeWidth};
    }
    return i;
}

// The button must have a child "Text" that carries a Text component, since both lookups are used
// without a check.
Text& Label(Button& button) { return *button.transform().Find("Text")->gameObject().GetComponent<Text>(); }

Button& TextButton(World& w, const char* name, Transform& parent, const char* label, Vec2 size, Vec2 at,
                   Color face, float fontSize, Color ink = kWhite) {
    Button& b = engine::CreateUiButton(w, name, parent, label, size);
    engine::AsRect(b.transform())->SetAnchoredPosition(at);
    Image& image = *b.gameObject().GetComponent<Image>();
    image.color = face;
    image.type = engine::ImageType::Sliced;
    image.cornerRadius = size.y * 0.3f;
    auto& edge = b.gameObject().AddComponent<engine::Outline>();
    edge.effectColor = kInk;
    edge.effectDistance = {5.f, -5.f};
    // Light ink is told by its red part: above 0.5 the letters get a dark outline of 4, otherwise
    // none, as it would only thicken dark letters.
    StyleText(Label(b), ink, ink.r > 0.5f ? 4.f : 0.f);
    Label(b).fontSize = fontSize;
    return b;
}

/// Keeps a button at its height above the screen's bottom edge, whatever the aspect.
void PinToBottom(Button& button) {
    RectTransform& rect = *engine::AsRect(button.transform());
    // The position is read before the anchors move and written back unchanged, so the same numbers
    // now count from the middle of the bottom edge: "JUGAR", placed at {0, 120}, ends up 120 above
    // that edge instead of above the centre.
    const Vec2 at = rect.anchoredPosition();
    rect.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    rect.SetAnchoredPosition(at);
}

/// A soft light on the card's floor where a figure stands.
void Spot(World& w, Transform& card, Vec2 at) {
    Image& spot = engine::CreateUiImage(w, "Spot", card, {300.f, 54.f}, Col(palette::uiPanelLight, 0.85f));
    engine::AsRect(spot.transform())->SetAnchoredPosition(at);
    spot.type = engine::ImageType::Sliced;
    spot.cornerRadius = 27.f;
    spot.raycastTarget = false;
}

/// A round button with the play triangle pointing right, or mirrored to the left.
Button& ArrowButton(World& w, const char* name, Transform& parent, float diameter, Vec2 at, bool isLeft) {
    Button& b = engine::CreateUiButton(w, name, parent, "", {diameter, diameter});
    engine::AsRect(b.transform())->SetAnchoredPosition(at);
    Image& face = *b.gameObject().GetComponent<Image>();
    face.color = kAccent;
    face.type = engine::ImageType::Sliced;
    face.cornerRadius = diameter / 2.f;
    auto& edge = b.gameObject().AddComponent<engine::Outline>();
    edge.effectColor = kInk;
    edge.effectDistance = {4.f, -4.f};
    Image& icon = engine::CreateUiImage(w, "Icon", b.transform(), {diameter * 0.56f, diameter * 0.56f});
    icon.sprite = engine::UiTextures::SpriteFor(UiIconTexture(UiIcon::play), "icon-play");
    if (isLeft) icon.sprite.uvRect = {1.f, 0.f, -1.f, 1.f};
    icon.color = kInk;
    icon.raycastTarget = false;
    // The triangle moves 4% of the diameter towards its tip, because its mass sits at the flat
    // side: 4.8 units on a button of 120.
    engine::AsRect(icon.transform())
        ->SetAnchoredPosition({isLeft ? -diameter * 0.04f : diameter * 0.04f, 0.f});
    return b;
}

/// A camera drawing layer "UI" into a picture, looking at the figure standing at spot.
/// The figures' pictures, made once per run: the interface's texture table keeps what it is given,
/// so a picture per visit of "Main" would pile up.
std::shared_ptr<engine::RenderTexture> BoothPicture(bool isRival) {
    static const std::shared_ptr<engine::RenderTexture> pictures[2] = {
        std::make_shared<engine::RenderTexture>("PlayerView", kViewPixelsW, kViewPixelsH),
        std::make_shared<engine::RenderTexture>("RivalView", kViewPixelsW, kViewPixelsH)};
    // Both pictures are made on the first call and live on in the static array; callers share
    // them, so a screen built again draws into the same two textures.
    return pictures[isRival ? 1 : 0];
}

// Makes the camera a child of the booth, so it goes on and off with it, and returns the picture
// for a card to show. spot is in the booth's space; the camera stands 1.3 above it and 5.9 in
// front.
std::shared_ptr<engine::RenderTexture> BoothCamera(World& w, Transform& booth, const char* name,
                                                   const Vec3& spot, bool isRival) {
    auto picture = BoothPicture(isRival);
    GameObject& cam = w.CreateGameObject(name, &booth);
    // The menu light shines along +z: the figures face -z, towards the camera, to catch it.
    cam.transform().SetLocalPosition(spot + Vec3(0.f, 1.3f, -5.9f));
    cam.transform().SetLocalEulerAngles({3.f, 0.f, 0.f});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.fieldOfView = 27.f;
    camera.cullingMask = 1u << engine::Layers::kUI;
    // Alpha 0 leaves the picture clear around the figure, so the card and its floor light show
    // behind it.
    camera.backgroundColor = {0.f, 0.f, 0.f, 0.f};
    camera.depth = -2.f;
    camera.targetTexture = picture;
    return picture;
}

/// A figure the inventory dresses: as the player's look, or as the outfit it is given; every piece
/// it wears goes into the layer "UI", the only one the booth's cameras see.
AutoDress& MakeDressable(GameObject& figure, bool asCurrentPlayer) {
    figure.AddComponent<DressableCharacter>();
    auto& dress = figure.AddComponent<AutoDress>();
    dress.dressOnStart = false;  // dressed when the screen opens, not a frame later
    dress.dressAsCurrentPlayer = asCurrentPlayer;
    dress.isOnUI = true;
    return dress;
}

// Searches the world's templates by name before building, so a second build in the same world
// reuses the figure. Any other template with this name would be taken for it.
GameObject& EnsurePlayerTemplate(World& w) {
    for (GameObject* t : w.Templates())
        if (t->name == kPlayerTemplate) return *t;
    FootballerParams look;
    look.name = kPlayerTemplate;
    look.tag = "Untagged";
    look.layer = engine::Layers::kUI;
    GameObject& figure = BuildFootballerTemplate(w, Outfit{}, look);
    MakeDressable(figure, true);
    return figure;
}

Image& FigureView(World& w, const char* name, Transform& card,
                  const std::shared_ptr<engine::RenderTexture>& rt, Vec2 at) {
    Image& view = engine::CreateUiImage(w, name, card, kViewSize);
    engine::AsRect(view.transform())->SetAnchoredPosition(at);
    view.sprite = engine::UiTextures::SpriteFor(rt->texture(), name);
    view.sprite.uvRect = {0.f, 1.f, 1.f, -1.f};  // a render texture's first row is the bottom one
    view.raycastTarget = false;
    return view;
}

struct Booth {
    GameObject* root = nullptr;
    GameObject* rivalFigure = nullptr;
    Transform* playerHolder = nullptr;
    std::shared_ptr<engine::RenderTexture> playerView, rivalView;
};

Booth BuildBooth(World& w) {
    Booth b;
    GameObject& root = w.CreateGameObject("QuickMatchBooth");
    root.transform().SetPosition({0.f, kBoothDepth, 0.f});
    b.root = &root;
    // Both figures are on the same layer, so distance alone keeps each out of the other's picture:
    // they stand 40 units apart, while a 27 degree view spans only about 2.8 units at the camera's
    // distance of 5.9.
    const Vec3 playerSpot{-20.f, 0.f, 0.f}, rivalSpot{20.f, 0.f, 0.f};
    b.playerView = BoothCamera(w, root.transform(), "PlayerViewCamera", playerSpot, false);
    b.rivalView = BoothCamera(w, root.transform(), "RivalViewCamera", rivalSpot, true);
    GameObject& holder = w.CreateGameObject("PlayerHolder", &root.transform());
    holder.transform().SetLocalPosition(playerSpot);
    holder.transform().SetLocalEulerAngles({0.f, 180.f - 18.f, 0.f});  // turned a little towards the rival
    b.playerHolder = &holder.transform();
    FootballerParams look;
    look.name = "RivalPreview";
    look.tag = "Untagged";
    look.layer = engine::Layers::kUI;
    GameObject& rival = BuildFootballer(w, Outfit{}, look, &root.transform());
    rival.transform().SetLocalPosition(rivalSpot);
    rival.transform().SetLocalEulerAngles({0.f, 180.f + 18.f, 0.f});
    MakeDressable(rival, false);
    b.rivalFigure = &rival;
    // Stays off until QuickMatchScreen::OnEnable turns it on.
    root.SetActive(false);
    return b;
}

}  // namespace qmscreen
}  // namespace

// Each button may be unset. The listeners hold a Ref to this component and test it and the
// customizer at the click, as a button may outlive either. The button fields must be set before
// Awake runs: one assigned later gets no listener.
void QuickMatchScreen::Awake() {
    const engine::Ref<QuickMatchScreen> self(this);
    if (editBtn)
        editBtn->onClick.AddListener([self] {
            if (self && self->customizer) self->customizer->OpenMatchSettings();
        });
    if (cancelBtn)
        cancelBtn->onClick.AddListener([self] {
            if (self && self->customizer) self->customizer->CloseMatchSettings();
        });
    if (playBtn)
        playBtn->onClick.AddListener([self] {
            if (self && self->customizer) self->customizer->PlayMatchWithSettings();
        });
}

// The component sits on the room part, not on the face, so it is the room part's activation that
// lights the booth.
void QuickMatchScreen::OnEnable() {
    if (booth) booth->SetActive(true);
}

void QuickMatchScreen::OnDisable() {
    if (booth) booth->SetActive(false);
}

// Order matters: the booth comes before the cards that show its pictures, pieces that lie behind
// are created before those in front, and the customizer is wired once the pieces exist. Unless
// anchors are set, positions count from the parent's centre, y upwards.
QuickMatchScreenRefs BuildQuickMatchScreen(World& w, Transform& canvas3D, Transform& faces,
                                           GameObject& manager) {
    using namespace qmscreen;
    // Fields are set before the components wake, as in a scene file, also when built outside a scene load.
    w.BeginAwakeBatch();
    const Booth booth = BuildBooth(w);

    // The screen in the room holds no pictures of its own: everything shows on its face, a screen
    // canvas that takes pointers, keys and the gamepad.
    RectTransform& room = engine::CreateUiElement(w, std::string(names::main::quickMatchUI), canvas3D);
    room.Stretch();
    RectTransform& screen = engine::CreateUiElement(w, std::string(names::main::quickMatchHud), faces);
    screen.Stretch();
    Image& backdrop = engine::CreateUiImage(w, "Backdrop", screen, {0.f, 0.f}, kInk.WithAlpha(0.45f));
    engine::AsRect(backdrop.transform())->Stretch();

    // Header, pinned to the top-left corner.
    RectTransform& header = engine::CreateUiElement(w, "Header", screen, {900.f, 150.f});
    // Anchors and pivot at the top-left corner keep the header 40 in and 30 down on any aspect.
    // Its children still count from its centre: the back button at -390 with a radius of 60
    // reaches -450, the left edge of the 900 wide header.
    header.SetAnchors({0.f, 1.f}, {0.f, 1.f});
    header.SetPivot({0.f, 1.f});
    header.SetAnchoredPosition({40.f, -30.f});
    Button& back = ArrowButton(w, "BackBtn", header, 120.f, {-390.f, 0.f}, true);
    Text& title =
        MakeText(w, "Title", header, "PARTIDO RÁPIDO", 80.f, {720.f, 120.f}, {110.f, 0.f}, kWhite, 5.f);
    title.alignment = engine::TextAnchor::MiddleLeft;

    // The two cards and what stands between them.
    Image& playerCard = Panel(w, "PlayerCard", screen, {520.f, 680.f}, {-580.f, 40.f}, kPanel, 44.f);
    Spot(w, playerCard.transform(), {0.f, -95.f});
    FigureView(w, "PlayerView", playerCard.transform(), booth.playerView, {0.f, 100.f});
    // The band ends flush with the card's bottom (-245 - 95 = -340). Its top at -150 covers the
    // lowest 20 units of the figure's picture, which ends at -170, so it must be created after the
    // picture.
    Panel(w, "PlayerBand", playerCard.transform(), {520.f, 190.f}, {0.f, -245.f}, kBlue, 36.f, kInk, 0.f);
    MakeText(w, "PlayerName", playerCard.transform(), "TÚ", 60.f, {480.f, 80.f}, {0.f, -200.f}, kWhite, 4.f);
    Image& kit =
        Panel(w, "KitPill", playerCard.transform(), {300.f, 74.f}, {0.f, -285.f}, kWhite, 37.f, kInk, 0.f);
    MakeText(w, "KitTxt", kit.transform(), "TU EQUIPACIÓN", 32.f, {300.f, 70.f}, {0.f, 0.f}, kInk, 0.f);

    Image& rivalCard = Panel(w, "RivalCard", screen, {520.f, 680.f}, {580.f, 40.f}, kPanel, 44.f);
    Spot(w, rivalCard.transform(), {0.f, -95.f});
    FigureView(w, "RivalView", rivalCard.transform(), booth.rivalView, {0.f, 100.f});
    Panel(w, "RivalBand", rivalCard.transform(), {520.f, 190.f}, {0.f, -245.f}, kStop, 36.f, kInk, 0.f);
    Text& rivalName =
        MakeText(w, "RivalName", rivalCard.transform(), "", 56.f, {500.f, 80.f}, {0.f, -200.f}, kWhite, 4.f);
    Image& pill = Panel(w, "DifficultyPill", rivalCard.transform(), {300.f, 74.f}, {0.f, -285.f}, kWhite,
                        37.f, kInk, 0.f);
    Text& difficulty =
        MakeText(w, "DifficultyTxt", pill.transform(), "", 36.f, {320.f, 70.f}, {0.f, 0.f}, kInk, 0.f);

    Image& vs = Panel(w, "VsBadge", screen, {190.f, 190.f}, {0.f, 250.f}, kAccent, 95.f);
    MakeText(w, "VsTxt", vs.transform(), "VS", 84.f, {190.f, 190.f}, {0.f, 0.f}, kInk, 0.f);

    RectTransform& rule = engine::CreateUiElement(w, "RuleBlock", screen, {560.f, 420.f}, {0.f, -40.f});
    Image& number = Panel(w, "NumberPill", rule, {220.f, 170.f}, {0.f, -30.f}, kWhite, 50.f);
    Text& quantity =
        MakeText(w, "QuantitativeTxt", number.transform(), "", 120.f, {220.f, 170.f}, {0.f, 0.f}, kInk, 0.f);
    Text& unit = MakeText(w, "UnitTxt", rule, "", 38.f, {560.f, 60.f}, {0.f, -160.f}, kWhite, 3.f);

    // The play panel: the saved choice as it is.
    RectTransform& pre = engine::CreateUiElement(w, "PreMatchUI", screen);
    pre.Stretch();
    // Shares its size and place with "CancelBtn", as "PlayMatchBtn" does with "SaveBtn", so the
    // buttons swap on the spot when one panel replaces the other.
    Button& edit = TextButton(w, "EditBtn", pre, "AJUSTES", {380.f, 124.f}, {-580.f, 110.f}, kBlue, 54.f);
    Button& play = TextButton(w, "PlayMatchBtn", pre, "JUGAR", {600.f, 170.f}, {0.f, 120.f}, kGo, 92.f);
    PinToBottom(edit);
    PinToBottom(play);
    play.isDefaultFocus = true;  // a key press from the menu goes straight on to the match

    // The editing panel: the arrows and switches over the same cards.
    RectTransform& edits = engine::CreateUiElement(w, "MatchSettingsUI", screen);
    edits.Stretch();
    // The sums start from the rival card's centre at x = 580; at 262 to each side the arrows
    // straddle the card's edges, which lie at 260. They are not children of the card, so moving it
    // means moving them too.
    Button& lastRival = ArrowButton(w, "LastRivalBtn", edits, 112.f, {580.f - 262.f, 230.f}, true);
    Button& nextRival = ArrowButton(w, "NextRivalBtn", edits, 112.f, {580.f + 262.f, 230.f}, false);
    // 40 is the card's height on the screen and -285 the pill's place in the card, so the arrows
    // sit level with the pill at -245, with 10 units between them and its ends.
    Button& lastDifficulty =
        ArrowButton(w, "LastDifficultyBtn", edits, 80.f, {580.f - 200.f, 40.f - 285.f}, true);
    Button& nextDifficulty =
        ArrowButton(w, "NextDifficultyBtn", edits, 80.f, {580.f + 200.f, 40.f - 285.f}, false);
    // The sides, 192 wide at -98 and 98, leave 4 units between them and 8 at each end of the
    // holder. The customizer is handed the holder, not the two buttons.
    Image& modes = Panel(w, "ModeHolder", edits, {404.f, 100.f}, {0.f, 90.f}, kPanelLight, 50.f);
    TextButton(w, "GoalsSide", modes.transform(), "GOLES", {192.f, 80.f}, {-98.f, 0.f}, kPanel, 38.f);
    TextButton(w, "TimeSide", modes.transform(), "TIEMPO", {192.f, 80.f}, {98.f, 0.f}, kPanel, 38.f);
    Button& lastNumber = ArrowButton(w, "LastNumberBtn", edits, 100.f, {-185.f, -70.f}, true);
    Button& nextNumber = ArrowButton(w, "NextNumberBtn", edits, 100.f, {185.f, -70.f}, false);
    Button& cancel =
        TextButton(w, "CancelBtn", edits, "CANCELAR", {380.f, 124.f}, {-580.f, 110.f}, kStop, 50.f);
    Button& save = TextButton(w, "SaveBtn", edits, "GUARDAR", {600.f, 170.f}, {0.f, 120.f}, kGo, 84.f);
    PinToBottom(cancel);
    PinToBottom(save);
    edits.gameObject().SetActive(false);

    auto& qm = manager.AddComponent<QuickMatchCustomizer>();
    const std::vector<GameObject*> templates = EnsureRivalTemplates(w);
    const auto all = RivalCatalogue::Shared().All();
    for (const RivalDefinition* d : RivalCatalogue::Shared().QuickMatchRivals()) {
        // The pointer's distance from the start of the catalogue is the rival's index: a pointer
        // to the fourth definition gives 3 and picks templates[3]. This needs QuickMatchRivals to
        // point into the storage All() covers, and the templates to keep the catalogue's order.
        const auto at = std::size_t(d - all.data());
        // A rival without a template is left out, so rivalList can be shorter than the quick-match
        // list; the order of the rest is kept.
        if (at < templates.size() && templates[at])
            qm.rivalList.emplace_back(templates[at]->GetComponent<RivalCustomizationScriptable>());
    }
    qm.previewPlayers.emplace_back(booth.rivalFigure);
    qm.rivalTxt = &rivalName;
    qm.nextRivalBtn = &nextRival;
    qm.lastRivalBtn = &lastRival;
    qm.difficultyTxt = &difficulty;
    qm.nextDifficultyBtn = &nextDifficulty;
    qm.lastDifficultyBtn = &lastDifficulty;
    qm.mainColor = kPanel;
    qm.selectedColor = kAccent;
    qm.modeHolder = &modes.transform();
    qm.quantitativeTxt = &quantity;
    qm.nextNumberBtn = &nextNumber;
    qm.lastNumberBtn = &lastNumber;
    qm.saveButton = &save;
    qm.matchSettingsUI = &edits.gameObject();
    qm.preMatchUI = &pre.gameObject();
    qm.playerHolder = booth.playerHolder;
    qm.previewPlayerTemplate = &EnsurePlayerTemplate(w);
    qm.unitTxt = &unit;

    auto& component = room.gameObject().AddComponent<QuickMatchScreen>();
    component.customizer = &qm;
    component.booth = booth.root;
    component.editBtn = &edit;
    component.playBtn = &play;
    component.cancelBtn = &cancel;
    room.gameObject().AddComponent<LinkedScreen>().face = &screen.gameObject();
    auto& backKey = room.gameObject().AddComponent<engine::BackHandler>();
    // Both are hidden before the batch ends, so the screen is already off when the waiting
    // components get their turn.
    screen.gameObject().SetActive(false);
    room.gameObject().SetActive(false);
    w.EndAwakeBatch();
    QuickMatchScreenRefs refs;
    refs.screen = &room.gameObject();
    refs.face = &screen.gameObject();
    refs.backBtn = &back;
    refs.back = &backKey;
    refs.component = &component;
    refs.customizer = &qm;
    return refs;
}

}  // namespace game
