/*
 * Answers which roles a component plays as a bit mask, working it out once per concrete type and
 * thread. UiRolesOf tries a small table, then a map, and runs the casts of ComputeRoles only when
 * both miss. The answer depends on the type alone, so callers check for themselves whether the
 * component is enabled or being destroyed.
 */
#include "engine/ui/UiRoles.h"

#include <array>
#include <typeinfo>
#include <unordered_map>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEffects.h"

namespace engine {

namespace {
// dynamic_cast also accepts derived classes, so a type collects the bit of each listed class it
// inherits from.
uint32_t ComputeRoles(const Component& c) {
    uint32_t r = 0;
    if (dynamic_cast<const Graphic*>(&c)) r |= kRoleGraphic;
    if (dynamic_cast<const CanvasGroup*>(&c)) r |= kRoleCanvasGroup;
    if (dynamic_cast<const Mask*>(&c) || dynamic_cast<const RectMask2D*>(&c)) r |= kRoleMask;
    if (dynamic_cast<const Shadow*>(&c)) r |= kRoleShadow;
    if (dynamic_cast<const Outline*>(&c)) r |= kRoleOutline;
    if (dynamic_cast<const LayoutGroup*>(&c)) r |= kRoleLayoutGroup;
    if (dynamic_cast<const ContentSizeFitter*>(&c)) r |= kRoleFitter;
    if (dynamic_cast<const LayoutElement*>(&c)) r |= kRoleLayoutElement;
    if (dynamic_cast<const Text*>(&c)) r |= kRoleText;
    if (dynamic_cast<const Image*>(&c)) r |= kRoleImage;
    if (dynamic_cast<const Selectable*>(&c)) r |= kRoleSelectable;
    return r;
}
}  // namespace

uint32_t UiRolesOf(const Component& c) {
    // Called for every component of every element several times a frame: a direct-mapped table keyed
    // by the type_info's address answers first (no hashing, no division), the map behind it once per type.
    struct Slot {
        const std::type_info* type = nullptr;
        uint32_t roles = 0;
    };
    static thread_local std::array<Slot, 256> recent{};
    static thread_local std::unordered_map<const std::type_info*, uint32_t> known;
    const std::type_info* key = &typeid(c);
    // Drops the low four address bits and keeps the next eight: 0x1230 and 0x2230 both give slot
    // 35. Such types evict each other here and are then answered by the map.
    Slot& slot = recent[(reinterpret_cast<uintptr_t>(key) >> 4) & 255u];
    if (slot.type == key) return slot.roles;
    auto it = known.find(key);
    uint32_t r = it != known.end() ? it->second : known.emplace(key, ComputeRoles(c)).first->second;
    slot = Slot{key, r};
    return r;
}

}  // namespace engine
