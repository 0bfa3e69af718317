#pragma once
// The message panel the menu's message service shows: a dimmed screen holding "Panel" › "MessageTxt"
// and "OkBtn"; built hidden.
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class Brunzinotifications;

struct MessagePanel {
    engine::GameObject* root = nullptr;  // "NotificationUI"
    engine::Text* message = nullptr;
    engine::Button* ok = nullptr;
};
MessagePanel BuildMessagePanel(engine::World& world, engine::Transform& canvas);
/// Hands the panel to the message service.
void WireMessagePanel(Brunzinotifications& service, const MessagePanel& panel);

}  // namespace game
