#pragma once
// The build's fixed key material of the secure store (generated from build settings; never log it).
#include "game/save/SecurePlayerPrefs.h"

namespace game {

[[nodiscard]] const SecurePlayerPrefs::Settings& BuiltInSecureStoreSettings();

}  // namespace game
