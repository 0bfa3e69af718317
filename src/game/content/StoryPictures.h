#pragma once
// The pictures of the cinematics and the reward screen, drawn in code in the menu's sticker look:
// comic-panel backgrounds (wide, they pan), character portraits, and the power-up badges. Keyed by
// the names the data files use; an unknown name gets a plain stand-in and one log line.
#include <memory>
#include <span>
#include <string_view>

#include "engine/render/Texture.h"

namespace game {

/// The background pictures the cinematics may name.
[[nodiscard]] std::span<const std::string_view> StoryBackgroundNames();
/// The character pictures the cinematics may name.
[[nodiscard]] std::span<const std::string_view> StoryCharacterNames();

/// A 1024 × 512 comic background, cached.
[[nodiscard]] std::shared_ptr<engine::Texture> StoryBackgroundTexture(std::string_view name);
/// A 256 × 384 character portrait (transparent around), cached.
[[nodiscard]] std::shared_ptr<engine::Texture> StoryCharacterTexture(std::string_view name);
/// A 256 × 256 badge of a power-up by its member name ("hyperSpeed"), cached.
[[nodiscard]] std::shared_ptr<engine::Texture> PowerUpBadgeTexture(std::string_view powerUpName);

}  // namespace game
