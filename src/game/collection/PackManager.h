#pragma once
// Item packs on "Main" › "Manager": the unopened packs as cards on the packs screen (one card per pack,
// the secure counts "gameData_packs_{type}"), the draw under per-category limits, the opening animation
// and the hand-over to the reward screen. A count is lowered only once the animation has run, so an
// opening cut short leaves the pack where it was and grants nothing.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/collection/PackType.h"
#include "game/data/PackCatalogue.h"

namespace game {

class InventoryManager;

/// One pack's description, on each pack's card template (the card shown on the packs screen: a button
/// child "OpenBtn" and a text child "QuantityTxt").
class PackScriptable final : public engine::Component {
    MM_COMPONENT(PackScriptable)
public:
    PackType type = PackType::wc3RandomItems;
    std::string displayName;
    int itemsPerPack = 3;
    std::vector<const UnlockableObject*> allItemsInPack;
    int headLimit = 1, faceLimit = 1, beardLimit = 1, chestLimit = 1, legsLimit = 1,
        footLimit = 1;  // -1: none

    void Apply(const PackDefinition& definition);
    /// The limit of kLimitedCategories[i].
    [[nodiscard]] int LimitAt(size_t i) const;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

/// Draws pack's objects: uniform picks without repeats, each checked against the limits in the order of
/// kLimitedCategories (a category at its limit leaves the pool and the pick is drawn again; a check
/// already passed is not repeated). Stops early, with a log line, when the pool runs dry. The
/// full-team pack gives one of teams' outfits instead, whatever itemsPerPack says.
[[nodiscard]] std::vector<const UnlockableObject*> DrawPack(const PackScriptable& pack,
                                                            std::span<const TeamOutfit> teams);

class PackManager final : public engine::Component {
    MM_COMPONENT(PackManager)
public:
    engine::Ref<engine::GameObject> packsUI;
    engine::Ref<engine::Transform> packsHolder;     // the cards' parent
    engine::Ref<engine::Transform> openPackUI;      // the opening overlay
    engine::Ref<engine::Transform> animPackHolder;  // carries the ObjectAnimator
    std::string wordForItems = "items";
    std::vector<engine::Ref<PackScriptable>> allPacks;  // card templates, one per type
    std::vector<TeamOutfit> teams;                      // what the full-team pack gives
    // The reward screen is the RewardGiver on this object, looked up when an opening ends (it is not a
    // component type this module knows, so no checked handle can hold it).
    engine::Ref<InventoryManager> inventory;  // fetched when needed
    /// Runs after each opening's follow-up (the screen refreshes its empty note).
    std::function<void()> onPacksChanged;

    /// Adds one unopened pack of the pack's type.
    void AddPack(const PackScriptable& pack);
    void AddPack(PackType type);
    void LoadPacksUI();
    [[nodiscard]] PackScriptable* GetPackByPackType(PackType type) const;
    /// Draws, animates, rewards, then lowers the count; refused while another opening runs.
    void OpenPack(const PackScriptable& pack);
    void ShowAnimationAndThen(const PackScriptable& pack, std::function<void()> action);
    void ResetAnim();
    void AfterAnimation(float animDur, std::function<void()> postAction);

    [[nodiscard]] bool IsOpening() const { return isOpening; }
    [[nodiscard]] static int CountOf(PackType type);

    void OnDisable() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    engine::Routine AfterAnimationRoutine(float animDur, std::function<void()> postAction);

    bool isOpening = false;
};

/// Gives one pack of every type (testers: --unlock-all and the MM_UNLOCK_ALL build).
void GrantPacksForTesters();

}  // namespace game
