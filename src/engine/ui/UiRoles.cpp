#include "engine/ui/UiRoles.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiEffects.h"

namespace engine {

uint32_t UiRolesOf(const Component& c) {
    // Keyed by the type_info's address: hashing a type_index hashes its name, which is slow.
    static thread_local std::unordered_map<const std::type_info*, uint32_t> cache;
    const std::type_info* key = &typeid(c);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    uint32_t r = 0;
    if (dynamic_cast<const Graphic*>(&c)) r |= kRoleGraphic;
    if (dynamic_cast<const CanvasGroup*>(&c)) r |= kRoleCanvasGroup;
    if (dynamic_cast<const Mask*>(&c) || dynamic_cast<const RectMask2D*>(&c)) r |= kRoleMask;
    if (dynamic_cast<const Shadow*>(&c)) r |= kRoleShadow;
    if (dynamic_cast<const Outline*>(&c)) r |= kRoleOutline;
    if (dynamic_cast<const LayoutGroup*>(&c)) r |= kRoleLayoutGroup;
    if (dynamic_cast<const ContentSizeFitter*>(&c)) r |= kRoleFitter;
    if (dynamic_cast<const LayoutElement*>(&c)) r |= kRoleLayoutElement;
    cache.emplace(key, r);
    return r;
}

}  // namespace engine
