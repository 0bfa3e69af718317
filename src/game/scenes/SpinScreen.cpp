/*
 * Builds the fortune wheel's screen with its three stages, before, during and after a spin, as
 * siblings on one panel. The FortuneWheelManager added to the manager object gets pointers to the
 * stages and texts, plus two factories with which it makes reward cells and strip slots itself.
 * The first stage is left visible within the hidden screen, the other two are switched off. Clicks
 * and the navigation callback go to the wheel through Refs that are tested before use.
 */
#include "game/scenes/SpinScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Modal.h"  // BackHandler
#include "engine/ui/UITrigger2D.h"
#include "game/collection/FortuneWheel.h"
#include "game/menus/UIManager.h"
#include "game/names/MainNames.h"
#include "game/scenes/ui/MenuWidgets.h"
#include "game/scenes/ui/Skins.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
namespace mainNames = game::names::main;
namespace menuSkin = ui::menuSkin;

namespace {
namespace spin {

// Anchor and position are passed together to Place. The text ignores the pointer, so it does not
// block a control beneath it.
engine::Text& Label(engine::World& w, std::string_view name, Transform& parent, std::string text, float size,
                    Vec2 box, Vec2 anchor, Vec2 pos, Color colour = Color::White()) {
    engine::Text& t =
        ui::StyledText(w, name, parent, std::move(text), size, box, menuSkin::Lettering(colour, 3.f));
    ui::Place(ui::RectOf(t), anchor, pos);
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    return t;
}

// The radius follows the height to keep the ends round: 130 gives 65, 100 gives 50.
engine::Button& Pill(engine::World& w, std::string_view name, Transform& parent, std::string label, Vec2 size,
                     Color face, Vec2 anchor, Vec2 pos) {
    ui::ButtonStyle style = menuSkin::PlayButton();
    style.face = face;
    style.cornerRadius = size.y / 2.f;
    style.fontSize = 54.f;
    style.label = menuSkin::Lettering(Color::White(), 4.f);
    engine::Button& b = ui::StyledButton(w, name, parent, std::move(label), size, style);
    ui::Place(ui::RectOf(b), anchor, pos);
    return b;
}

/// One slot of the strip: a coloured face with the object's icon, name and rareness, and a trigger
/// as wide as the slot, so neighbouring slots touch and every stop lies on one.
WheelSlotParts Slot(engine::World& w, Transform& strip) {
    WheelSlotParts s;
    engine::Image& root = engine::CreateUiImage(w, std::string(mainNames::wheelSlot), strip,
                                                Vec2(wheelStrip::kSlotPitch, wheelStrip::kSlotHeight));
    // The root is fully transparent and serves as the slot's full-width area; the visible part is
    // the smaller face inside it.
    root.color = Color(0.f, 0.f, 0.f, 0.f);
    root.raycastTarget = false;
    // Tag, trigger and SlotScriptable sit together on the root, so whatever the pointer's trigger
    // meets leads directly to the slot's data.
    root.gameObject().tag = "Slot";
    root.gameObject().AddComponent<engine::UITrigger2D>();
    root.gameObject().AddComponent<SlotScriptable>();
    s.root = &root.gameObject();
    // The face is 12 units smaller than the pitch, which shows a gap between neighbours while
    // their triggers still touch.
    s.face = &ui::StyledPanel(w, "Face", root.transform(),
                              Vec2(wheelStrip::kSlotPitch - 12.f, wheelStrip::kSlotHeight - 12.f),
                              menuSkin::DialogBox());
    s.face->raycastTarget = false;
    s.icon = &engine::CreateUiImage(w, "Icon", s.face->transform(), Vec2(120.f));
    ui::Place(ui::RectOf(*s.icon), Vec2(0.5f), Vec2(0.f, 30.f));
    s.icon->raycastTarget = false;
    // Name and rareness are returned empty along with the icon and face, for the wheel to fill per
    // object.
    s.name =
        &Label(w, "Name", s.face->transform(), "", 24.f, Vec2(180.f, 60.f), Vec2(0.5f, 0.f), Vec2(0.f, 44.f));
    s.rareness = &Label(w, "Rareness", s.face->transform(), "", 20.f, Vec2(180.f, 30.f), Vec2(0.5f, 0.f),
                        Vec2(0.f, 10.f), menuSkin::ink);
    return s;
}

// A small framed cell for one object that can be won. The cell itself is returned, and its picture
// is the child named Icon.
engine::Image& EarnableCell(engine::World& w, Transform& holder) {
    engine::Image& cell = ui::StyledPanel(w, "Earnable", holder, Vec2(64.f), menuSkin::DialogBox());
    engine::Image& icon = engine::CreateUiImage(w, "Icon", cell.transform(), Vec2(54.f));
    icon.raycastTarget = false;
    return cell;
}

// Fills the wheel's preSpin, earnableHolder and earnableTemplate, and hands the spin button back
// through spinBtn so that the caller can attach its listener.
void BuildPreSpin(engine::World& w, Transform& body, FortuneWheelManager& wheel, engine::Button*& spinBtn) {
    engine::RectTransform& pre = ui::Element(w, mainNames::preSpin, body, Vec2(1500.f, 640.f));
    ui::Place(pre, Vec2(0.5f), Vec2(0.f, 0.f));
    wheel.preSpin = &pre.gameObject();
    Label(w, "Lead", pre, "¡Gira la ruleta y gana objetos para tu colección!", 46.f, Vec2(1400.f, 70.f),
          Vec2(0.5f, 1.f), Vec2(0.f, -10.f));
    Label(w, "EarnableTitle", pre, "PUEDES GANAR", 40.f, Vec2(800.f, 60.f), Vec2(0.5f, 1.f), Vec2(0.f, -90.f),
          menuSkin::accent);
    engine::RectTransform& holder = ui::Element(w, mainNames::earnableHolder, pre, Vec2(1440.f, 290.f));
    ui::Place(holder, Vec2(0.5f, 1.f), Vec2(0.f, -160.f));
    auto& grid = holder.gameObject().AddComponent<engine::GridLayoutGroup>();
    // Twenty cells fit a row, 20 x 64 + 19 x 6 = 1394 of 1440, and four rows take 274 of 290. The
    // mask cuts off what lies beyond.
    grid.cellSize = Vec2(64.f);
    grid.spacing = Vec2(6.f);
    holder.gameObject().AddComponent<engine::RectMask2D>();  // a longer catalogue stays inside
    grid.childAlignment = engine::TextAnchor::UpperCenter;
    wheel.earnableHolder = &holder;
    // The factory keeps a reference to the world, so the world has to outlive the wheel that calls
    // it.
    wheel.earnableTemplate = [&w](Transform& h) -> engine::Image& { return EarnableCell(w, h); };
    spinBtn = &Pill(w, mainNames::spinWithAdBtn, pre, "GIRAR (ANUNCIO)", Vec2(640.f, 130.f), menuSkin::go,
                    Vec2(0.5f, 0.f), Vec2(0.f, 20.f));
    spinBtn->isDefaultFocus = true;
}

// Builds the window through which the strip is seen. The strip starts empty; its slots come from
// slotTemplate.
void BuildStrip(engine::World& w, Transform& body, FortuneWheelManager& wheel) {
    engine::Image& window =
        ui::StyledPanel(w, mainNames::spinWheel, body, Vec2(1500.f, 340.f), menuSkin::DialogBox());
    ui::Place(ui::RectOf(window), Vec2(0.5f), Vec2(0.f, 40.f));
    // Slots outside the window are clipped, so the strip can be far longer than the 1500 units
    // shown.
    window.gameObject().AddComponent<engine::RectMask2D>();
    wheel.spinWheel = &window.gameObject();
    // The strip's origin sits under the pointer, at the window's centre.
    engine::RectTransform& strip = ui::Element(w, mainNames::wheelSlots, window.transform(), Vec2(0.f));
    // With a size of zero, positions on the strip are measured from one point, and a slot at x = 0
    // lies under the pointer while the strip is at rest there.
    ui::Place(strip, Vec2(0.5f), Vec2(0.f));
    wheel.slotsParent = &strip;
    // The pointer is a child of the window and not of the strip, so it stands still while the
    // slots pass. Being created after the strip also makes it the later sibling.
    engine::Image& pointer = engine::CreateUiImage(
        w, std::string(mainNames::wheelSelector), window.transform(), Vec2(wheelStrip::kPointerWidth, 330.f));
    pointer.color = menuSkin::accent;
    pointer.raycastTarget = false;
    // The counterpart of the trigger on each slot; the Selector on the same object is how the
    // wheel reaches it.
    pointer.gameObject().AddComponent<engine::UITrigger2D>();
    wheel.selector = &pointer.gameObject().AddComponent<Selector>();
    // Like the cell factory, this holds the world by reference and must not be called after the
    // world is gone.
    wheel.slotTemplate = [&w](Transform& s) { return Slot(w, s); };
}

// Lays out the result from the top down: title to 120, icon to 310, reward to 390, badge to 455.
// The OK button takes the lowest 118 of the 620 units. Texts and icon are empty until the wheel
// fills them.
void BuildPostSpin(engine::World& w, Transform& body, FortuneWheelManager& wheel, engine::Button*& again) {
    engine::Image& panel =
        ui::StyledPanel(w, mainNames::postSpin, body, Vec2(900.f, 620.f), menuSkin::DialogBox());
    ui::Place(ui::RectOf(panel), Vec2(0.5f), Vec2(0.f, -30.f));
    wheel.postSpin = &panel.gameObject();
    Transform& p = panel.transform();
    wheel.psResultTxt = &Label(w, "ResultTxt", p, "", 72.f, Vec2(840.f, 100.f), Vec2(0.5f, 1.f),
                               Vec2(0.f, -20.f), menuSkin::accent);
    wheel.psIcon = &engine::CreateUiImage(w, "Icon", p, Vec2(180.f));
    ui::Place(ui::RectOf(*wheel.psIcon), Vec2(0.5f, 1.f), Vec2(0.f, -130.f));
    wheel.psRewardTxt =
        &Label(w, "RewardTxt", p, "", 50.f, Vec2(840.f, 70.f), Vec2(0.5f, 1.f), Vec2(0.f, -320.f));
    wheel.psRarenessHolder =
        &ui::StyledPanel(w, "RarenessBadge", p, Vec2(320.f, 60.f), menuSkin::DialogBox());
    ui::Place(ui::RectOf(*wheel.psRarenessHolder), Vec2(0.5f, 1.f), Vec2(0.f, -395.f));
    // The text is a child of the badge, so hiding the badge hides the rareness with it.
    wheel.psRareness = &Label(w, "RarenessTxt", wheel.psRarenessHolder->transform(), "", 34.f,
                              Vec2(300.f, 56.f), Vec2(0.5f), Vec2(0.f), menuSkin::ink);
    again = &Pill(w, mainNames::spinOkBtn, p, "OK", Vec2(300.f, 100.f), menuSkin::go, Vec2(0.5f, 0.f),
                  Vec2(0.f, 18.f));
}

}  // namespace spin
}  // namespace

SpinScreen BuildSpinScreen(engine::World& w, Transform& canvas, GameObject& manager, UIManager& navigation) {
    using namespace spin;
    SpinScreen s;
    ui::MenuScreen screen = ui::BuildMenuScreen(w, mainNames::spinUI, canvas, "RULETA");
    s.root = &screen.root->gameObject();
    engine::Image& body = ui::BuildScreenPanel(w, *screen.root, Vec2(1600.f, 800.f), mainNames::spinPanel);
    Transform& b = body.transform();
    auto& wheel = manager.AddComponent<FortuneWheelManager>();
    s.wheel = &wheel;

    engine::Text& used = Label(w, mainNames::spinsLeftTxt, b, "0/3", 44.f, Vec2(220.f, 60.f), Vec2(0.f, 1.f),
                               Vec2(30.f, -20.f), menuSkin::accent);
    used.alignment = engine::TextAnchor::MiddleLeft;
    // Appended to a list, so the wheel can keep several such labels up to date.
    wheel.spinsLeftTxts.emplace_back(&used);
    engine::Text& countdown = Label(w, mainNames::spinCountdownTxt, b, "", 40.f, Vec2(700.f, 60.f),
                                    Vec2(1.f, 1.f), Vec2(-30.f, -20.f));
    countdown.alignment = engine::TextAnchor::MiddleRight;
    // The countdown component sits on the text's own object. Hiding that object below therefore
    // switches off both together, until the wheel shows it.
    auto& timer = countdown.gameObject().AddComponent<SpinCountdown>();
    timer.text = &countdown;
    wheel.spinCountdownTxt = &timer;
    countdown.gameObject().SetActive(false);

    engine::Button* spinBtn = nullptr;
    engine::Button* okBtn = nullptr;
    // The three builders fill the wheel's stage pointers and the two buttons. They must run before
    // the SetActive calls and the listeners below, which use those pointers without a check.
    BuildPreSpin(w, b, wheel, spinBtn);
    BuildStrip(w, b, wheel);
    BuildPostSpin(w, b, wheel, okBtn);
    wheel.spinWheel->SetActive(false);
    wheel.postSpin->SetActive(false);

    engine::Ref<FortuneWheelManager> ref(&wheel);
    spinBtn->onClick.AddListener([ref] {
        if (ref) ref->SpinWithAd();
    });
    // OK calls the same OpenSpin as the navigation callback, so going on after a result and
    // opening the screen take one path.
    okBtn->onClick.AddListener([ref] {
        if (ref) ref->OpenSpin();
    });
    engine::Ref<UIManager> nav(&navigation);
    auto close = [nav, ref] {
        if (ref && ref->isSpinning) return;  // the strip decides: no leaving mid-spin
        if (nav) nav->CloseSpinUI();
    };
    // The header button and the Back input share the same close action, so the block during a spin
    // holds for both.
    if (screen.header.back) screen.header.back->onClick.AddListener(close);
    if (screen.back) screen.back->onBack.AddListener(close);
    // Lets UIManager open the wheel without knowing its type; assigning replaces an earlier
    // callback.
    navigation.modes.openSpin = [ref] {
        if (ref) ref->OpenSpin();
    };
    // Hides the whole screen without touching the stages' own states, so the first stage appears
    // when the root is activated.
    s.root->SetActive(false);
    return s;
}

}  // namespace game
