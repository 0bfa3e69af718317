#pragma once
// Yes/no dialogs. The plain dialog is a fresh copy of confirmationUITemplate put under canvas, with
// "Panel" › "Title", "Panel" › "Body" (a text inside), "Panel" › "ContinueBtn" and "Panel" › "CancelBtn";
// either button closes (destroys) the copy after its action. A dialog is modal (nothing under it takes
// input), Back answers "no", and asking the same question while it is open gives the open dialog.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
struct Sprite;
struct Color;
}  // namespace engine

namespace game {

enum class ConfirmationType { generic = 0, shop, itemUse };

class ConfirmationManager : public engine::Component {
    MM_COMPONENT(ConfirmationManager)
public:
    engine::Ref<engine::GameObject> confirmationUITemplate;  // copied for every plain dialog
    engine::Ref<engine::Transform> canvas;                   // where dialogs are put
    engine::Ref<engine::GameObject> shopConfirmationUI;      // the shop's own panel, reused

    void Start() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

    /// Opens a plain dialog, or gives the open one with the same title and body; cancelAction may be
    /// empty. Returns the dialog (null without template or canvas).
    engine::GameObject* OpenConfirmationUI(const std::string& titleTxt, const std::string& bodyTxt,
                                           std::function<void()> confirmAction,
                                           std::function<void()> cancelAction = {});
    /// The typed confirmation: with `shop`, shopConfirmationUI ("Panel" coloured, "Panel" › "Icon"
    /// when there is one and an icon is given, "Title", "Subtitle", "ConfirmBtn" with its text,
    /// "CancelBtn") is filled and shown; confirm runs confirmAction and then hides it, cancel only hides
    /// it. Other types are not used by the game and log once.
    void OpenConfirmationUI(ConfirmationType type, const engine::Sprite* icon, const std::string& titleTxt,
                            const std::string& bodyTxt, const std::string& confirmBtnText,
                            const engine::Color& panelColor, std::function<void()> confirmAction,
                            std::function<void()> cancelAction = {});
};

}  // namespace game
