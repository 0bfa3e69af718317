/*
 * Switches the profile stage on and off with the screen and writes the rows of equipped objects.
 * Enabling does not refresh the contents: Refresh has to be called for that, and it dresses the
 * figure before it rebuilds the rows. Both steps work on the inventory held by the ProfileManager.
 */
#include "game/collection/ProfileView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/collection/CollectionStyle.h"
#include "game/collection/CollectionUi.h"
#include "game/collection/InventoryManager.h"
#include "game/collection/ItemIconCache.h"
#include "game/collection/ProfileManager.h"

namespace game {

namespace style = collectionstyle;
namespace ui = collectionui;

void ProfileView::OnEnable() {
    if (stage && !stage->activeSelf()) stage->SetActive(true);
}

void ProfileView::Refresh() {
    // Dressing comes first because DressCharacter may fill in the manager's inventory, which
    // RefreshLook needs.
    if (ProfileManager* p = profile.get()) p->DressCharacter();
    RefreshLook();
}

void ProfileView::OnDisable() {
    if (stage && stage->activeSelf()) stage->SetActive(false);
}

void ProfileView::RefreshLook() {
    engine::Transform* list = lookList.get();
    ProfileManager* p = profile.get();
    InventoryManager* inv = p ? p->inventory.get() : nullptr;
    // Without a list or an inventory the old rows and the empty note stay as they were.
    if (list == nullptr || inv == nullptr) return;
    engine::World& world = gameObject().world();
    for (engine::Transform* row : list->Children()) {
        // Destroyed objects can remain among the children for a while, so the old rows are
        // switched off first and do not show beside the new ones.
        row->gameObject().SetActive(false);
        world.Destroy(row->gameObject());
    }
    const auto worn = inv->GetPlayerFullEquipation();
    for (const UnlockableObject* o : worn) {
        engine::Image& row = ui::RoundRect(world, o->id, *list, {420.f, 96.f}, style::kPanelDeep, 26.f);
        row.raycastTarget = false;
        engine::Image& tile = ui::RoundRect(world, "IconTile", row.transform(), {80.f, 80.f},
                                            style::RarenessColor(o->rareness), 18.f);
        // The tile covers -200 to -120 in a row reaching from -210 to 210; the texts begin at 50 -
        // 150 = -100, clear of it.
        engine::AsRect(tile.transform())->SetAnchoredPosition({-160.f, 0.f});
        engine::Image& icon = engine::CreateUiImage(world, "Icon", tile.transform(), {72.f, 72.f});
        icon.raycastTarget = false;
        // An icon that is not ready leaves a faint white square, which stays until the rows are
        // next rebuilt.
        if (auto texture = ReadyItemIcon(o->id))
            icon.sprite = engine::UiTextures::SpriteFor(texture);
        else
            icon.color = engine::Color::White().WithAlpha(0.35f);
        engine::Text& name = ui::Label(world, "Name", row.transform(), o->displayName, 30.f, {300.f, 44.f},
                                       engine::TextAnchor::MiddleLeft);
        engine::AsRect(name.transform())->SetAnchoredPosition({50.f, 14.f});
        engine::Text& kind =
            ui::Label(world, "Category", row.transform(), std::string(style::CategoryLabel(o->category)),
                      22.f, {300.f, 30.f}, engine::TextAnchor::MiddleLeft);
        kind.color = style::kAccent;
        kind.outlineWidth = 0.f;
        engine::AsRect(kind.transform())->SetAnchoredPosition({50.f, -22.f});
    }
    if (emptyText) emptyText->SetActive(worn.empty());
}

}  // namespace game
