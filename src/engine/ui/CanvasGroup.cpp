/*
 * Folds the enabled groups on a Transform and its ancestors into one state. Effective collects the
 * chain upwards, then runs Apply from the top down, because a group that ignores its parents must
 * discard what was gathered above it.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UiRoles.h"

namespace engine {

CanvasGroup::State CanvasGroup::Apply(const Transform& t, const State& parent) {
    State s = parent;
    for (const auto& c : t.gameObject().Components()) {
        if (!(UiRolesOf(*c) & kRoleCanvasGroup)) continue;
        auto* g = static_cast<const CanvasGroup*>(c.get());
        if (!g->IsEnabled() || g->IsPendingDestroy()) continue;
        if (g->ignoreParentGroups) s = State{};
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
    return s;
}

CanvasGroup::State CanvasGroup::Effective(const Transform& t) {
    // At most 64 levels, counted upwards from t, take part.
    const Transform* chain[64];
    int n = 0;
    for (const Transform* p = &t; p && n < 64; p = p->parent()) chain[n++] = p;
    State s;
    for (int i = n - 1; i >= 0; --i) s = Apply(*chain[i], s);
    return s;
}

}  // namespace engine
