/*
 * Connects a season map button to StoryModeManager::PlayLevelButton, finding the manager by object
 * name when none was set.
 */
#include "game/story/StoryModeLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/names/MainNames.h"
#include "game/story/StoryModeManager.h"

namespace game {

void StoryModeLevel::Start() {
    if (!storyMode)
        if (engine::GameObject* m = gameObject().world().Find(names::main::manager))
            storyMode = m->GetComponent<StoryModeManager>();
    auto* button = gameObject().GetComponent<engine::Button>();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    // storyMode is read at press time, so a manager assigned after Start is used too.
    button->onClick.AddListener([self = engine::Ref<StoryModeLevel>(this)] {
        if (self && self->storyMode) self->storyMode->PlayLevelButton(*self);
    });
}

}  // namespace game
