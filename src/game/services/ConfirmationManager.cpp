#include "game/services/ConfirmationManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/names/Interface.h"

namespace game {

namespace {

engine::Text* TextAt(engine::Transform& panel, std::string_view child) {
    engine::Transform* t = panel.Find(child);
    return t ? t->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
}

engine::Button* ButtonAt(engine::Transform& panel, std::string_view child) {
    engine::Transform* t = panel.Find(child);
    return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void ConfirmationManager::Start() {
    if (!canvas) engine::Log::Error("No canvas found");
}

engine::GameObject* ConfirmationManager::OpenConfirmationUI(const std::string& titleTxt,
                                                            const std::string& bodyTxt,
                                                            std::function<void()> confirmAction,
                                                            std::function<void()> cancelAction) {
    if (!confirmationUITemplate || !canvas) {
        engine::Log::Error("confirmation dialog: no template or no canvas; nothing opened");
        return nullptr;
    }
    engine::World& world = gameObject().world();
    engine::SpawnParams params;
    params.parent = canvas.get();
    engine::GameObject& dialog = world.Instantiate(*confirmationUITemplate, params);
    dialog.SetActive(true);
    engine::Transform* panel = dialog.transform().Find(names::confirmation::panel);
    if (!panel) {
        engine::Log::Error("confirmation dialog: the template has no \"Panel\"");
        world.Destroy(dialog);
        return nullptr;
    }
    if (auto* t = TextAt(*panel, names::confirmation::title)) t->text = titleTxt;
    if (auto* t = TextAt(*panel, names::confirmation::body)) t->text = bodyTxt;

    engine::Ref<engine::GameObject> self = &dialog;
    auto close = [self] {
        if (self) engine::World::Current().Destroy(*self);
    };
    if (auto* b = ButtonAt(*panel, names::confirmation::continueBtn)) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self, close, confirmAction] {
            // a second click before the copy is gone at the end of the frame must not run it twice
            if (!self || self->IsPendingDestroy()) return;
            if (confirmAction) confirmAction();
            close();
        });
    }
    if (auto* b = ButtonAt(*panel, names::confirmation::cancelBtn)) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self, close, cancelAction] {
            if (!self || self->IsPendingDestroy()) return;
            if (cancelAction) cancelAction();
            close();
        });
    }
    return &dialog;
}

}  // namespace game
