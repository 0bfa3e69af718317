#pragma once
// The economy's screens and widgets: the balance badges, the button that pays normicoins for an
// advert, the can't-afford panel and the complete-with-advert panel, and the component that opens
// the two panels. Each builder returns what it made; a scene composes them with one call.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class RegularCoinsManager;
class PremiumCoinsManager;

/// What the premium currency and the power-up menu open when the player cannot pay (the menu's
/// navigation answers for these screens).
class AffordScreens {
public:
    virtual ~AffordScreens() = default;
    /// Shows "CantAffordUI" over the current screen.
    virtual void OpenCantAffordUI() = 0;
    /// Shows "CompleteWithAdUI" over the current screen; its continue button shows a rewarded advert
    /// and, once watched, runs afterAd and hides the screen.
    virtual void OpenCompleteWithAdUI(std::function<void()> afterAd) = 0;
};

/// On "Manager" beside the currencies: opens and closes the two panels.
class CurrencyScreens : public engine::Component, public AffordScreens {
    MM_COMPONENT(CurrencyScreens)
public:
    engine::Ref<engine::GameObject> cantAffordUI, completeWithAdUI;

    void OpenCantAffordUI() override;
    void CloseCantAffordUI();
    /// Each opening first removes every handler of "Panel" › "ContinueBtn", so it never holds two.
    void OpenCompleteWithAdUI(std::function<void()> afterAd) override;
    void CloseCompleteWithAdUI();
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

enum class Currency { normicoins, brunzicoins };

struct BalanceBadge {
    engine::Ref<engine::GameObject> root;  // "NormicoinsBadge" or "BrunzicoinsBadge"
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> label;  // "BalanceTxt"
};
/// A pill with the currency's icon and its balance label (register the label with the manager).
BalanceBadge BuildBalanceBadge(engine::World& world, engine::Transform& parent, Currency currency);

struct AdCoinsButton {
    engine::Ref<engine::Button> button;           // "AdCoinsBtn"
    engine::Ref<engine::GameObject> unavailable;  // "UnavailableTxt", shown while no advert is loaded
};
/// "+100" with a play mark: GetCoinsWithVideo of coins.
AdCoinsButton BuildAdCoinsButton(engine::World& world, engine::Transform& parent, RegularCoinsManager& coins);

struct CantAffordScreen {
    engine::Ref<engine::GameObject> root;  // "CantAffordUI", hidden
    engine::Ref<engine::Button> closeBtn;
};
CantAffordScreen BuildCantAffordScreen(engine::World& world, engine::Transform& parent,
                                       CurrencyScreens& screens);

struct CompleteWithAdPanel {
    engine::Ref<engine::GameObject> root;  // "CompleteWithAdUI", hidden
    engine::Ref<engine::Button> continueBtn, closeBtn;
};
CompleteWithAdPanel BuildCompleteWithAdPanel(engine::World& world, engine::Transform& parent,
                                             CurrencyScreens& screens);

/// Balance labels the scene already shows (the main menu's top bar): the currencies keep them current,
/// and the "+100" advert button goes beside them, under adButtonParent at adButtonPosition.
struct ShownBalances {
    engine::Text* normicoins = nullptr;
    engine::Text* brunzicoins = nullptr;
    engine::Transform* adButtonParent = nullptr;
    engine::Vec2 adButtonPosition{0.f, 0.f};
};

/// The menu scene's economy: the advert manager when the scene started on its own, both currencies
/// and CurrencyScreens on manager, the two panels (hidden), and either the scene's own balance labels
/// (shown) or a coins bar of its own at the top of canvas.
struct MenuEconomy {
    engine::Ref<RegularCoinsManager> normicoins;
    engine::Ref<PremiumCoinsManager> brunzicoins;
    engine::Ref<CurrencyScreens> screens;
    engine::Ref<engine::GameObject> coinsBar;  // "CoinsBar"
    BalanceBadge normicoinsBadge, brunzicoinsBadge;
    AdCoinsButton adCoins;
    CantAffordScreen cantAfford;
    CompleteWithAdPanel completeWithAd;
};
MenuEconomy BuildMenuEconomy(engine::World& world, engine::GameObject& manager, engine::Transform& canvas,
                             const ShownBalances* shown = nullptr);

/// The match scene's: normicoins on its "Manager" for the paid restart (the advert manager comes from
/// the start-up scene).
RegularCoinsManager& AddMatchEconomy(engine::GameObject& manager);

}  // namespace game
