/*
 * Draws the item icons in catalogue order and keeps them for the whole process. StepItemIconWarmUp
 * advances the shared next index, and ReadyItemIcon hands out only what lies below it.
 */
#include "game/collection/ItemIconCache.h"

#include <chrono>
#include <vector>

#include "game/content/LookCatalogue.h"

namespace game {

namespace {

struct IconWarmUp {
    std::vector<std::shared_ptr<engine::Texture>> icons;  // by look index
    std::size_t next = 0;
};

IconWarmUp& State() {
    static IconWarmUp state;
    // Sized on first use, one entry per look, so both functions can index it like LookCatalogue().
    if (state.icons.empty()) state.icons.resize(LookCatalogue().size());
    return state;
}

}  // namespace

bool StepItemIconWarmUp(double budgetMs) {
    IconWarmUp& s = State();
    const auto looks = LookCatalogue();
    const auto start = std::chrono::steady_clock::now();
    while (s.next < looks.size()) {
        s.icons[s.next] = ItemIconTexture(looks[s.next], kSlotIconSize);
        ++s.next;
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        // Checked after drawing, so even a budget of 0 draws one icon and the waiting loop makes
        // progress.
        if (spent.count() >= budgetMs) break;
    }
    return s.next >= looks.size();
}

void WaitForItemIconWarmUp() {
    while (!StepItemIconWarmUp(1e9)) {
    }
}

bool IsItemIconWarmUpDone() { return State().next >= LookCatalogue().size(); }

std::shared_ptr<engine::Texture> ReadyItemIcon(std::string_view id) {
    IconWarmUp& s = State();
    const auto looks = LookCatalogue();
    const ItemLook* look = FindLookItem(id);
    if (look == nullptr) return nullptr;
    // The pointer's distance from the start is the look's index, which needs FindLookItem to point
    // into this same catalogue.
    const auto i = static_cast<std::size_t>(look - looks.data());
    return i < s.next ? s.icons[i] : nullptr;
}

}  // namespace game
