#pragma once
#include "engine/core/GameObject.h"

namespace engine {

template <class H>
H* FindEventHandler(GameObject* go, GameObject** owner) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        GameObject& o = t->gameObject();
        if (!o.activeInHierarchy()) continue;
        for (const auto& c : o.Components()) {
            if (!c->IsEnabled() || c->IsPendingDestroy()) continue;
            if (auto* h = dynamic_cast<H*>(c.get())) {
                if (owner) *owner = &o;
                return h;
            }
        }
    }
    if (owner) *owner = nullptr;
    return nullptr;
}

}  // namespace engine
