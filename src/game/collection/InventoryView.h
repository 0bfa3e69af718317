#pragma once
// The inventory screen's own behaviour: the grid is filled when the screen is shown, and category tabs
// filter it (the cells of other categories are switched off; an empty tab says so).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/collection/ObjectTypes.h"

namespace game {

class InventoryManager;

/// Bits of ObjectCategory values.
using CategoryMask = std::uint32_t;
[[nodiscard]] constexpr CategoryMask MaskOf(ObjectCategory c) { return CategoryMask(1) << unsigned(c); }
inline constexpr CategoryMask kEveryCategory = ~CategoryMask(0);

class InventoryView final : public engine::Component {
    MM_COMPONENT(InventoryView)
public:
    struct Tab {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image> face;
        engine::Ref<engine::Text> label;
        CategoryMask categories = kEveryCategory;
    };
    engine::Ref<InventoryManager> inventory;
    std::vector<Tab> tabs;
    engine::Ref<engine::GameObject> emptyText;  // shown when the tab has no object
    engine::Ref<engine::ScrollRect> scroll;     // back to the top on a new tab

    /// Shows only the cells of that tab's categories.
    void SelectTab(int index);
    /// Switches the cells on or off for the current tab.
    void ApplyFilter();
    [[nodiscard]] int SelectedTab() const { return selected; }

    void Start() override;
    void OnEnable() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    void Hook();
    int selected = 0;
    int builtListener = 0;
};

}  // namespace game
