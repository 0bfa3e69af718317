#pragma once
// The coach's panel of the tutorial: shows a series of messages one at a time with the game paused
// (time scale 0); OK shows the next, and after the last one it hides the panel, lets the game run and
// tells the TutorialManager on the same object which step's series was closed.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class TutorialNotifications : public engine::Component {
    MM_COMPONENT(TutorialNotifications)
public:
    engine::Ref<engine::GameObject> ui;  // the panel
    engine::Ref<engine::Text> messageTxt;
    engine::Ref<engine::Button> okBtn;
    int currentMsg = 0;  // index of the message on screen
    std::vector<std::string> msgs;
    std::string notificationReason;  // the step whose series is open

    /// Shows messages for the step reason with the game paused. An empty series closes at once.
    void OpenNotification(const std::vector<std::string>& messages, const std::string& reason);
    /// Shows one message without pausing; OK then only hides the panel.
    void OpenNotification(const std::string& message);
    /// The OK button: the next message, or the end of the series.
    void OkButton();
    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    void Show(bool isShown) const;
    void SetMessage(const std::string& text) const;
};

}  // namespace game
