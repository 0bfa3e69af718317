/*
 * Builds the energy screen in three places at once: a root on the 3D canvas, a face with the texts
 * and buttons, and a small room with a bed and two figures on the menu stage. BuildEnergyScreen
 * makes the objects and collects pointers to them in an EnergyScreen; AddEnergy then hands those
 * pointers to an EnergyManager and connects the buttons. It has to run in that order, because
 * AddEnergy uses the buttons without testing them. Opening and closing go through UIManager, whose
 * two energy callbacks lead back to the EnergyManager.
 */
#include "game/scenes/EnergyScreen.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/ui/Modal.h"
#include "game/animations/MoveFromTo.h"
#include "game/content/Footballer.h"
#include "game/content/LookAssets.h"
#include "game/content/LookMath.h"
#include "game/content/LookPalette.h"
#include "game/menus/LinkedScreen.h"
#include "game/menus/UIManager.h"
#include "game/names/Interface.h"
#include "game/names/MainNames.h"
#include "game/names/Tags.h"
#include "game/scenes/MenuStage.h"
#include "game/scenes/ui/Skins.h"
#include "game/services/GeneralNotificationManager.h"
#include "game/story/EnergyManager.h"

namespace game {

namespace mainNames = names::main;
namespace menuSkin = ui::menuSkin;
using engine::Vec2;
using engine::Vec3;

namespace {

// The face's column is laid out for this height: the drinks row ends 330 + 70 = 400 below the top,
// and the buttons begin 700 - 50 - 120 = 530 below it.
constexpr Vec2 kEnergyPanel{820.f, 700.f};
constexpr Vec2 kEnergyButton{360.f, 120.f};
// In the room's frame (the footballer's stage at the origin, the camera towards -z).
constexpr Vec3 kBedCentre{0.2f, 0.f, 0.3f};
// The mattress top is at 0.47 + 0.11 = 0.58, so this height puts the figure's axis 0.14 above it.
// In x the soles are 1.0 from the bed's centre, short of the foot board's inner face at 1.19.
constexpr Vec3 kSleepingAt{1.2f, 0.72f, 0.25f};  // the soles; the figure lies along -x
constexpr Vec3 kAwakeAt{0.f, 0.f, -0.35f};

// The bed as a single mesh, handed to the shared look assets under the key "EnergyBed". Its origin
// is on the floor under the middle of the bed. Colour and transform are builder state: a colour
// holds for every box until the next SetColor, and each box needs its transform set before it is
// added.
std::shared_ptr<engine::Mesh> BedMesh() {
    return LookAssets::Shared().Mesh("EnergyBed", [] {
        engine::MeshBuilder b;
        b.SetColor(Hex(0x8A5A3C));  // the wooden frame, head board and foot board
        b.SetTransform(Trs({0.f, 0.22f, 0.f}));
        engine::AddRoundedBox(b, {2.5f, 0.3f, 1.2f}, 0.06f, 2);
        b.SetTransform(Trs({-1.25f, 0.6f, 0.f}));
        engine::AddRoundedBox(b, {0.12f, 1.0f, 1.2f}, 0.05f, 2);
        b.SetTransform(Trs({1.25f, 0.45f, 0.f}));
        engine::AddRoundedBox(b, {0.12f, 0.6f, 1.2f}, 0.05f, 2);
        b.SetColor(palette::white);  // mattress and pillow
        // The mattress spans 0.36 to 0.58 in height, sinking 0.01 into the frame, whose top is at
        // 0.37. The pillow overlaps the mattress by the same 0.01, so no gap shows between the
        // parts.
        b.SetTransform(Trs({0.f, 0.47f, 0.f}));
        engine::AddRoundedBox(b, {2.35f, 0.22f, 1.1f}, 0.08f, 2);
        b.SetTransform(Trs({-0.95f, 0.64f, 0.f}));
        engine::AddRoundedBox(b, {0.35f, 0.14f, 0.8f}, 0.06f, 2);
        b.SetColor(Hex(0x4A5BC4));  // the blanket over the legs
        // Slightly wider than the mattress, 1.14 against 1.1, so the blanket covers its long
        // edges. It ends at x = 0.45 + 0.725 = 1.175, level with the mattress end.
        b.SetTransform(Trs({0.45f, 0.6f, 0.f}));
        engine::AddRoundedBox(b, {1.45f, 0.1f, 1.14f}, 0.05f, 2);
        return b.Build("EnergyBed");
    });
}

// A footballer in the default outfit under the given name. It is marked untagged, so a search for
// the player's tag passes both room figures by.
engine::GameObject& BuildFigure(engine::World& world, std::string_view name, engine::Transform& parent) {
    FootballerParams look;
    look.name = std::string(name);
    look.tag = names::tags::untagged;
    return BuildFootballer(world, Outfit{}, look, &parent);
}

// Hangs the bed and both figures under one room object, so switching that object shows or hides
// them together. Positions are local to the room, which itself sits under the stage's place.
void BuildRoom(engine::World& world, const MenuStage& stage, EnergyScreen& s) {
    engine::GameObject& room =
        world.CreateGameObject(std::string(mainNames::energyRoom), &stage.place->transform());
    s.room = &room;
    engine::GameObject& bed = world.CreateGameObject(std::string(mainNames::energyBed), &room.transform());
    bed.transform().SetLocalPosition(kBedCentre);
    auto& r = bed.AddComponent<engine::MeshRenderer>();
    r.mesh = BedMesh();
    r.sharedMaterial = LookAssets::Shared().Material(looknames::kKit);
    s.sleeping = &BuildFigure(world, mainNames::sleepingPlayer, room.transform());
    s.sleeping->transform().SetLocalPosition(kSleepingAt);
    s.sleeping->transform().SetLocalEulerAngles({0.f, 180.f, -90.f});
    s.awake = &BuildFigure(world, mainNames::awakePlayer, room.transform());
    s.awake->transform().SetLocalPosition(kAwakeAt);
    s.awake->transform().SetLocalEulerAngles({0.f, 180.f, 0.f});
    // Out of bed with a hop: from the mattress to its place in front of the bed.
    auto& hop = s.awake->AddComponent<MoveFromTo>();
    hop.fromPos = room.transform().TransformPoint(kBedCentre + Vec3(0.f, 0.6f, 0.f));
    hop.toPos = kAwakeAt;
    hop.duration = 0.6f;
    hop.easeType = engine::Ease::outBack;
    // Only the sleeper stays active inside the room; both figures exist from the start and are
    // swapped by activation.
    s.awake->SetActive(false);
    // The room is not a child of the screen's root, so hiding the root would not hide it. It needs
    // its own switch, which the EnergyManager gets as its room field.
    room.SetActive(false);
}

// The dimmer is the parent of the box, its message and the OK button, so the single object kept in
// noDrinks switches the whole panel.
void BuildNoDrinksPanel(engine::World& world, engine::Transform& face, EnergyScreen& s) {
    engine::Image& dim =
        ui::Overlay(world, mainNames::noEnergyDrinksUI, face, menuSkin::ink.WithAlpha(0.6f), false);
    s.noDrinks = &dim.gameObject();
    engine::Image& box =
        ui::StyledPanel(world, names::ui::panel, dim.transform(), {900.f, 420.f}, menuSkin::DialogBox());
    engine::Text& msg = ui::StyledText(world, names::ui::body, box.transform(),
                                       "No tienes bebidas energéticas. Consíguelas en la tienda.", 44.f,
                                       {800.f, 200.f}, menuSkin::Body());
    ui::Place(ui::RectOf(msg), {0.5f, 1.f}, {0.f, -50.f});
    s.noDrinksOk = &ui::StyledButton(world, mainNames::okBtn, box.transform(), "OK", {260.f, 110.f},
                                     menuSkin::DialogButton());
    // In the 420 high box the button's top is 40 + 110 = 150 above the bottom, and the message
    // ends 50 + 200 = 250 below the top, which leaves 20 between them.
    ui::Place(ui::RectOf(*s.noDrinksOk), {0.5f, 0.f}, {0.f, 40.f});
}

// Lays out the panel from top to bottom and stores the texts and buttons the EnergyManager will
// work with. The empty title, "00:00:00" and "1" are only starting texts.
void BuildFace(engine::World& world, const MenuStage& stage, EnergyScreen& s) {
    s.face = ui::BuildMenuScreen(world, mainNames::energyHud, *stage.faces, "ENERGÍA", false);
    engine::Image& panel =
        ui::StyledPanel(world, names::ui::panel, *s.face.root, kEnergyPanel, menuSkin::ScreenPanel());
    ui::Place(ui::RectOf(panel), {0.f, 0.5f}, {80.f, -40.f});
    engine::Transform& p = panel.transform();
    s.title = &ui::StyledText(world, mainNames::energyTitleTxt, p, "", 56.f, {760.f, 90.f},
                              menuSkin::Lettering(menuSkin::accent, 5.f));
    ui::Place(ui::RectOf(*s.title), {0.5f, 1.f}, {0.f, -50.f});
    s.timer = &ui::StyledText(world, mainNames::energyTimerTxt, p, "00:00:00", 120.f, {760.f, 150.f},
                              menuSkin::ScreenTitle());
    ui::Place(ui::RectOf(*s.timer), {0.5f, 1.f}, {0.f, -160.f});
    engine::RectTransform& drinks = ui::Element(world, mainNames::drinkStock, p, {760.f, 70.f});
    ui::Place(drinks, {0.5f, 1.f}, {0.f, -330.f});
    engine::Text& caption = ui::StyledText(world, "Caption", drinks, "Bebidas energéticas:", 40.f,
                                           {560.f, 70.f}, menuSkin::Body());
    ui::Place(ui::RectOf(caption), {0.f, 0.5f}, {20.f, 0.f});
    s.drinkStock = &ui::StyledText(world, mainNames::drinkStockTxt, drinks, "1", 52.f, {160.f, 70.f},
                                   menuSkin::Lettering(menuSkin::accent, 4.f));
    ui::Place(ui::RectOf(*s.drinkStock), {1.f, 0.5f}, {-20.f, 0.f});
    s.wakeUp = &ui::StyledButton(world, mainNames::wakeUpBtn, p, "DESPERTAR", kEnergyButton,
                                 menuSkin::PanelButton());
    // The two buttons share the panel's width: this one covers 30 to 390 and the other 430 to 790
    // of 820, leaving 40 between them.
    ui::Place(ui::RectOf(*s.wakeUp), {0.f, 0.f}, {30.f, 50.f});
    s.wait = &ui::StyledButton(world, mainNames::waitBtn, p, "JUGAR", kEnergyButton, menuSkin::PlayButton());
    ui::Place(ui::RectOf(*s.wait), {1.f, 0.f}, {-30.f, 50.f});
    // The focus starts here and not on the button that spends drinks.
    s.wait->isDefaultFocus = true;
    if (engine::Text* label = ui::LabelOf(*s.wait)) label->fontSize = 64.f;  // "ESPERAR" on one line
    // Added last to the face, so it draws over the panel and its buttons.
    BuildNoDrinksPanel(world, *s.face.root, s);
}

}  // namespace

// The face is built before the root gets its LinkedScreen, since that component needs the finished
// face object.
EnergyScreen BuildEnergyScreen(engine::World& world, const MenuStage& stage) {
    EnergyScreen s;
    s.root = &ui::Screen(world, mainNames::energyUI, *stage.canvas3D).gameObject();
    BuildFace(world, stage, s);
    s.root->AddComponent<LinkedScreen>().face = &s.face.root->gameObject();
    // Added without a listener; AddEnergy looks it up on the root and connects it.
    s.root->AddComponent<engine::BackHandler>();
    BuildRoom(world, stage, s);
    s.root->SetActive(false);
    return s;
}

// Expects an EnergyScreen filled by BuildEnergyScreen. The EnergyManager it returns is a component
// of manager, not an object the caller owns.
EnergyManager& AddEnergy(engine::GameObject& manager, UIManager& navigation, const EnergyScreen& s,
                         const MenuStage& stage) {
    // The general notification component stands for all three: if manager already has it, none is
    // added again.
    if (!manager.GetComponent<GeneralNotificationManager>()) {
        manager.AddComponent<AndroidNotificationManager>();
        manager.AddComponent<IOSNotificationManager>();
        manager.AddComponent<GeneralNotificationManager>();
    }
    auto& e = manager.AddComponent<EnergyManager>();
    e.mainPlayer = stage.footballer;
    e.room = s.room;
    e.sleepingPlayer = s.sleeping;
    e.awakePlayer = s.awake;
    e.titleTxt = s.title;
    e.timerTxt = s.timer;
    e.wakeUpBtn = s.wakeUp;
    e.waitBtn = s.wait;
    e.noEnergyDrinksUI = s.noDrinks;
    e.drinkStockTxts = {s.drinkStock};
    // The callbacks hold Refs and test them before each use, so a call arriving after the
    // component is gone does nothing.
    const engine::Ref<EnergyManager> energy(&e);
    const engine::Ref<UIManager> ui(&navigation);
    navigation.modes.loadEnergyMenu = [energy] {
        if (energy) energy->LoadEnergyMenu();
    };
    navigation.modes.closeEnergyMenu = [energy] {
        if (energy) energy->CloseEnergyMenu();
    };
    // One way out for the wait button, the back key and the header arrow. It does nothing while a
    // wake-up is running, so the screen can't close in the middle of it. If the EnergyManager is
    // gone, closing still works, because only a live one can refuse.
    const auto close = [ui, energy] {
        if (ui && !(energy && energy->IsWakingUp())) ui->CloseEnergyUI();
    };
    // The price is read at the click, not when the listener is added, so a later change of
    // drinksPerWakeUp counts.
    s.wakeUp->onClick.AddListener([energy] {
        if (energy) energy->WakeUpWithDrink(energy->drinksPerWakeUp);
    });
    s.wait->onClick.AddListener(close);
    if (auto* back = s.root->GetComponent<engine::BackHandler>()) back->onBack.AddListener(close);
    if (s.face.header.back) s.face.header.back->onClick.AddListener(close);
    // Closes just the panel; the energy screen behind it stays open.
    s.noDrinksOk->onClick.AddListener([panel = engine::Ref<engine::GameObject>(s.noDrinks)] {
        if (panel) panel->SetActive(false);
    });
    return e;
}

}  // namespace game
