#pragma once
// 32 named layers, a collision matrix and layer masks.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/LayerMask.h"

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;
    /// Name of a layer, "" when unnamed.
    [[nodiscard]] static const std::string& Name(int layer);
    /// Index of the named layer, -1 when none.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    /// Names a layer (the game's own: "BallDetection", "GoalLayer", ...).
    static void SetName(int layer, std::string name);
    /// Mask of the named layers; unknown names are ignored.
    template <class... N>
    [[nodiscard]] static uint32_t GetMask(const N&... names) {
        uint32_t m = 0;
        ((m |= MaskOf(NameToLayer(names))), ...);
        return m;
    }
    [[nodiscard]] static uint32_t MaskOf(int layer) {
        return layer < 0 || layer >= kCount ? 0u : (1u << layer);
    }

    /// Whether bodies on the two layers collide (symmetric; all pairs collide by default).
    [[nodiscard]] static bool CollisionEnabled(int a, int b);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// Back to the default names and a full matrix (tests).
    static void Reset();
};

// kAllLayers comes from engine/core/LayerMask.h
/// Every layer but "Ignore Raycast": the default mask of queries.
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

}  // namespace engine
