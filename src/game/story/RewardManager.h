#pragma once
// The reward screen on "Manager" of "Main": GiveRewards grants a list of rewards at once, then
// presents them one by one over a screen that hides the rest of the interface — an object worn by the
// preview footballer, a power-up by its picture, each with its name in capitals and the success sound.
// The continue button calls NextReward; after the last one the screen closes and the follow-up runs.
//
// A reward that names no known object and no power-up is left out with a log line; the others are
// granted and shown, and the follow-up always runs once (an empty list closes at once and runs it).
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/collection/CollectionServices.h"
#include "game/story/Reward.h"

namespace game {

class DressableCharacter;
class InventoryManager;
struct UnlockableObject;

/// How a power-up shows on the reward screen.
struct PowerUpLook {
    std::string displayName;  // Spanish; shown upper-cased
    engine::Sprite displayImg;
};

class RewardManager final : public engine::Component, public RewardGiver {
    MM_COMPONENT(RewardManager)
public:
    engine::Ref<DressableCharacter> previewPlayer;  // wears an object reward (shown in the interface)
    engine::Ref<engine::GameObject> previewFigure;  // what is shown or hidden with it; its object when unset
    engine::Ref<engine::Image> previewImageIcon;    // a power-up's picture; its parent is the icon frame
    engine::Ref<engine::GameObject> rewardUI;
    engine::Ref<engine::Text> rewardTxt;
    std::vector<engine::Ref<engine::GameObject>> restOfUI;  // hidden while the reward screen is up
    std::vector<Reward> testWearables;                      // TestReward's list
    engine::Ref<InventoryManager> inventory;                // on this object; looked up at Start when unset
    /// The power-up's name and picture (unset: its member name and no picture).
    std::function<PowerUpLook(PowerUp)> powerUpLook;

    std::vector<Reward> rewardList;  // being presented (the valid entries only)
    int rewardIndex = -1;            // on screen; -1 before the first
    std::function<void()> postAction;

    /// Grants every valid reward (list order), then presents them; andThen runs once after the last.
    /// A call while presenting replaces the list and starts again at its first reward.
    void GiveRewards(std::span<const Reward> rewards, std::function<void()> andThen);
    /// The same without a follow-up (one stored by an earlier call is kept).
    void GiveRewards(std::span<const Reward> rewards);
    /// Collectable objects, in order (RewardGiver: outfits, packs, the World Cup).
    void GiveRewards(std::span<const UnlockableObject* const> objects) override;
    /// Shows the next reward, or closes the screen and runs the follow-up.
    void NextReward();
    void OpenReward();
    void CloseReward();
    void ResetReward();
    void TestReward();

    [[nodiscard]] bool IsPresenting() const { return isOpen; }
    /// The reward on screen, or null.
    [[nodiscard]] const Reward* CurrentReward() const;
    /// The name shown for a reward: the object's displayName, else the power-up's, upper-cased.
    [[nodiscard]] std::string RewardName(const Reward& reward) const;

    void Start() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    [[nodiscard]] const UnlockableObject* ObjectOf(const Reward& reward) const;
    [[nodiscard]] bool IsValid(const Reward& reward) const;
    void Grant(const Reward& reward);
    void ShowObject(const UnlockableObject& object);
    void ShowPowerUp(PowerUp powerUp);
    void SetPreviewShown(bool isShown);
    void SetIconShown(bool isShown);

    bool isOpen = false;  // from OpenReward to CloseReward
};

}  // namespace game
