/*
 * Reports a steal attempt to the TutorialManager when a collider tagged as the player enters the
 * trigger; without a manager the entry is ignored.
 */
#include "game/tutorial/TutorialResetPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/names/Tags.h"
#include "game/names/TutorialNames.h"
#include "game/tutorial/TutorialManager.h"

namespace game {

void TutorialResetPoint::Start() {
    // A manager assigned beforehand is kept.
    if (tutorial) return;
    if (engine::GameObject* m = engine::Find(names::tutorial::manager))
        tutorial = m->GetComponent<TutorialManager>();
}

void TutorialResetPoint::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(names::tags::player)) return;
    if (TutorialManager* t = tutorial.get()) t->OnTriedToSteal();
}

}  // namespace game
