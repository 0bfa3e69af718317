#pragma once
// A simple in-game message panel with a title and a body (the timed events' announcements).
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

class NotificationManager : public engine::Component {
    MM_COMPONENT(NotificationManager)
public:
    engine::Ref<engine::GameObject> notificationUI;
    engine::Ref<engine::Text> titleTxt, bodyText;

    /// Sets the two labels and shows the panel.
    void SendNotification(std::string_view title, std::string_view message);
    void Dismiss();
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
