/*
 * Builds what power-ups need during a match: the button row, the running-effect displays, their
 * templates, the props and the ice look. AddMatchPowerUps is the way in: it builds the panel,
 * ensures the props, dresses the ice and hands the results to a new PowerUpInGameManager. Props
 * and definitions are world templates shared between matches, while the panel is built anew under
 * each match display. The pitch must be built first, because the ice is found by name under the
 * field and the goals come from the Pitch.
 */
#include "game/scenes/PowerUpDisplay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiEffects.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/content/PowerUpProps.h"
#include "game/match/PowerUpInGameManager.h"
#include "game/match/PowerUpScriptable.h"
#include "game/names/PlayfieldNames.h"
#include "game/names/Tags.h"
#include "game/scenes/PlayfieldPitch.h"
#include "game/scenes/PlayfieldScene.h"
#include "game/scenes/ui/Skins.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
namespace playfieldNames = game::names::playfield;
namespace matchSkin = ui::matchSkin;

namespace {
namespace pudisplay {

constexpr float kButton = 150.f;  // touch target of a power-up button
// Thin along x and 7 long in z, so it overlaps the 6-wide goal mouth by half a unit at each side.
// At a height of 2 it leaves the upper 0.5 of the 2.5-high mouth uncovered.
constexpr Vec3 kWallSize{0.6f, 2.f, 7.f};

// Starts with empty text, to be filled in during play, and lets touches through so that captions
// never block the controls.
engine::Text& Caption(engine::World& w, std::string_view name, Transform& parent, float size, Vec2 box,
                      float outline = 3.f) {
    ui::TextStyle style = matchSkin::Caption();
    style.outlineWidth = outline;
    engine::Text& t = ui::StyledText(w, name, parent, "", size, box, style);
    t.raycastTarget = false;
    return t;
}

/// A round button with the power-up's icon ("Icon"), copied once per usable power-up.
GameObject& ButtonTemplate(engine::World& w, Transform& templates) {
    engine::Button& b = ui::StyledButton(w, playfieldNames::powerUpBtn, templates, "", Vec2(kButton),
                                         matchSkin::Button(matchSkin::panel));
    b.isNavigable = false;  // an in-play control, like the action button
    // Half the side as radius turns the square face into a circle: 150 gives 75.
    if (auto* face = b.gameObject().GetComponent<engine::Image>()) face->cornerRadius = kButton / 2.f;
    auto& ring = b.gameObject().AddComponent<engine::Outline>();
    ring.effectColor = matchSkin::accent;
    ring.effectDistance = {5.f, -5.f};
    // The icon ignores the pointer, so touches on it reach the button.
    engine::CreateUiImage(w, std::string(playfieldNames::icon), b.transform(), Vec2(kButton * 0.78f))
        .raycastTarget = false;
    return b.gameObject();
}

/// The used power-up's name in large letters, with who used it above.
GameObject& TextTemplate(engine::World& w, Transform& templates) {
    engine::Text& name = Caption(w, playfieldNames::powerUpText, templates, 100.f, Vec2(1300.f, 130.f), 7.f);
    // The user's line is a child of the name, so one copy of the template brings both and they
    // move together.
    engine::Text& by = Caption(w, playfieldNames::powerUpBy, name.transform(), 50.f, Vec2(600.f, 64.f), 5.f);
    // Its top edge lies 58 above the name's, which fits into the 60 spacing of the effects stack;
    // a larger offset would run into the entry above.
    ui::Place(ui::RectOf(by), Vec2(0.5f, 1.f), Vec2(0.f, 58.f));
    return name.gameObject();
}

/// A small badge with the icon and a draining bar, one per running effect of the rival.
GameObject& RivalEffectTemplate(engine::World& w, Transform& templates) {
    engine::Image& badge = engine::CreateUiImage(w, std::string(playfieldNames::rivalEffect), templates,
                                                 Vec2(110.f, 124.f), matchSkin::panel);
    badge.cornerRadius = 18.f;
    badge.raycastTarget = false;
    engine::Image& icon =
        engine::CreateUiImage(w, std::string(playfieldNames::icon), badge.transform(), Vec2(92.f));
    // The icon ends 6 + 92 = 98 below the top and the bar takes 8 + 14 = 22 from the bottom, which
    // leaves 4 of the badge's 124 between them.
    ui::Place(ui::RectOf(icon), Vec2(0.5f, 1.f), Vec2(0.f, -6.f));
    icon.raycastTarget = false;
    engine::Image& fill = engine::CreateUiImage(w, std::string(playfieldNames::fill), badge.transform(),
                                                Vec2(96.f, 14.f), Color::Rgba8(255, 110, 90));
    ui::Place(ui::RectOf(fill), Vec2(0.5f, 0.f), Vec2(0.f, 8.f));
    fill.raycastTarget = false;
    return badge.gameObject();
}

/// The player's running effect: its icon, the seconds left and a draining bar, where the buttons were.
GameObject& DurationPanel(engine::World& w, Transform& m) {
    // There is one such panel, so it is a real object rather than a template. It shares the top
    // right corner with the button row, so the two are meant to be shown in turn.
    engine::Image& panel = engine::CreateUiImage(w, std::string(playfieldNames::durationPanel), m,
                                                 Vec2(230.f, 290.f), matchSkin::panel);
    panel.cornerRadius = 24.f;
    panel.raycastTarget = false;
    ui::Place(ui::RectOf(panel), Vec2(1.f, 1.f), Vec2(-40.f, -40.f));
    auto& iconHolder = ui::Element(w, playfieldNames::iconHolder, panel.transform(), Vec2(150.f));
    ui::Place(iconHolder, Vec2(0.5f, 1.f), Vec2(0.f, -14.f));
    engine::CreateUiImage(w, std::string(playfieldNames::icon), iconHolder, Vec2(150.f)).raycastTarget =
        false;
    engine::Text& time = Caption(w, playfieldNames::timeTxt, panel.transform(), 72.f, Vec2(220.f, 84.f));
    ui::Place(ui::RectOf(time), Vec2(0.5f, 0.f), Vec2(0.f, 34.f));
    // The bar fills 14 to 34 above the lower edge, and the seconds begin right there at 34.
    engine::Image& fill = engine::CreateUiImage(w, std::string(playfieldNames::fill), panel.transform(),
                                                Vec2(200.f, 20.f), matchSkin::accent);
    ui::Place(ui::RectOf(fill), Vec2(0.5f, 0.f), Vec2(0.f, 14.f));
    // Hidden at first, since no effect is running when the match display is built.
    panel.gameObject().SetActive(false);
    return panel.gameObject();
}

// EnsureProps fills these by position, so the order of the fields must match the order of its
// return list.
struct PowerUpProps {
    GameObject *ice = nullptr, *wall = nullptr, *aura = nullptr, *teleport = nullptr, *giant = nullptr;
};

/// The props, made once per world; the wall gets its solid box here, the look knows no physics.
PowerUpProps EnsureProps(engine::World& w) {
    auto find = [&](std::string_view name) -> GameObject* {
        for (GameObject* t : w.Templates())
            if (t->name == name) return t;
        return nullptr;
    };
    // The ice cube stands for all five props, which are made together. The names looked up here
    // must equal those the builders give their templates.
    if (!find("IceCube")) {
        (void)BuildIceBlockTemplate(w, 2.8f);
        GameObject& wall = BuildBlockingWallTemplate(w, kWallSize);
        auto& box = wall.AddComponent<engine::BoxCollider>();
        box.SetSize(kWallSize);
        // The box is centred half its height above the origin, so it spans y from 0 to 2 and the
        // wall stands on the point where it is placed.
        box.SetCenter(Vec3(0.f, kWallSize.y / 2.f, 0.f));
        // With the border's tag, code that tests for the pitch's border lines treats the wall as
        // one of them.
        wall.tag = names::tags::borderLines;
        (void)BuildSpeedAuraTemplate(w);
        (void)BuildTeleportFlashTemplate(w);
        (void)BuildGiantGoalFlashTemplate(w);
    }
    return {find("IceCube"), find("WallBlock"), find("SpeedAura"), find("TeleportFlash"),
            find("GiantGoalFlash")};
}

/// The ice sheet under "Field" › "Ice": "Field" is scaled to the pitch, so the look sits on a child
/// that undoes its scale.
void DressIce() {
    // Does nothing when the field or its ice is absent, or when the sheet is already there, so a
    // repeated call adds no second sheet.
    GameObject* field = engine::Find(playfieldNames::field);
    Transform* ice = field ? field->transform().Find(playfieldNames::ice) : nullptr;
    if (!ice || ice->Find(playfieldNames::iceSheet)) return;
    // Just the field's scale is undone, so the ice object must keep a scale of 1. With a field
    // scaled by 40 in x, the sheet gets 1/40 and its look can be sized in world units.
    const Vec3 s = field->transform().lossyScale();
    ice->SetLocalPosition(Vec3(0.f, 0.5f, 0.f));  // the top face of the field
    GameObject& sheet = field->world().CreateGameObject(std::string(playfieldNames::iceSheet), ice);
    sheet.transform().SetLocalScale(Vec3(1.f / s.x, 1.f / s.y, 1.f / s.z));
    // In world units this is 2 × 20 by 2 × 14, so the sheet covers the whole 40 by 28 pitch.
    AddIceSheetLook(sheet, Vec2(2.f * PlayfieldLayout::halfLength, 2.f * PlayfieldLayout::halfWidth));
}

}  // namespace pudisplay
}  // namespace

// Lays out the button row, the duration panel, the stack of effect names and the rival's badges,
// and returns them with the templates for the manager to copy from.
PowerUpPanel BuildPowerUpPanel(engine::World& w, Transform& m) {
    using namespace pudisplay;
    PowerUpPanel out;
    // Room for three buttons and two gaps: 3 × 150 + 2 × 20 = 490. The 40 here and the row's
    // spacing of 20 belong together.
    auto& holder = ui::Element(w, playfieldNames::powerUpHolder, m, Vec2(3.f * kButton + 40.f, kButton));
    ui::Place(holder, Vec2(1.f, 1.f), Vec2(-40.f, -50.f));
    auto& row = holder.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 20.f;
    row.childAlignment = engine::TextAnchor::UpperRight;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    out.holder = &holder;
    out.durationPanel = &DurationPanel(w, m);

    // Two effect names fit at once: 2 × 130 plus a gap of 60 is 320 of the 340 available.
    auto& effects = ui::Element(w, playfieldNames::effectsPanel, m, Vec2(1300.f, 340.f));
    ui::Place(effects, Vec2(0.5f, 1.f), Vec2(0.f, -330.f));
    auto& stack = effects.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    stack.spacing = 60.f;
    stack.childAlignment = engine::TextAnchor::UpperCenter;
    stack.childForceExpandWidth = stack.childForceExpandHeight = false;
    out.effectsPanel = &effects;

    // As high as one badge and wide enough for three: 3 × 110 + 2 × 12 = 354 of 380.
    auto& rival = ui::Element(w, playfieldNames::rivalEffects, m, Vec2(380.f, 124.f));
    ui::Place(rival, Vec2(0.5f, 1.f), Vec2(200.f, -186.f));
    auto& badges = rival.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    badges.spacing = 12.f;
    badges.childAlignment = engine::TextAnchor::UpperRight;
    badges.childForceExpandWidth = badges.childForceExpandHeight = false;
    out.rivalEffects = &rival;

    Transform& templates = ui::Screen(w, playfieldNames::powerUpTemplates, m);
    out.buttonTemplate = &ButtonTemplate(w, templates);
    out.textTemplate = &TextTemplate(w, templates);
    out.rivalEffectTemplate = &RivalEffectTemplate(w, templates);
    // Hides the three originals through their parent, leaving their own active flags set for the
    // copies.
    templates.gameObject().SetActive(false);
    return out;
}

// The callback supplies the icon for an id, which keeps texture work out of the definitions' code.
// The prefixed id gives each icon a sprite name of its own.
std::vector<PowerUpScriptable*> EnsurePowerUpDefinitions(engine::World& world) {
    return EnsurePowerUpTemplates(world, [](std::string_view id) {
        return engine::UiTextures::SpriteFor(PowerUpIconTexture(id), "powerUp_" + std::string(id));
    });
}

// Expects the field to be in the world already and matchUI to be the live match panel; the
// component it returns belongs to manager.
PowerUpInGameManager& AddMatchPowerUps(engine::World& w, GameObject& manager, Transform& matchUI,
                                       const Pitch& pitch) {
    const PowerUpPanel panel = BuildPowerUpPanel(w, matchUI);
    const pudisplay::PowerUpProps props = pudisplay::EnsureProps(w);
    pudisplay::DressIce();
    auto& pu = manager.AddComponent<PowerUpInGameManager>();
    for (PowerUpScriptable* def : EnsurePowerUpDefinitions(w)) pu.allPowerUps.emplace_back(def);
    pu.powerUpHolder = panel.holder;
    pu.powerUpTemplate = panel.buttonTemplate;
    pu.durationPanel = panel.durationPanel;
    pu.effectsPanel = panel.effectsPanel;
    pu.powerUpTextTemplate = panel.textTemplate;
    pu.rivalEffectsHolder = panel.rivalEffects;
    pu.rivalEffectTemplate = panel.rivalEffectTemplate;
    pu.iceCubeTemplate = props.ice;
    pu.wbWallTemplate = props.wall;
    pu.speedAuraTemplate = props.aura;
    pu.teleportFlashTemplate = props.teleport;
    pu.giantGoalFlashTemplate = props.giant;
    // Left is −x, the player's own goal, and right is +x, the rival's. The wall positions below
    // follow the same sides.
    pu.leftGoal = pitch.playerGoal.root;
    pu.rightGoal = pitch.rivalGoal.root;
    // The wall's centre stands 1.2 in front of the goal line, at x = −18.8 and 18.8. With a
    // thickness of 0.6 its rear face is at 19.1, so it stays clear of the line at 20.
    pu.wbLeftWallPos = Vec3(-PlayfieldLayout::halfLength + 1.2f, 0.f, 0.f);
    pu.wbRightWallPos = Vec3(PlayfieldLayout::halfLength - 1.2f, 0.f, 0.f);
    return pu;
}

}  // namespace game
