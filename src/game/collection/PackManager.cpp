/*
 * Keeps the counts of unopened packs in saved keys, shows them as cards and opens one at a time.
 * LoadPacksUI rebuilds the cards from the counts and ties each button to OpenPack. That draws the
 * objects first, plays the animation, and leaves a callback to grant them, lower the count and
 * rebuild the cards. The isOpening flag spans this whole stretch and is cleared by the callback or
 * by OnDisable. DrawPack changes neither counts nor cards.
 */
#include "game/collection/PackManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/animations/ObjectAnimator.h"
#include "game/collection/CollectionServices.h"
#include "game/collection/InventoryManager.h"
#include "game/collection/QuickMatchCustomizer.h"
#include "game/save/SavedKeys.h"

namespace game {

namespace {

constexpr std::string_view kOpenBtn = "OpenBtn";
constexpr std::string_view kQuantityTxt = "QuantityTxt";

// The pool must hold at least one entry; DrawPack tests for that before both of its calls.
const UnlockableObject* PickFrom(const std::vector<const UnlockableObject*>& pool) {
    return pool[size_t(engine::Random::Range(0, int(pool.size())))];
}

}  // namespace

// The limits arrive in the order head, face, beard, chest, legs, foot. LimitAt lists the fields in
// the same order, so the two must change together.
void PackScriptable::Apply(const PackDefinition& d) {
    type = d.type;
    displayName = d.displayName;
    itemsPerPack = d.itemsPerPack;
    allItemsInPack = d.allItemsInPack;
    headLimit = d.limits[0];
    faceLimit = d.limits[1];
    beardLimit = d.limits[2];
    chestLimit = d.limits[3];
    legsLimit = d.limits[4];
    footLimit = d.limits[5];
}

// Reads the fields on every call, so a limit changed after Apply counts at once. An index past the
// six limits means no limit.
int PackScriptable::LimitAt(size_t i) const {
    const std::array limits{headLimit, faceLimit, beardLimit, chestLimit, legsLimit, footLimit};
    return i < limits.size() ? limits[i] : kNoLimit;
}

std::vector<const UnlockableObject*> DrawPack(const PackScriptable& pack, std::span<const TeamOutfit> teams) {
    if (pack.type == PackType::wcRandomFullTeam) {
        if (teams.empty()) {
            engine::Log::Error("Packs: the full-team pack has no team outfit to give; nothing drawn");
            return {};
        }
        return teams[size_t(engine::Random::Range(0, int(teams.size())))].items;
    }
    // A copy, because the draw removes entries and the pack's own list must stay whole. Nulls go
    // first, since a null pick means below that the pool ran dry.
    std::vector<const UnlockableObject*> pool = pack.allItemsInPack;
    std::erase(pool, nullptr);
    std::vector<const UnlockableObject*> selection;
    std::array<int, kLimitedCategories.size()> counters{};
    for (int n = 0; n < pack.itemsPerPack; ++n) {
        if (pool.empty()) break;
        const UnlockableObject* pick = PickFrom(pool);
        for (size_t i = 0; i < kLimitedCategories.size() && pick != nullptr; ++i) {
            const int limit = pack.LimitAt(i);
            // Example with a head limit of 1 and one head already drawn: a second head finds
            // counters[0] at 1, not below the limit, so all heads leave the pool. The new pick is
            // then checked from the next category on.
            if (pick->category != kLimitedCategories[i] || limit == kNoLimit || counters[i] < limit) continue;
            std::erase_if(pool,
                          [&](const UnlockableObject* o) { return o->category == kLimitedCategories[i]; });
            pick = pool.empty() ? nullptr : PickFrom(pool);
        }
        if (pick == nullptr) break;
        selection.push_back(pick);
        // Removes every entry equal to the pick, so an object listed twice is likelier to be drawn
        // but cannot come up twice.
        std::erase(pool, pick);
        for (size_t i = 0; i < kLimitedCategories.size(); ++i)
            if (pick->category == kLimitedCategories[i]) ++counters[i];
    }
    if (int(selection.size()) < pack.itemsPerPack)
        engine::Log::Error("Packs: the pool of \"", pack.displayName, "\" ran out after ", selection.size(),
                           " of ", pack.itemsPerPack, " objects");
    return selection;
}

int PackManager::CountOf(PackType type) { return savedKeys::Packs(type).Get(); }

void PackManager::AddPack(const PackScriptable& pack) { AddPack(pack.type); }

void PackManager::AddPack(PackType type) {
    const auto key = savedKeys::Packs(type);
    // A negative stored count is treated as zero, so adding to -2 gives 1.
    key.Set(std::max(0, key.Get()) + 1);
}

// Returns the first template of that type, skipping empty references, or null when there is none.
PackScriptable* PackManager::GetPackByPackType(PackType type) const {
    for (const engine::Ref<PackScriptable>& p : allPacks)
        if (p && p->type == type) return p.get();
    return nullptr;
}

// If disabling cuts an opening short, its callback does not clear the flag, and without this
// OpenPack would refuse every later pack.
void PackManager::OnDisable() { isOpening = false; }

void PackManager::LoadPacksUI() {
    engine::Transform* holder = packsHolder.get();
    if (holder == nullptr) return;
    for (engine::Transform* child : holder->Children()) gameObject().world().Destroy(child->gameObject());
    for (PackType type : allPackTypes) {
        const int n = CountOf(type);
        // Looked up only for a positive count. With none the definition stays null, but the card
        // loop then runs zero times and does not touch it.
        PackScriptable* definition = n > 0 ? GetPackByPackType(type) : nullptr;
        if (n > 0 && definition == nullptr) {
            engine::Log::Error("Packs: ", n, " packs of type ", ToName(type),
                               " have no definition; not shown");
            continue;
        }
        for (int i = 0; i < n; ++i) {
            engine::SpawnParams params;
            params.parent = holder;
            params.name = "Pack-" + std::string(ToName(type));
            engine::GameObject& card = gameObject().world().Instantiate(definition->gameObject(), params);
            card.SetActive(true);
            PackScriptable* copy = card.GetComponent<PackScriptable>();
            if (engine::Transform* btn = card.transform().Find(kOpenBtn)) {
                if (auto* button = btn->gameObject().GetComponent<engine::Button>()) {
                    // Leaves the button with just the listener added below, so one press makes one
                    // call to OpenPack.
                    button->onClick.RemoveAllListeners();
                    engine::Ref<PackManager> self(this);
                    // Holds the card's own copy of the description, not the template. The listener
                    // does nothing once the manager or the card is gone.
                    engine::Ref<PackScriptable> pack(copy);
                    button->onClick.AddListener([self, pack] {
                        if (self && pack) self->OpenPack(*pack);
                    });
                }
            }
            if (engine::Transform* q = card.transform().Find(kQuantityTxt))
                if (auto* text = q->gameObject().GetComponent<engine::Text>())
                    text->text = std::to_string(definition->itemsPerPack) + " " + UpperCase(wordForItems);
        }
    }
    // Runs after every rebuild, including one that shows no cards, but not when there is no
    // holder.
    if (onPacksChanged) onPacksChanged();
}

void PackManager::OpenPack(const PackScriptable& pack) {
    if (isOpening) {
        engine::Log::Info("Packs: an opening is running; ", ToName(pack.type), " not opened");
        return;
    }
    // The stored count decides, not the card: a card still on screen after its count reached zero
    // opens nothing.
    if (CountOf(pack.type) <= 0) return;
    // The objects are settled before the animation starts; the callback only hands over this
    // selection.
    std::vector<const UnlockableObject*> selection = DrawPack(pack, teams);
    isOpening = true;
    // Copied because pack usually lives on a card, which a rebuild may destroy before the callback
    // runs.
    const PackType type = pack.type;
    ShowAnimationAndThen(pack, [this, type, selection = std::move(selection)] {
        isOpening = false;
        // The reward screen takes the whole selection when there is one. Otherwise each object is
        // unlocked directly, through the inventory reference or else the component on this object.
        if (RewardGiver* rewards = GetService<RewardGiver>(gameObject()))
            rewards->GiveRewards(selection);
        else if (InventoryManager* inv =
                     inventory ? inventory.get() : gameObject().GetComponent<InventoryManager>())
            for (const UnlockableObject* o : selection) inv->UnlockObjectBy(*o);
        // Read again: something may have added a pack of this type while the animation ran.
        const auto key = savedKeys::Packs(type);
        key.Set(std::max(0, key.Get() - 1));
        LoadPacksUI();
    });
}

// Runs before an opening to clear leftovers and after it to remove the copy. The scale goes back
// to 1 so that the next copy does not inherit what an animation left on the holder.
void PackManager::ResetAnim() {
    engine::Transform* holder = animPackHolder.get();
    if (holder == nullptr) return;
    for (engine::Transform* child : holder->Children()) gameObject().world().Destroy(child->gameObject());
    holder->SetLocalScale(engine::Vec3(1.f));
}

void PackManager::ShowAnimationAndThen(const PackScriptable& pack, std::function<void()> action) {
    ResetAnim();
    // Stays 0 without a holder or an animator; the action still runs, through the same routine.
    float duration = 0.f;
    if (engine::Transform* holder = animPackHolder.get()) {
        engine::SpawnParams params;
        params.parent = holder;
        engine::GameObject& copy = gameObject().world().Instantiate(pack.gameObject(), params);
        copy.SetActive(true);
        // The card was placed by the cards' grid: centre the copy in the holder instead.
        if (auto* rect = engine::AsRect(copy.transform())) {
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->SetPivot({0.5f, 0.5f});
            rect->SetAnchoredPosition({0.f, 0.f});
        }
        // The copy is only for show, so its open button is hidden.
        if (engine::Transform* btn = copy.transform().Find(kOpenBtn)) btn->gameObject().SetActive(false);
        if (auto* animator = holder->gameObject().GetComponent<ObjectAnimator>()) {
            // The wait covers delay and tween together: a delay of 0.5 and a tween of 1.5 give 2
            // seconds.
            duration = animator->tweenTime + animator->startDelay;
            // Switched on before Animate so that the animation starts with the overlay showing;
            // the same call further down serves the case without an animator.
            if (openPackUI) openPackUI->gameObject().SetActive(true);
            animator->Animate();
        }
    }
    if (openPackUI) openPackUI->gameObject().SetActive(true);
    AfterAnimation(duration, std::move(action));
}

void PackManager::AfterAnimation(float animDur, std::function<void()> postAction) {
    StartRoutine(AfterAnimationRoutine(animDur, std::move(postAction)));
}

// Both parameters are taken by value so that the coroutine keeps its own copies while suspended; a
// reference to the caller's function could dangle by the time it resumes.
engine::Routine PackManager::AfterAnimationRoutine(float animDur, std::function<void()> postAction) {
    co_await engine::WaitSeconds{animDur};
    if (openPackUI) openPackUI->gameObject().SetActive(false);
    // The overlay and the copy are gone before the action runs, so the rewards appear on a cleared
    // screen.
    ResetAnim();
    if (postAction) postAction();
}

void GrantPacksForTesters() {
    for (PackType type : allPackTypes) {
        const auto key = savedKeys::Packs(type);
        // Raises a count to at least 1 and never lowers it: 0 becomes 1 and 3 stays 3, so repeated
        // calls do not pile up packs.
        key.Set(std::max(1, key.Get()));
    }
}

}  // namespace game
