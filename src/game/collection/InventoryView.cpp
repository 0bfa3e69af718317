/*
 * Filters the inventory grid by category tab. Hook subscribes once to the manager's onSlotsBuilt
 * and to the tab buttons. A rebuilt grid, a click through SelectTab and enabling the view all end
 * in ApplyFilter, which recolours the tabs and switches existing cells on or off without creating
 * or destroying them.
 */
#include "game/collection/InventoryView.h"

#include "engine/core/GameObject.h"
#include "game/collection/CollectionStyle.h"
#include "game/collection/InventoryManager.h"
#include "game/collection/InventorySlot.h"

namespace game {

namespace style = collectionstyle;

void InventoryView::Hook() {
    InventoryManager* inv = inventory.get();
    // A non-zero builtListener marks the view as hooked, so Start and repeated enables do not add
    // listeners twice. Without a manager nothing is recorded and a later call tries again.
    if (inv == nullptr || builtListener != 0) return;
    // The listeners hold a checked reference instead of this, so one that outlives the view does
    // nothing.
    engine::Ref<InventoryView> self(this);
    builtListener = inv->onSlotsBuilt.AddListener([self] {
        if (InventoryView* view = self.get()) view->ApplyFilter();
    });
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].button)
            tabs[i].button->onClick.AddListener([self, i] {
                if (InventoryView* view = self.get()) view->SelectTab(int(i));
            });
}

void InventoryView::Start() { Hook(); }

// The navigation fills the grid as it opens the screen (PopulateInventorySlots); showing it only
// applies the tab.
void InventoryView::OnEnable() {
    Hook();
    ApplyFilter();
}

void InventoryView::SelectTab(int index) {
    if (index < 0 || index >= int(tabs.size())) return;
    selected = index;
    ApplyFilter();
    if (engine::ScrollRect* s = scroll.get()) {
        s->StopMovement();
        s->SetVerticalNormalizedPosition(1.f);
    }
}

void InventoryView::ApplyFilter() {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const bool on = int(i) == selected;
        if (tabs[i].face) tabs[i].face->color = on ? style::kAccent : style::kPanelDeep;
        if (tabs[i].label) tabs[i].label->color = on ? style::kInk : engine::Color::White();
    }
    const CategoryMask mask =
        selected < int(tabs.size()) ? tabs[std::size_t(selected)].categories : kEveryCategory;
    InventoryManager* inv = inventory.get();
    int shown = 0;
    if (inv != nullptr && inv->slotHolder)
        for (engine::Transform* child : inv->slotHolder->Children()) {
            engine::GameObject& cell = child->gameObject();
            // Cells about to be destroyed can still be among the children; counting them would
            // keep the empty note hidden.
            if (cell.IsPendingDestroy()) continue;
            auto* slot = cell.GetComponent<InventorySlot>();
            // Under the Face mask 3074 a beard (bit 2048) passes and a head (bit 1) does not. A
            // cell without an object is switched off under every tab.
            const bool on = slot && slot->Object() && (mask & MaskOf(slot->Object()->category)) != 0;
            if (cell.activeSelf() != on) cell.SetActive(on);
            shown += on ? 1 : 0;
        }
    if (emptyText && emptyText->activeSelf() != (shown == 0)) emptyText->SetActive(shown == 0);
}

}  // namespace game
