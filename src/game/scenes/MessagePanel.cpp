/*
 * Builds the hidden message dialog, a dimmed backdrop holding a box with a text and a button, and
 * hands its parts to the service that shows it.
 */
#include "game/scenes/MessagePanel.h"

#include "engine/core/GameObject.h"
#include "game/names/MainNames.h"
#include "game/scenes/ui/Skins.h"
#include "game/services/Brunzinotifications.h"

namespace game {

namespace mainNames = game::names::main;
namespace menuSkin = ui::menuSkin;

MessagePanel BuildMessagePanel(engine::World& world, engine::Transform& canvas) {
    engine::Image& dim =
        ui::StyledPanel(world, mainNames::notificationUI, canvas, {0.f, 0.f}, {menuSkin::Dim()});
    // The zero size given above is only a placeholder; stretching makes the backdrop follow the
    // canvas.
    ui::RectOf(dim).Stretch();
    engine::Image& box = ui::StyledPanel(world, mainNames::notificationPanel, dim.transform(),
                                         {1100.f, 560.f}, menuSkin::DialogBox());
    engine::Text& message = ui::StyledText(world, mainNames::messageTxt, box.transform(), "", 52.f,
                                           {960.f, 300.f}, menuSkin::Lettering(engine::Color::White(), 3.f));
    ui::RectOf(message).SetAnchoredPosition({0.f, 80.f});
    engine::Button& ok = ui::StyledButton(world, mainNames::okBtn, box.transform(), "OK", {360.f, 140.f},
                                          menuSkin::DialogButton());
    // In the 560-high box the button spans -235 to -95 and the message -70 to 230, leaving a gap
    // of 25.
    ui::RectOf(ok).SetAnchoredPosition({0.f, -165.f});
    dim.gameObject().SetActive(false);
    return {&dim.gameObject(), &message, &ok};
}

// Only pointers are stored, so the panel's objects must outlive the service's use of them.
void WireMessagePanel(Brunzinotifications& service, const MessagePanel& panel) {
    service.ui = panel.root;
    service.messageTxt = panel.message;
    service.okBtn = panel.ok;
}

}  // namespace game
