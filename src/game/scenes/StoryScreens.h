#pragma once
// The story's players in the menu scene: the reward screen (on a canvas of its own, over everything),
// the cinematic screen and the dialogs' staged sets (on "Canvas"), and the components that drive them
// on "Manager": RewardManager, DialogManager, CinematicManager, FirstTimeManager.
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class UIManager;
class RewardManager;
class DialogManager;
class CinematicManager;
class FirstTimeManager;

struct RewardScreen {
    engine::GameObject* root = nullptr;  // "RewardUI"
    engine::Text* name = nullptr;
    engine::Image* icon = nullptr;  // a power-up's picture; its parent is the frame
    engine::GameObject* figureView = nullptr;
    engine::GameObject* figure = nullptr;  // the dressable preview footballer
    engine::Button* continueBtn = nullptr;
};
RewardScreen BuildRewardScreen(engine::World& world);

struct CinematicScreen {
    engine::GameObject* root = nullptr;  // "CinematicUI"
    engine::Image* background = nullptr;
    engine::Transform* items = nullptr;
    engine::GameObject* itemTemplate = nullptr;
    engine::GameObject* messageBox = nullptr;
    engine::Text* message = nullptr;
    engine::Button* continueBtn = nullptr;
    engine::GameObject* questionBox = nullptr;
    engine::Button* answers[2] = {nullptr, nullptr};
    engine::GameObject* wrongAnswer = nullptr;
    engine::GameObject* fader = nullptr;
};
CinematicScreen BuildCinematicScreen(engine::World& world, engine::Transform& canvas);

/// The staged sets of DialogBackdrops, hidden, under "DialogSets".
std::vector<engine::GameObject*> BuildDialogSets(engine::World& world, engine::Transform& canvas);

struct StoryPlayers {
    RewardManager* rewards = nullptr;
    DialogManager* dialogs = nullptr;
    CinematicManager* cinematics = nullptr;
    FirstTimeManager* firstTime = nullptr;
};
/// Builds the three screens and adds their players to manager, wired to the navigation. The season
/// map and the energy screen hand their first-level and wake-up buttons to firstTime themselves.
StoryPlayers AddStoryPlayers(engine::World& world, engine::GameObject& manager, engine::Transform& canvas,
                             UIManager& navigation, engine::Transform* mainPlayBtn);

}  // namespace game
