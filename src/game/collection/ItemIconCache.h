#pragma once
// The grid's item icons, drawn once per process a few at a time on the main thread (an icon takes a
// few milliseconds of CPU, the whole catalogue a quarter of a second): the menu draws them while the
// player is on the main menu, a cell shows a stand-in until its icon is drawn, and no frame waits for
// the lot.
#include <memory>
#include <string_view>

#include "engine/render/Texture.h"

namespace game {

inline constexpr int kSlotIconSize = 128;

/// Draws the next icons for at most about budgetMs of this frame (at least one); true once all are drawn.
bool StepItemIconWarmUp(double budgetMs);
/// Draws every icon not drawn yet (benchmarks, screenshots).
void WaitForItemIconWarmUp();
[[nodiscard]] bool IsItemIconWarmUpDone();
/// The object's icon once drawn; null before that, or when the object has no look (the cell keeps its
/// stand-in).
[[nodiscard]] std::shared_ptr<engine::Texture> ReadyItemIcon(std::string_view id);

}  // namespace game
