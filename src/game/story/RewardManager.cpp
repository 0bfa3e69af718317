/*
 * Unlocks a list of rewards and then presents them one by one on the reward screen. GiveRewards
 * drops invalid entries, grants the rest, opens the screen and calls NextReward for the first;
 * each later NextReward shows the following one. The call after the last reward closes the screen
 * and runs the stored follow-up. isOpen, rewardList and rewardIndex hold the progress between
 * calls, and granting does not depend on how far the player gets through the screen.
 */
#include "game/story/RewardManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/collection/DressableCharacter.h"
#include "game/collection/InventoryManager.h"
#include "game/collection/QuickMatchCustomizer.h"
#include "game/match/PowerUpKeys.h"
#include "game/services/SoundManager.h"

namespace game {

void RewardManager::Start() {
    if (!inventory) inventory = gameObject().GetComponent<InventoryManager>();
}

const UnlockableObject* RewardManager::ObjectOf(const Reward& reward) const {
    if (reward.objectId.empty() || !inventory) return nullptr;
    return inventory->GetUnlockableByID(reward.objectId);
}

bool RewardManager::IsValid(const Reward& reward) const {
    // An unknown object id rejects the whole reward, even if it also carries a valid power-up.
    // Without an inventory, every reward that names an object is rejected.
    if (!reward.objectId.empty() && ObjectOf(reward) == nullptr) return false;
    return !reward.objectId.empty() || reward.powerUp != PowerUp::none;
}

void RewardManager::GiveRewards(std::span<const Reward> rewards, std::function<void()> andThen) {
    // An empty andThen leaves a follow-up stored earlier in place, so a second list given while
    // the screen is open still ends with the first caller's action.
    if (andThen) postAction = std::move(andThen);
    // A bad entry is left out rather than refusing the list: the caller's follow-up (the screen that
    // waits for the rewards to close) must run whatever the data says.
    std::vector<Reward> valid;
    valid.reserve(rewards.size());
    for (const Reward& r : rewards) {
        if (IsValid(r))
            valid.push_back(r);
        else
            engine::Log::Error("Rewards: ", r.Describe(),
                               " is neither a known object nor a power-up; left out",
                               inventory ? "" : " (no inventory here)");
    }
    for (const Reward& r : valid) Grant(r);
    OpenReward();
    rewardList = std::move(valid);
    // NextReward increments before it reads, so -1 makes it start at element 0. With an empty
    // list, 0 >= 0 closes the screen at once and the follow-up still runs.
    rewardIndex = -1;
    NextReward();
}

void RewardManager::GiveRewards(std::span<const Reward> rewards) { GiveRewards(rewards, {}); }

void RewardManager::GiveRewards(std::span<const UnlockableObject* const> objects) {
    std::vector<Reward> rewards;
    rewards.reserve(objects.size());
    // A null pointer becomes an empty reward, which IsValid rejects and logs, so it is never
    // dereferenced.
    for (const UnlockableObject* o : objects) rewards.push_back(o ? Reward::Object(o->id) : Reward{});
    GiveRewards(rewards, {});
}

void RewardManager::Grant(const Reward& reward) {
    if (!reward.objectId.empty() && inventory) inventory->UnlockObjectBy(reward.objectId);
    if (reward.powerUp != PowerUp::none) savedKeys::PowerUpUnlocked(reward.powerUp).Set(1);
}

void RewardManager::NextReward() {
    if (!isOpen) return;  // a press after the screen closed
    rewardIndex += 1;
    // With two rewards, the calls reach index 0, 1 and then 2, and the third closes the screen.
    // Closing has to come before the follow-up, or it would shut a screen that the follow-up had
    // just opened and clear its list.
    if (rewardIndex >= int(rewardList.size())) {
        CloseReward();
        // Taken out first: the follow-up may give rewards again and store a new one.
        std::function<void()> action = std::move(postAction);
        postAction = nullptr;
        if (action) action();
        return;
    }
    const Reward& reward = rewardList[std::size_t(rewardIndex)];
    // A reward with both parts shows only its object, though Grant has given the power-up too.
    // RewardName makes the same choice, so picture and label agree.
    if (const UnlockableObject* o = ObjectOf(reward))
        ShowObject(*o);
    else
        ShowPowerUp(reward.powerUp);
    if (rewardTxt) rewardTxt->text = RewardName(reward);
    if (SoundManager::sharedInstance)
        SoundManager::sharedInstance->PlaySoundEffect(SoundEffect::success1, &gameObject());
}

std::string RewardManager::RewardName(const Reward& reward) const {
    if (const UnlockableObject* o = ObjectOf(reward)) return UpperCase(o->displayName);
    if (reward.powerUp != PowerUp::none)
        return UpperCase(powerUpLook ? powerUpLook(reward.powerUp).displayName
                                     : std::string(ToName(reward.powerUp)));
    return {};
}

void RewardManager::ShowObject(const UnlockableObject& object) {
    if (previewPlayer && inventory) {
        const UnlockableObject* items[] = {&object};
        inventory->EquipCharacter(*previewPlayer, items, true);
    }
    // The previous reward may have been a power-up, so its icon is hidden here; ShowPowerUp does
    // the reverse with the figure.
    SetIconShown(false);
    SetPreviewShown(true);
}

void RewardManager::ShowPowerUp(PowerUp powerUp) {
    if (previewImageIcon)
        previewImageIcon->sprite = powerUpLook ? powerUpLook(powerUp).displayImg : engine::Sprite{};
    SetPreviewShown(false);
    SetIconShown(true);
}

void RewardManager::SetPreviewShown(bool isShown) {
    engine::GameObject* figure = previewFigure.get();
    // Without a separate previewFigure, the preview character's own object is switched instead.
    if (!figure && previewPlayer) figure = &previewPlayer->gameObject();
    if (figure) figure->SetActive(isShown);
}

void RewardManager::SetIconShown(bool isShown) {
    if (!previewImageIcon) return;
    // Switches the icon's parent where there is one, so that a frame around the icon appears and
    // disappears with it.
    engine::Transform* frame = previewImageIcon->transform().parent();
    (frame ? frame->gameObject() : previewImageIcon->gameObject()).SetActive(isShown);
}

void RewardManager::OpenReward() {
    for (auto& o : restOfUI)
        if (o) o->SetActive(false);
    if (rewardUI) rewardUI->SetActive(true);
    isOpen = true;
}

void RewardManager::CloseReward() {
    isOpen = false;
    if (rewardUI) rewardUI->SetActive(false);
    for (auto& o : restOfUI)
        if (o) o->SetActive(true);
    // Emptying the list makes CurrentReward return null and ends the life of references into it.
    // postAction is left alone, since NextReward takes it after this returns.
    ResetReward();
}

void RewardManager::ResetReward() {
    rewardList.clear();
    rewardIndex = -1;
}

void RewardManager::TestReward() { GiveRewards(testWearables); }

const Reward* RewardManager::CurrentReward() const {
    // Covers both the -1 before the first reward and the state after closing.
    if (rewardIndex < 0 || rewardIndex >= int(rewardList.size())) return nullptr;
    return &rewardList[std::size_t(rewardIndex)];
}

}  // namespace game
