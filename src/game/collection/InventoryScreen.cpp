/*
 * Builds the inventory screen's object tree in code and stores the references that the rest of the
 * inventory code works through. BuildInventoryScreen finds or makes the manager, puts an
 * InventoryView on a new root, and passes that view to the tab and grid helpers, which fill in its
 * fields. The grid's content becomes the manager's slotHolder and a hidden cell its slotTemplate.
 * The view later filters the children of that same holder, so both sides must keep pointing at one
 * object. The root is switched off last, once everything hangs under it.
 */
#include "game/collection/InventoryScreen.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiEffects.h"
#include "engine/ui/UiFactory.h"
#include "game/collection/CollectionStyle.h"
#include "game/collection/CollectionUi.h"
#include "game/collection/InventoryManager.h"
#include "game/collection/InventorySlot.h"
#include "game/collection/InventoryView.h"

namespace game {

namespace style = collectionstyle;
namespace ui = collectionui;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::World;

namespace {

// Shared by the template's frame and the grid's cellSize, so a cell keeps the size its parts were
// placed for. Those parts have fixed sizes and offsets: the 170-wide name leaves (184 - 170) / 2 =
// 7 at each side, so a new size means placing them again.
constexpr Vec2 kCellSize{184.f, 236.f};

// One category tab: key completes the button's object name after "InventoryTab", label is the text
// on it, and categories holds the bits of the objects it lets through.
struct TabDef {
    const char* key;
    const char* label;
    CategoryMask categories;
};
// The position here is the tab index that SelectTab receives, and the view starts at index 0, so
// "All" has to stay first for the screen to open unfiltered. A tab may join several categories:
// Face sets bits 1, 10 and 11, which is 2 + 1024 + 2048 = 3074. wheelSpin has no tab of its own
// and passes only under "All".
constexpr std::array<TabDef, 9> kTabs{{
    {"All", "Todo", kEveryCategory},
    {"Head", "Cabeza", MaskOf(ObjectCategory::head)},
    {"Face", "Cara",
     MaskOf(ObjectCategory::face) | MaskOf(ObjectCategory::facePaint) | MaskOf(ObjectCategory::beard)},
    {"Chest", "Camisetas", MaskOf(ObjectCategory::chest)},
    {"Legs", "Pantalones", MaskOf(ObjectCategory::legs)},
    {"Foot", "Botas", MaskOf(ObjectCategory::foot)},
    {"Skin", "Piel", MaskOf(ObjectCategory::skinColor) | MaskOf(ObjectCategory::skin)},
    {"Ball", "Balones", MaskOf(ObjectCategory::ball)},
    {"Background", "Fondos", MaskOf(ObjectCategory::background)},
}};

/// The inventory components on "Manager", dressing the menu footballer.
InventoryManager& InventoryOnManager(World& world) {
    GameObject* manager = world.Find("Manager");
    if (manager == nullptr) {
        engine::Log::Info("Inventory screen: no \"Manager\" yet; made one");
        manager = &world.CreateGameObject("Manager");
        manager->tag = "Manager";
    }
    // A missing footballer does not stop the build: it is logged and the null pointer is handed
    // on.
    GameObject* player = world.Find(kMenuPlayerName);
    if (player == nullptr) engine::Log::Info("Inventory screen: no \"", kMenuPlayerName, "\" to dress");
    return AddInventoryComponents(*manager, player);
}

/// The grid's cell template: rareness frame, icon (or its stand-in), name, rareness and the equipped mark.
GameObject& BuildSlotTemplate(World& world, Transform& parent) {
    engine::Image& frame =
        ui::RoundRect(world, "Slot", parent, kCellSize, style::RarenessColor(Rareness::common), 30.f);
    // InventorySlot reaches its parts only through these references, so each one is stored as soon
    // as the part exists.
    auto& slot = frame.gameObject().AddComponent<InventorySlot>();
    auto& button = frame.gameObject().AddComponent<engine::Button>();
    button.colors.highlightedColor = Color(1.f, 1.f, 0.92f, 1.f);
    slot.button = &button;
    slot.frame = &frame;
    auto& ring = frame.gameObject().AddComponent<engine::Outline>();
    ring.effectColor = style::kInk;
    ring.effectDistance = {4.f, -4.f};

    engine::Image& inner = ui::RoundRect(world, "Inner", frame.transform(), {0.f, 0.f}, style::kCell, 24.f);
    engine::AsRect(inner.transform())->Stretch(7.f, 40.f, 7.f, 7.f);
    // Decoration ignores the pointer, so a press lands on the frame, which carries the button.
    inner.raycastTarget = false;

    engine::RectTransform& mask = engine::CreateUiElement(world, "Mask", frame.transform(), {150.f, 132.f});
    mask.SetAnchoredPosition({0.f, 36.f});
    mask.gameObject().AddComponent<engine::RectMask2D>();
    engine::Image& icon = engine::CreateUiImage(world, "Icon", mask, {132.f, 132.f});
    icon.raycastTarget = false;
    slot.icon = &icon;
    // Shares the icon's mask and is made after it, so the "?" lies over the tinted square that
    // Show leaves in the icon until the texture is ready.
    engine::Text& standIn = ui::Label(world, "StandIn", mask, "?", 96.f, {132.f, 132.f});
    slot.standIn = &standIn.gameObject();

    engine::Text& name = engine::CreateUiText(world, "Name", frame.transform(), "", 24.f, {170.f, 58.f});
    name.alignment = engine::TextAnchor::MiddleCenter;
    name.color = style::kInk;
    name.lineSpacing = 0.9f;
    name.raycastTarget = false;
    engine::AsRect(name.transform())->SetAnchoredPosition({0.f, -54.f});
    slot.nameText = &name;

    engine::Text& rareness = ui::Label(world, "Rareness", frame.transform(), "", 22.f, {170.f, 30.f});
    rareness.outlineWidth = 2.f;
    // The 30-high label spans 83 to 113 below the middle, just inside the frame's lower edge at
    // 236 / 2 = 118.
    engine::AsRect(rareness.transform())->SetAnchoredPosition({0.f, -98.f});
    slot.rarenessText = &rareness;

    engine::Image& badge =
        ui::RoundRect(world, "EquippedMark", frame.transform(), {112.f, 40.f}, style::kGo, 20.f);
    auto* badgeRect = engine::AsRect(badge.transform());
    // Both anchors sit on the top right corner, so the offset counts from there. The centre lies
    // 46 in and 6 down, and with half sizes of 56 and 20 the badge sticks out 10 to the right and
    // 14 above the frame.
    badgeRect->SetAnchors({1.f, 1.f}, {1.f, 1.f});
    badgeRect->SetAnchoredPosition({-46.f, -6.f});
    badge.raycastTarget = false;
    auto& badgeEdge = badge.gameObject().AddComponent<engine::Outline>();
    badgeEdge.effectColor = style::kInk;
    badgeEdge.effectDistance = {3.f, -3.f};
    ui::Label(world, "Text", badge.transform(), "En uso", 24.f, {112.f, 40.f});
    slot.equippedMark = &badge.gameObject();
    badge.gameObject().SetActive(false);

    // The template is a pattern and is not shown itself; among the cells in the holder,
    // ApplyFilter decides which are on.
    frame.gameObject().SetActive(false);
    return frame.gameObject();
}

/// The left column of category tabs.
void BuildTabs(World& world, Transform& panel, InventoryView& view) {
    engine::RectTransform& column = engine::CreateUiElement(world, "Tabs", panel, {250.f, 0.f});
    // Pinned to the panel's left edge over its full height. The height delta of -56 leaves 28 free
    // at top and bottom, and the grid's left margin of 300 is this 28 + 250 plus a gap of 22.
    column.SetAnchors({0.f, 0.f}, {0.f, 1.f});
    column.SetPivot({0.f, 0.5f});
    column.SetSizeDelta({250.f, -56.f});
    column.SetAnchoredPosition({28.f, 0.f});
    auto& list = column.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    list.spacing = 10.f;
    // The column sets the width, while each button keeps its own height of 80. Nine tabs with gaps
    // of 10 need 9 * 80 + 8 * 10 = 800, and one more would add 90.
    list.childControlWidth = true;
    list.childControlHeight = false;
    list.childForceExpandHeight = false;
    // Tabs are pushed in table order because InventoryView::Hook ties each button to its index; no
    // click listener is added here.
    for (const TabDef& def : kTabs) {
        engine::Button& tab = ui::RoundButton(world, std::string("InventoryTab") + def.key, column, def.label,
                                              {250.f, 80.f}, style::kPanelDeep, Color::White(), 34.f);
        InventoryView::Tab t;
        t.button = &tab;
        t.face = tab.gameObject().GetComponent<engine::Image>();
        // The label is found by its child name; if there is none it stays empty and ApplyFilter
        // skips its colour.
        if (Transform* label = tab.transform().Find("Text"))
            t.label = label->gameObject().GetComponent<engine::Text>();
        t.categories = def.categories;
        view.tabs.push_back(t);
    }
}

/// The scrolling grid right of the tabs; returns its content (the cells' holder).
engine::RectTransform& BuildGrid(World& world, Transform& panel, InventoryView& view) {
    engine::ScrollRect& scroll = engine::CreateUiScrollView(world, "Slots", panel, {0.f, 0.f}, {0.f, 0.f});
    auto* area = engine::AsRect(scroll.transform());
    area->Stretch(300.f, 28.f, 28.f, 28.f);
    scroll.gameObject().GetComponent<engine::Image>()->color = style::kPanelDeep.WithAlpha(0.55f);
    scroll.gameObject().GetComponent<engine::Image>()->type = engine::ImageType::Sliced;
    scroll.gameObject().GetComponent<engine::Image>()->cornerRadius = 26.f;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    view.scroll = &scroll;
    engine::RectTransform& content = *scroll.content.get();
    auto& grid = content.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = kCellSize;
    grid.spacing = {18.f, 20.f};
    grid.padding = {20.f, 20.f, 22.f, 22.f};
    grid.childAlignment = engine::TextAnchor::UpperCenter;
    // Grows the content to the height the grid asks for, which gives the scroll view its range.
    // Three rows take 3 * 236 + 2 * 20 = 748 plus the padding.
    auto& fit = content.gameObject().AddComponent<engine::ContentSizeFitter>();
    fit.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;

    // Hangs on the scroll area and not on the content, so the grid does not lay it out as a cell
    // and it stays put while the cells scroll.
    engine::Text& empty =
        ui::Label(world, "EmptyTxt", *area, "Aún no tienes objetos de este tipo.", 40.f, {700.f, 140.f});
    view.emptyText = &empty.gameObject();
    empty.gameObject().SetActive(false);
    return content;
}

}  // namespace

InventoryScreen BuildInventoryScreen(World& world, Transform& parent) {
    InventoryScreen screen;
    InventoryManager& inventory = InventoryOnManager(world);
    screen.inventory = &inventory;

    engine::RectTransform& root = engine::CreateUiElement(world, kInventoryScreenName, parent);
    root.Stretch();
    screen.root = &root.gameObject();
    // The view is added before its fields are set. Hook and ApplyFilter both accept a missing
    // manager and an empty tab list, and Hook tries again at the next enable.
    auto& view = root.gameObject().AddComponent<InventoryView>();
    view.inventory = &inventory;
    screen.view = &view;

    // The navigation connects the back button.
    screen.backButton =
        &ui::Header(world, root, "InventoryBackBtn", "Inventario", "Toca un objeto para ponértelo");

    engine::Image& panel = ui::SkinPanel(world, "Panel", root, {0.f, 0.f});
    auto* panelRect = engine::AsRect(panel.transform());
    // With a zero size delta the panel is exactly the anchored area: in a 1000 by 1000 parent it
    // is 580 wide and 780 high, leaving room above for the header and to the right.
    panelRect->SetAnchors({0.02f, 0.04f}, {0.6f, 0.82f});
    panelRect->SetSizeDelta({0.f, 0.f});
    BuildTabs(world, panel.transform(), view);
    engine::RectTransform& content = BuildGrid(world, panel.transform(), view);
    screen.slotHolder = &content;

    inventory.slotHolder = &content;
    // Parented to the root and not to the content, so neither the grid layout nor ApplyFilter's
    // walk over the holder's children meets the template.
    inventory.slotTemplate = &BuildSlotTemplate(world, root);
    root.gameObject().SetActive(false);
    return screen;
}

}  // namespace game
