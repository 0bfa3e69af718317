#include "game/collection/ItemIconCache.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "game/content/LookCatalogue.h"

namespace game {

namespace {

struct IconWarmUp {
    std::vector<std::shared_ptr<engine::Texture>> icons;  // by look index; written before its flag
    std::unique_ptr<std::atomic<bool>[]> ready;
    std::atomic<bool> stop{false};
    std::thread worker;
    std::once_flag started;

    ~IconWarmUp() {
        stop = true;
        if (worker.joinable()) worker.join();
    }
};

IconWarmUp& State() {
    static IconWarmUp state;
    return state;
}

}  // namespace

void StartItemIconWarmUp() {
    IconWarmUp& s = State();
    std::call_once(s.started, [&s] {
        const auto looks = LookCatalogue();
        s.icons.resize(looks.size());
        s.ready = std::make_unique<std::atomic<bool>[]>(looks.size());
        s.worker = std::thread([&s, looks] {
            for (std::size_t i = 0; i < looks.size() && !s.stop; ++i) {
                s.icons[i] = ItemIconTexture(looks[i], kSlotIconSize);
                s.ready[i].store(true, std::memory_order_release);
            }
        });
    });
}

void WaitForItemIconWarmUp() {
    StartItemIconWarmUp();
    IconWarmUp& s = State();
    if (s.worker.joinable()) s.worker.join();
}

std::shared_ptr<engine::Texture> ReadyItemIcon(std::string_view id) {
    IconWarmUp& s = State();
    if (!s.ready) return nullptr;
    const auto looks = LookCatalogue();
    const ItemLook* look = FindLookItem(id);
    if (look == nullptr) return nullptr;
    const auto i = static_cast<std::size_t>(look - looks.data());
    if (i >= s.icons.size() || !s.ready[i].load(std::memory_order_acquire)) return nullptr;
    return s.icons[i];
}

}  // namespace game
