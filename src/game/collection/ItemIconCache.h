#pragma once
// The grid's item icons, drawn on a worker thread once per process (an icon takes a few milliseconds
// of CPU, the whole catalogue a quarter of a second): a cell shows a stand-in until its icon is ready,
// and the main thread never waits for one.
#include <memory>
#include <string_view>

#include "engine/render/Texture.h"

namespace game {

inline constexpr int kSlotIconSize = 128;

/// Starts drawing every catalogue look's icon (once; later calls do nothing).
void StartItemIconWarmUp();
/// Waits until every icon is drawn (benchmarks, screenshots).
void WaitForItemIconWarmUp();
/// The object's icon once drawn; null while it is being drawn, before the warm-up started, or when the
/// object has no look (the cell keeps its stand-in).
[[nodiscard]] std::shared_ptr<engine::Texture> ReadyItemIcon(std::string_view id);

}  // namespace game
