#pragma once
#include <cstdint>

namespace engine {
/// A mask with every one of the 32 layers.
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
}  // namespace engine
