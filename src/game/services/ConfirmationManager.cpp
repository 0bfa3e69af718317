/*
 * Asks the player to confirm something, in one of two ways. A plain question instantiates the
 * template under the canvas, fills in its texts, wires its buttons and Back, and destroys the copy
 * once answered. A shop question refills one lasting panel, replaces the listeners of the previous
 * question and hides the panel on an answer. The helpers at the top look up parts by child name
 * and give null when a part is missing, so a panel lacking a text or button is filled as far as it
 * goes.
 */
#include "game/services/ConfirmationManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Modal.h"
#include "engine/ui/Text.h"
#include "game/names/Interface.h"

namespace game {

namespace {

// The text may sit on the named child or deeper inside it.
engine::Text* TextAt(engine::Transform& panel, std::string_view child) {
    engine::Transform* t = panel.Find(child);
    return t ? t->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
}

engine::Button* ButtonAt(engine::Transform& panel, std::string_view child) {
    engine::Transform* t = panel.Find(child);
    return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
}

// A missing text reads as an empty string, so it compares equal to an empty title or body.
std::string TextOf(engine::Transform& panel, std::string_view child) {
    engine::Text* t = TextAt(panel, child);
    return t ? t->text : std::string();
}

/// A dialog of this template already open with the same words, or null.
engine::GameObject* FindOpenDialog(engine::Transform& canvas, const std::string& name,
                                   const std::string& title, const std::string& body) {
    for (engine::Transform* child : canvas.Children()) {
        engine::GameObject& o = child->gameObject();
        // A closed dialog stays among the children until the end of the frame. Skipping it lets
        // the same question asked again in that frame open a new dialog instead of returning one
        // about to vanish.
        if (o.name != name || !o.activeSelf() || o.IsPendingDestroy()) continue;
        engine::Transform* panel = child->Find("Panel");
        if (panel && TextOf(*panel, "Title") == title && TextOf(*panel, "Body") == body) return &o;
    }
    return nullptr;
}

}  // namespace

void ConfirmationManager::Start() {
    if (!canvas) engine::Log::Error("No canvas found");
}

// When a matching dialog is already open it is returned as it is: its buttons keep the actions
// from the call that opened it, and the ones passed now are dropped.
engine::GameObject* ConfirmationManager::OpenConfirmationUI(const std::string& titleTxt,
                                                            const std::string& bodyTxt,
                                                            std::function<void()> confirmAction,
                                                            std::function<void()> cancelAction) {
    if (!confirmationUITemplate || !canvas) {
        engine::Log::Error("confirmation dialog: no template or no canvas; nothing opened");
        return nullptr;
    }
    // The same question asked again while it is open (a second press of the button that asks it)
    // is the open dialog, not another one stacked on it.
    if (engine::GameObject* open = FindOpenDialog(*canvas, confirmationUITemplate->name, titleTxt, bodyTxt))
        return open;
    engine::World& world = gameObject().world();
    engine::SpawnParams params;
    params.parent = canvas.get();
    engine::GameObject& dialog = world.Instantiate(*confirmationUITemplate, params);
    // Nothing under a dialog can be pressed while it is open.
    if (!dialog.GetComponent<engine::Modal>()) dialog.AddComponent<engine::Modal>();
    // The copy is switched on explicitly, so the template itself can be kept inactive.
    dialog.SetActive(true);
    engine::Transform* panel = dialog.transform().Find(names::confirmation::panel);
    if (!panel) {
        engine::Log::Error("confirmation dialog: the template has no \"Panel\"");
        // The copy is already active and modal here; left in place without its buttons, it would
        // go on blocking the input under it.
        world.Destroy(dialog);
        return nullptr;
    }
    if (auto* t = TextAt(*panel, names::confirmation::title)) t->text = titleTxt;
    if (auto* t = TextAt(*panel, names::confirmation::body)) t->text = bodyTxt;

    // Listeners hold a Ref and test it before use, because the dialog can be destroyed by
    // something other than its own buttons.
    engine::Ref<engine::GameObject> self = &dialog;
    auto close = [self] {
        if (self) engine::World::Current().Destroy(*self);
    };
    if (auto* b = ButtonAt(*panel, names::confirmation::continueBtn)) {
        // Clears whatever the button already carried, so a press runs just this call's action.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self, close, confirmAction] {
            // a second click before the copy is gone at the end of the frame must not run it twice
            if (!self || self->IsPendingDestroy()) return;
            if (confirmAction) confirmAction();
            close();
        });
    }
    // Shared by the cancel button and Back. The pending-destroy test also covers mixed input: if
    // confirm and Back arrive in the same frame, the first one answers and the second does
    // nothing.
    auto cancel = [self, close, cancelAction] {
        if (!self || self->IsPendingDestroy()) return;
        if (cancelAction) cancelAction();
        close();
    };
    if (auto* b = ButtonAt(*panel, names::confirmation::cancelBtn)) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(cancel);
    }
    // Back (Escape, the phone's back key) answers "no".
    auto* back = dialog.GetComponent<engine::BackHandler>();
    if (!back) back = &dialog.AddComponent<engine::BackHandler>();
    // The template may bring its own handler; its listeners are dropped so that Back gives one
    // answer.
    back->onBack.RemoveAllListeners();
    back->onBack.AddListener(cancel);
    return &dialog;
}

// Fills the shop panel and shows it. Nothing is copied, so a new call overwrites the texts and
// actions of the previous one, even if that one is still showing. A wrong type or a missing panel
// is logged and leaves everything untouched.
void ConfirmationManager::OpenConfirmationUI(ConfirmationType type, const engine::Sprite* icon,
                                             const std::string& titleTxt, const std::string& bodyTxt,
                                             const std::string& confirmBtnText,
                                             const engine::Color& panelColor,
                                             std::function<void()> confirmAction,
                                             std::function<void()> cancelAction) {
    if (type != ConfirmationType::shop) {
        engine::Log::Error("Confirmation: only the shop's typed confirmation exists");
        return;
    }
    if (!shopConfirmationUI) {
        engine::Log::Error("Confirmation: no shop confirmation panel");
        return;
    }
    engine::GameObject& ui = *shopConfirmationUI;
    engine::Transform* panel = ui.transform().Find("Panel");
    if (!panel) {
        engine::Log::Error("Confirmation: the shop panel has no \"Panel\"");
        return;
    }
    if (engine::Transform* iconT = panel->Find("Icon"); iconT && icon)
        if (auto* image = iconT->gameObject().GetComponent<engine::Image>()) {
            image->sprite = *icon;
            iconT->gameObject().SetActive(true);
        }
    if (engine::Text* t = TextAt(*panel, "Title")) t->text = titleTxt;
    if (engine::Text* t = TextAt(*panel, "Subtitle")) t->text = bodyTxt;
    engine::Button* confirm = ButtonAt(*panel, "ConfirmBtn");
    engine::Button* cancel = ButtonAt(*panel, "CancelBtn");
    // An empty text keeps the label the button already has.
    if (!confirmBtnText.empty() && confirm)
        if (auto* label = confirm->gameObject().GetComponentInChildren<engine::Text>(true))
            label->text = confirmBtnText;
    if (auto* face = panel->gameObject().GetComponent<engine::Image>()) face->color = panelColor;
    // The listeners outlive this call and may outlive the panel, so they hold a Ref rather than
    // the local reference.
    engine::Ref<engine::GameObject> shown(&ui);
    if (confirm) {
        // The panel is reused: without this, confirming would also run the actions of earlier
        // questions.
        confirm->onClick.RemoveAllListeners();
        confirm->onClick.AddListener([shown, action = std::move(confirmAction)] {
            // Hidden first: the purchase may open the can't-afford panel or a message over the shop.
            if (shown) shown->SetActive(false);
            if (action) action();
        });
    }
    if (cancel) {
        cancel->onClick.RemoveAllListeners();
        cancel->onClick.AddListener([shown, action = std::move(cancelAction)] {
            if (shown) shown->SetActive(false);
            if (action) action();
        });
    }
    // Shown last, once the texts and listeners belong to this question.
    ui.SetActive(true);
}

}  // namespace game
