/*
 * Turns an object a little each LateUpdate until it faces its target, first looking the target up
 * by tag while none is set.
 */
#include "game/match/LookAt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace game {

void LookAt::LateUpdate() {
    if (!target && !targetTag.empty())
        if (auto* found = gameObject().world().FindWithTag(targetTag)) target = &found->transform();
    if (!target) {
        // once per loss of the target, not every frame
        if (!reportedMissing) engine::Log::Info("Can't find target");
        reportedMissing = true;
        return;
    }
    reportedMissing = false;
    engine::Transform& t = transform();
    const engine::Quat wanted = engine::math::LookRotation(target->position() - offset - t.position());
    // The bounded step makes the turn gradual: at 100 degrees per second, a 0.02 s frame turns at
    // most 2 degrees.
    t.SetRotation(engine::math::RotateTowards(t.rotation(), wanted, rotSpeed * engine::Time::deltaTime()));
}

}  // namespace game
