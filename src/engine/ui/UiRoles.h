#pragma once
// What an interface pass needs to know about a component (is it a graphic, a group, a mask...),
// found once per component type and then read from a table: casts are costly on hot paths.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

enum UiRole : uint32_t {
    kRoleGraphic = 1,
    kRoleCanvasGroup = 2,
    kRoleMask = 4,    // Mask or RectMask2D
    kRoleShadow = 8,  // Shadow or Outline
    kRoleOutline = 16,
    kRoleLayoutGroup = 32,
    kRoleFitter = 64,
    kRoleLayoutElement = 128,
    kRoleText = 256,
    kRoleImage = 512,
    kRoleSelectable = 1024,
};

[[nodiscard]] uint32_t UiRolesOf(const Component& c);

/// First enabled, live component of an object with a role, as T (T must be that role's class).
template <class T>
[[nodiscard]] T* FirstWithRole(const GameObject& o, uint32_t role);

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* FirstWithRole(const GameObject& o, uint32_t role) {
    for (const auto& c : o.Components())
        if ((UiRolesOf(*c) & role) && c->IsEnabled() && !c->IsPendingDestroy())
            return static_cast<T*>(c.get());
    return nullptr;
}
}  // namespace engine
