#pragma once
// The menu's message panel: a modal box with a text and an OK button showing one message, or a
// series one per OK, with an optional action after the last message of a series. While it shows,
// nothing under it takes input, and Back presses OK.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class Brunzinotifications : public engine::Component {
    MM_COMPONENT(Brunzinotifications)
public:
    engine::Ref<engine::GameObject> ui;  // the panel
    engine::Ref<engine::Text> messageTxt;
    engine::Ref<engine::Button> okBtn;
    int currentMsg = 0;
    std::vector<std::string> msgs;
    std::function<void()> postAction;  // runs once, after the last OK of the next completed series

    /// Shows a series, one message per OK; a stored postAction is kept for it.
    void OpenNotification(const std::vector<std::string>& messages);
    void OpenNotification(std::initializer_list<std::string> messages) {
        OpenNotification(std::vector<std::string>(messages));
    }
    /// Shows one message; OK only closes the panel, the series state is left as it was.
    void OpenNotification(const std::string& message);
    /// Shows a series and runs action after its last OK.
    void OpenNotificationAndThen(const std::vector<std::string>& messages, std::function<void()> action);
    /// The OK button of a series: the next message, or close and run the stored action.
    void OkButton();
    /// Runs the stored action once and forgets it.
    void ExecutePostAction();

    [[nodiscard]] bool IsOpen() const { return ui && ui->activeSelf(); }
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    void ShowSeries(const std::vector<std::string>& messages);
    void SetText(const std::string& text);
    void SetPanel(bool isShown);
};

}  // namespace game
