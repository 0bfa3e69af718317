/*
 * Runs one round of choosing power-ups, from clearing the old usable keys to writing the new ones.
 * ChooseAndPlay resets the keys, shows the menu and has LoadPowerUps rebuild unlockedPu and the
 * option buttons. Each button carries an index into unlockedPu, which OptionClick adds to or
 * removes from selectedIndexes; Picks turns those indexes back into power-ups when the continue
 * button stores them. A re-roll goes through LoadPowerUps again, so it drops the current picks.
 */
#include "game/powerups/PUMenuManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEffects.h"
#include "game/collection/CurrencyScreens.h"
#include "game/match/MatchServices.h"
#include "game/match/PowerUpKeys.h"
#include "game/names/MainNames.h"

namespace game {

void PUMenuManager::Awake() { FindServices(); }

void PUMenuManager::FindServices() {
    if (!normicoins) normicoins = GetService<CoinSpender>(gameObject());
    if (!ui) ui = GetService<AffordScreens>(gameObject());
}

const PowerUpScriptable* PUMenuManager::Definition(PowerUp type) const {
    return FindPowerUp(allPowerUps, type);
}

void PUMenuManager::ChooseAndPlay(std::function<void()> postAction) {
    for (const auto& p : allPowerUps)
        if (p) savedKeys::PowerUpUsable(p->id).Set(0);
    if (menuUI) menuUI->SetActive(true);
    LoadPowerUps();
    if (!continueBtn) return;
    // Without this, a second opening would leave the earlier listeners in place, and one click
    // would also run the previous postAction.
    continueBtn->onClick.RemoveAllListeners();
    engine::Ref<PUMenuManager> self(this);
    // Added ahead of the listener that runs postAction, because the usable keys must be written
    // before the match starts; this relies on listeners running in the order they were added.
    continueBtn->onClick.AddListener([self] {
        if (self) self->StorePicks();
    });
    continueBtn->onClick.AddListener([self, postAction = std::move(postAction)] {
        if (self) self->Close();
        if (postAction) postAction();
    });
}

void PUMenuManager::Close() {
    if (menuUI) menuUI->SetActive(false);
}

void PUMenuManager::StorePicks() const {
    for (PowerUp p : Picks()) savedKeys::PowerUpUsable(p).Set(1);
}

std::vector<PowerUp> PUMenuManager::Picks() const {
    std::vector<PowerUp> out;
    // Pick order is kept: with selectedIndexes {2, 0} the result is unlockedPu[2], then
    // unlockedPu[0]. Indexes outside the list are skipped.
    for (int i : selectedIndexes)
        if (i >= 0 && i < int(unlockedPu.size())) out.push_back(unlockedPu[size_t(i)]);
    return out;
}

void PUMenuManager::LoadPowerUps() {
    // Both lists are emptied together, since an old index would name a different power-up in the
    // rebuilt list.
    selectedIndexes.clear();
    unlockedPu.clear();
    // The qualifier is needed: the member allPowerUps holds definitions, while this list yields
    // PowerUp values.
    for (PowerUp p : game::allPowerUps)
        if (p != PowerUp::none && savedKeys::PowerUpUnlocked(p).Get() == 1) unlockedPu.push_back(p);
    if (!powerUpHolder) return;
    for (engine::Transform* c : powerUpHolder->Children()) engine::Destroy(c->gameObject());
    engine::World& world = gameObject().world();
    const int n = std::min(maxPowerUpsToShow, int(unlockedPu.size()));
    if (n <= 0) {
        if (noPowerUpsMsgTemplate)
            world.Instantiate(*noPowerUpsMsgTemplate, {.parent = powerUpHolder.get()}).SetActive(true);
        return;
    }
    if (!powerUpTemplate) return;
    // n distinct indexes: a uniformly random position of the pool each time, its last value moved in.
    std::vector<int> pool(unlockedPu.size());
    for (std::size_t i = 0; i < pool.size(); ++i) pool[i] = int(i);
    engine::Ref<PUMenuManager> self(this);
    for (int k = 0; k < n; ++k) {
        // For example, pool {0, 1, 2, 3} with at = 1 gives index 1 and leaves {0, 3, 2}, so 1
        // cannot be drawn again.
        const int at = engine::Random::Range(0, int(pool.size()));
        const int index = pool[size_t(at)];
        pool[size_t(at)] = pool.back();
        pool.pop_back();
        const PowerUp type = unlockedPu[size_t(index)];
        const PowerUpScriptable* def = Definition(type);
        engine::GameObject& b = world.Instantiate(
            *powerUpTemplate, {.parent = powerUpHolder.get(), .name = "Option_" + std::string(ToName(type))});
        b.SetActive(true);
        // An option without a definition keeps the template's picture and texts but can still be
        // picked.
        if (def) {
            if (engine::Transform* icon = b.transform().Find(names::main::optionIcon))
                if (auto* img = icon->gameObject().GetComponent<engine::Image>())
                    img->sprite = def->displayImg;
            if (engine::Transform* name = b.transform().Find(names::main::optionName))
                if (auto* t = name->gameObject().GetComponent<engine::Text>()) t->text = def->displayName;
            if (engine::Transform* desc = b.transform().Find(names::main::optionDesc))
                if (auto* t = desc->gameObject().GetComponent<engine::Text>()) t->text = def->description;
        }
        if (auto* button = b.GetComponent<engine::Button>()) {
            SetOutline(*button, unselectedColor);
            // Held as Refs so that a click arriving after the menu or button is gone does nothing.
            engine::Ref<engine::Button> ref(button);
            button->onClick.AddListener([self, ref, index] {
                if (self && ref) self->OptionClick(*ref, index);
            });
        }
    }
}

void PUMenuManager::OptionClick(engine::Button& btn, int index) {
    // A second click unpicks. With maxSelection 3 and picks {4, 0, 2}, clicking 1 is ignored;
    // clicking 0 leaves {4, 2}, and then 1 fits.
    if (auto it = std::find(selectedIndexes.begin(), selectedIndexes.end(), index);
        it != selectedIndexes.end()) {
        selectedIndexes.erase(it);
        SetOutline(btn, unselectedColor);
    } else if (int(selectedIndexes.size()) < maxSelection) {
        selectedIndexes.push_back(index);
        SetOutline(btn, selectedColor);
    }
}

void PUMenuManager::SetOutline(engine::Button& btn, const engine::Color& colour) {
    if (auto* outline = btn.gameObject().GetComponent<engine::Outline>()) outline->effectColor = colour;
}

void PUMenuManager::ReRollWithCoins() {
    FindServices();
    // A missing spender is treated like a refused payment and leads to the advert.
    if (normicoins && normicoins->TryToSpend(rerollCost)) {
        LoadPowerUps();
        return;
    }
    if (!ui) {
        engine::Log::Info("Power-up re-roll: no complete-with-advert screen in this scene");
        return;
    }
    engine::Ref<PUMenuManager> self(this);
    ui->OpenCompleteWithAdUI([self] {
        if (self) self->LoadPowerUps();
    });
}

std::vector<engine::Button*> PUMenuManager::OfferedButtons() const {
    std::vector<engine::Button*> out;
    if (!powerUpHolder) return out;
    // Options replaced by a re-roll may still be children while they await destruction, so they
    // are left out.
    for (engine::Transform* c : powerUpHolder->Children())
        if (!c->gameObject().IsPendingDestroy())
            if (auto* b = c->gameObject().GetComponent<engine::Button>()) out.push_back(b);
    return out;
}

}  // namespace game
