/*
 * Builds the economy's widgets and dialogs in code and wires them to the currency managers and to
 * CurrencyScreens. BuildMenuEconomy is the menu's entry point: it adds the components to the
 * manager object first, then the balance display, then the two hidden dialogs, whose builders hand
 * their roots to CurrencyScreens. From then on, opening and closing a dialog is just switching its
 * root on or off. Button handlers hold engine::Ref handles and test them before use, since a
 * handler may run after its target is gone.
 */
#include "game/collection/CurrencyScreens.h"

#include "engine/core/Log.h"
#include "engine/ui/Modal.h"
#include "engine/ui/UiEffects.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/collection/CurrencyNames.h"
#include "game/collection/PremiumCoinsManager.h"
#include "game/collection/RegularCoinsManager.h"
#include "game/content/UiSkin.h"
#include "game/services/AdButtonAutoUpdater.h"
#include "game/services/AdManager.h"
#include "game/services/AdvertNames.h"

namespace game {

using engine::Color;
using engine::Transform;
using engine::Vec2;
namespace names = currencyNames;

namespace {

constexpr Color kInk = Color::Rgba8(0x1E, 0x22, 0x33);
constexpr Color kPanel = Color::Rgba8(0x2B, 0x3A, 0x8C);
constexpr Color kAccent = Color::Rgba8(0xFF, 0xC9, 0x28);
constexpr Color kGo = Color::Rgba8(0x3D, 0xCB, 0x5C);
constexpr Color kStop = Color::Rgba8(0xE5, 0x48, 0x4D);

// Gives a text its colour and the shared ink outline, with a shadow that drops one and a half
// times the outline's width: an outline of 4 puts it 6 units down.
void Style(engine::Text& text, Color colour, float outline) {
    text.color = colour;
    text.outlineColor = kInk;
    text.outlineWidth = outline;
    text.shadowColor = kInk.WithAlpha(0.5f);
    text.shadowOffset = {0.f, -outline * 1.5f};
}

// Expects the child named "Text" that the button factory makes and dereferences it unchecked, so
// use it just on buttons from that factory whose label has not been renamed.
engine::Text& LabelOf(engine::Button& button) {
    return *button.transform().Find("Text")->gameObject().GetComponent<engine::Text>();
}

engine::Button& PillButton(engine::World& world, std::string_view name, Transform& parent, std::string label,
                           Vec2 size, Color face, Vec2 position) {
    engine::Button& b = engine::CreateUiButton(world, std::string(name), parent, std::move(label), size);
    engine::AsRect(b.transform())->SetAnchoredPosition(position);
    auto& image = *b.gameObject().GetComponent<engine::Image>();
    image.color = face;
    // The radius follows the height, so the 96-unit advert button gets 38.4 and the 140-unit
    // dialog buttons get 56.
    image.cornerRadius = size.y * 0.4f;
    auto& edge = b.gameObject().AddComponent<engine::Outline>();
    edge.effectColor = kInk;
    edge.effectDistance = {4.f, -4.f};
    // These are defaults; a caller may change the label afterwards, as BuildAdCoinsButton does
    // when it sets 50.
    LabelOf(b).fontSize = 54.f;
    Style(LabelOf(b), Color::White(), 4.f);
    return b;
}

/// A dimmed full screen holding a rounded "Panel" with a title and a body; starts hidden. It opens over
/// any screen and takes the input while it shows (Escape, B and the back key close it).
engine::Image& Dialog(engine::World& world, std::string_view name, Transform& parent, std::string title,
                      std::string body) {
    engine::Image& dim =
        engine::CreateUiImage(world, std::string(name), parent, {0.f, 0.f}, kInk.WithAlpha(0.65f));
    // The zero size given above does not matter, because the dim image is stretched over its
    // parent here.
    engine::AsRect(dim.transform())->Stretch();
    // The name matters: the dialog builders and kContinueBtnPath find the box, and the button
    // within it, through "Panel".
    engine::Image& box =
        engine::CreateUiImage(world, std::string(names::kPanel), dim.transform(), {1180.f, 620.f}, kPanel);
    box.type = engine::ImageType::Sliced;
    box.cornerRadius = 44.f;
    auto& edge = box.gameObject().AddComponent<engine::Outline>();
    edge.effectColor = kAccent;
    edge.effectDistance = {6.f, -6.f};
    engine::Text& t =
        engine::CreateUiText(world, "Title", box.transform(), std::move(title), 80.f, {1100.f, 130.f});
    // Offsets count from the box's centre. The title covers y 135 to 265 and the body -70 to 130,
    // which leaves the lower part free for the buttons at y = -190.
    engine::AsRect(t.transform())->SetAnchoredPosition({0.f, 200.f});
    t.alignment = engine::TextAnchor::MiddleCenter;
    Style(t, kAccent, 5.f);
    engine::Text& b =
        engine::CreateUiText(world, "Body", box.transform(), std::move(body), 50.f, {1000.f, 200.f});
    engine::AsRect(b.transform())->SetAnchoredPosition({0.f, 30.f});
    b.alignment = engine::TextAnchor::MiddleCenter;
    Style(b, Color::White(), 3.f);
    dim.gameObject().AddComponent<engine::Modal>();
    // Added without a listener: each dialog's builder attaches its own close action to onBack, so
    // a new dialog must do that too.
    dim.gameObject().AddComponent<engine::BackHandler>();
    // Hidden last, once its parts are in place; the builders go on adding buttons to it while it
    // is inactive.
    dim.gameObject().SetActive(false);
    return dim;
}

/// The mark an AdButtonAutoUpdater shows over its button while no rewarded advert is loaded.
engine::GameObject& UnavailableMark(engine::World& world, engine::Button& button, std::string text,
                                    float size) {
    // The mark copies the button's size at this moment, so size the button before calling this; a
    // later resize would leave the mark behind. Moving the button is fine, since the mark is its
    // child.
    const Vec2 buttonSize = engine::AsRect(button.transform())->sizeDelta();
    engine::Image& mark = engine::CreateUiImage(world, std::string(advertNames::kUnavailable),
                                                button.transform(), buttonSize, kInk.WithAlpha(0.82f));
    mark.cornerRadius = buttonSize.y * 0.4f;
    mark.raycastTarget = false;  // the button stays pressable: pressing it just shows nothing
    engine::Text& t =
        engine::CreateUiText(world, "Text", mark.transform(), std::move(text), size, buttonSize);
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    Style(t, Color::White(), 2.f);
    // The updater sits on the button and merely points at the mark, so switching the mark off does
    // not switch off the object that has to show it again.
    button.gameObject().AddComponent<AdButtonAutoUpdater>().unavailable = &mark.gameObject();
    return mark.gameObject();
}

}  // namespace

// [SECTION] the component

void CurrencyScreens::OpenCantAffordUI() {
    // The reference is empty until BuildCantAffordScreen sets it, so a call in a scene without the
    // dialog logs a line and does nothing.
    if (!cantAffordUI) {
        engine::Log::Info("No can't-afford screen in this scene");
        return;
    }
    cantAffordUI->SetActive(true);
}

void CurrencyScreens::CloseCantAffordUI() {
    if (cantAffordUI) cantAffordUI->SetActive(false);
}

void CurrencyScreens::OpenCompleteWithAdUI(std::function<void()> afterAd) {
    if (!completeWithAdUI) {
        engine::Log::Info("No complete-with-advert screen in this scene");
        return;
    }
    // The button is looked up at each opening and not stored. If the path or the Button component
    // is missing, the screen stays closed, as it would have no way to continue.
    engine::Transform* t = completeWithAdUI->transform().Find(names::kContinueBtnPath);
    engine::Button* continueBtn = t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
    if (!continueBtn) {
        engine::Log::Info("The complete-with-advert screen has no ", names::kContinueBtnPath);
        return;
    }
    // The handler carries the afterAd of one opening. Without this, a player who closed the screen
    // and opened it for another purchase would trigger both actions with one press.
    continueBtn->onClick.RemoveAllListeners();
    engine::Ref<CurrencyScreens> self(this);
    // afterAd is moved into the handler but copied into the advert callback, because the button
    // can be pressed more than once while the screen is open and each press needs its own copy.
    continueBtn->onClick.AddListener([self, afterAd = std::move(afterAd)] {
        AdService* ads = AdService::Shared();
        if (!ads) return;
        ads->ShowAdAndThen([self, afterAd] {
            // The action runs before the screen closes and does not depend on self, so it still
            // happens if this component went away during the advert. An empty afterAd is skipped.
            if (afterAd) afterAd();
            if (self) self->CloseCompleteWithAdUI();
        });
    });
    completeWithAdUI->SetActive(true);
}

void CurrencyScreens::CloseCompleteWithAdUI() {
    if (completeWithAdUI) completeWithAdUI->SetActive(false);
}

// [SECTION] builders

BalanceBadge BuildBalanceBadge(engine::World& world, Transform& parent, Currency currency) {
    // The currency decides just the name, the edge colour and the icon; size and layout are the
    // same for both badges.
    const bool isNormi = currency == Currency::normicoins;
    BalanceBadge badge;
    engine::Image& pill = engine::CreateUiImage(
        world, std::string(isNormi ? names::kNormicoinsBadge : names::kBrunzicoinsBadge), parent,
        {320.f, 96.f}, kInk.WithAlpha(0.78f));
    pill.cornerRadius = 48.f;
    pill.raycastTarget = false;
    auto& edge = pill.gameObject().AddComponent<engine::Outline>();
    edge.effectColor = isNormi ? kAccent : Color::Rgba8(0xC0, 0x7B, 0xFF);
    edge.effectDistance = {4.f, -4.f};
    // At 120 units the icon is deliberately taller than the 96-unit pill and sticks out of it.
    engine::Image& icon = engine::CreateUiImage(world, "Icon", pill.transform(), {120.f, 120.f});
    auto& iconRect = *engine::AsRect(icon.transform());
    iconRect.SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    iconRect.SetAnchoredPosition({30.f, 0.f});
    icon.sprite =
        engine::UiTextures::SpriteFor(UiIconTexture(isNormi ? UiIcon::normicoin : UiIcon::brunzicoin),
                                      isNormi ? "normicoin" : "brunzicoin");
    icon.raycastTarget = false;
    engine::Text& label = engine::CreateUiText(world, std::string(names::kBalanceTxt), pill.transform(), "0",
                                               60.f, {200.f, 96.f});
    auto& labelRect = *engine::AsRect(label.transform());
    // Anchored and pivoted at the right edge, the number ends 28 units inside the pill and grows
    // to the left as digits are added.
    labelRect.SetAnchors({1.f, 0.5f}, {1.f, 0.5f});
    labelRect.SetPivot({1.f, 0.5f});
    labelRect.SetAnchoredPosition({-28.f, 0.f});
    label.alignment = engine::TextAnchor::MiddleRight;
    label.raycastTarget = false;
    Style(label, Color::White(), 3.f);
    badge.root = &pill.gameObject();
    badge.icon = &icon;
    badge.label = &label;
    return badge;
}

AdCoinsButton BuildAdCoinsButton(engine::World& world, Transform& parent, RegularCoinsManager& coins) {
    AdCoinsButton out;
    // The amount is read from coinsPerVid once, here; changing that field later does not update
    // the label.
    engine::Button& button =
        PillButton(world, names::kAdCoinsBtn, parent, "+" + std::to_string(coins.coinsPerVid), {230.f, 96.f},
                   kGo, {0.f, 0.f});
    LabelOf(button).fontSize = 50.f;
    // Insets the label so that the digits keep clear of the play mark at the left edge.
    engine::AsRect(LabelOf(button).transform())->Stretch(70.f, 0.f, 10.f, 0.f);
    engine::Image& play = engine::CreateUiImage(world, "AdIcon", button.transform(), {64.f, 64.f});
    auto& playRect = *engine::AsRect(play.transform());
    playRect.SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    playRect.SetAnchoredPosition({48.f, 0.f});
    play.sprite = engine::UiTextures::SpriteFor(UiIconTexture(UiIcon::play), "play");
    play.raycastTarget = false;
    // The handler outlives this call, so it holds a Ref and not the reference parameter; once the
    // manager is gone a press does nothing.
    engine::Ref<RegularCoinsManager> target(&coins);
    button.onClick.AddListener([target] {
        if (target) target->GetCoinsWithVideo();
    });
    out.button = &button;
    out.unavailable = &UnavailableMark(world, button, "SIN ANUNCIOS", 34.f);
    return out;
}

CantAffordScreen BuildCantAffordScreen(engine::World& world, Transform& parent, CurrencyScreens& screens) {
    engine::Image& dim = Dialog(world, names::kCantAffordUI, parent, "¡TE FALTAN BRUNZICOINS!",
                                "No tienes suficientes brunzicoins para comprar esto.");
    Transform& box = *dim.transform().Find(names::kPanel);
    engine::Button& close =
        PillButton(world, names::kCloseBtn, box, "ENTENDIDO", {480.f, 140.f}, kGo, {0.f, -190.f});
    engine::Ref<CurrencyScreens> self(&screens);
    close.onClick.AddListener([self] {
        if (self) self->CloseCantAffordUI();
    });
    // Dialog added the BackHandler, so the lookup finds it. Back and the button run the same close
    // call.
    dim.gameObject().GetComponent<engine::BackHandler>()->onBack.AddListener([self] {
        if (self) self->CloseCantAffordUI();
    });
    close.isDefaultFocus = true;
    // Registering the root is what lets OpenCantAffordUI find the dialog. Building a second one
    // for the same component would replace the first here.
    screens.cantAffordUI = &dim.gameObject();
    return {&dim.gameObject(), &close};
}

CompleteWithAdPanel BuildCompleteWithAdPanel(engine::World& world, Transform& parent,
                                             CurrencyScreens& screens) {
    engine::Image& dim = Dialog(world, names::kCompleteWithAdUI, parent, "¿TE FALTAN NORMICOINS?",
                                "Mira un anuncio entero y consíguelo gratis.");
    Transform& box = *dim.transform().Find(names::kPanel);
    // No click handler is attached here: OpenCompleteWithAdUI clears and sets it at each opening,
    // so one added at this point would be lost.
    engine::Button& cont =
        PillButton(world, names::kContinueBtn, box, "VER ANUNCIO", {500.f, 140.f}, kGo, {270.f, -190.f});
    UnavailableMark(world, cont, "NO HAY ANUNCIOS AHORA", 36.f);
    // The buttons sit side by side: this one covers x -490 to -50 and the continue button 20 to
    // 520, within the box's half width of 590.
    engine::Button& close =
        PillButton(world, names::kCloseBtn, box, "AHORA NO", {440.f, 140.f}, kStop, {-270.f, -190.f});
    engine::Ref<CurrencyScreens> self(&screens);
    close.onClick.AddListener([self] {
        if (self) self->CloseCompleteWithAdUI();
    });
    dim.gameObject().GetComponent<engine::BackHandler>()->onBack.AddListener([self] {
        if (self) self->CloseCompleteWithAdUI();
    });
    cont.isDefaultFocus = true;
    screens.completeWithAdUI = &dim.gameObject();
    return {&dim.gameObject(), &cont, &close};
}

namespace {
// Declared ahead because BuildMenuEconomy calls it. The definition further down reopens the
// unnamed namespace, which is the same one throughout a source file.
void BuildCoinsBar(engine::World& world, Transform& canvas, MenuEconomy& e);
}  // namespace

MenuEconomy BuildMenuEconomy(engine::World& world, engine::GameObject& manager, Transform& canvas,
                             const ShownBalances* shown) {
    (void)AdManager::EnsureShared(world);
    MenuEconomy e;
    auto& normicoins = manager.AddComponent<RegularCoinsManager>();
    auto& brunzicoins = manager.AddComponent<PremiumCoinsManager>();
    auto& screens = manager.AddComponent<CurrencyScreens>();
    // Set before the display is built, because BuildCoinsBar dereferences both currency references
    // out of e.
    e.normicoins = &normicoins;
    e.brunzicoins = &brunzicoins;
    e.screens = &screens;

    // Both labels are needed to use the scene's own display; with just one of them a full coins
    // bar is built instead. On this path coinsBar and the two badges in the result stay empty, and
    // adCoins does too when no adButtonParent is given.
    if (shown && shown->normicoins && shown->brunzicoins) {
        normicoins.coinsTexts.emplace_back(shown->normicoins);
        brunzicoins.brunzicoinsTxts.emplace_back(shown->brunzicoins);
        if (shown->adButtonParent) {
            e.adCoins = BuildAdCoinsButton(world, *shown->adButtonParent, normicoins);
            // The builder leaves the button at the parent's centre offset of zero, so it is moved
            // to the scene's chosen place afterwards.
            engine::AsRect(e.adCoins.button->transform())->SetAnchoredPosition(shown->adButtonPosition);
        }
    } else {
        BuildCoinsBar(world, canvas, e);
    }
    // The dialogs are created after the balance display on the same canvas, and both need the
    // CurrencyScreens component added above.
    e.cantAfford = BuildCantAffordScreen(world, canvas, screens);
    e.completeWithAd = BuildCompleteWithAdPanel(world, canvas, screens);
    return e;
}

namespace {
/// A coins bar of the economy's own at the top right of canvas, for a scene that shows no balances.
void BuildCoinsBar(engine::World& world, Transform& canvas, MenuEconomy& e) {
    RegularCoinsManager& normicoins = *e.normicoins;
    PremiumCoinsManager& brunzicoins = *e.brunzicoins;
    engine::RectTransform& bar =
        engine::CreateUiElement(world, std::string(names::kCoinsBar), canvas, {900.f, 120.f});
    // Pinned by its own top right corner to the canvas's, so the negative offsets move the bar
    // inwards, 40 left and 28 down.
    bar.SetAnchors({1.f, 1.f}, {1.f, 1.f});
    bar.SetPivot({1.f, 1.f});
    bar.SetAnchoredPosition({-40.f, -28.f});
    e.coinsBar = &bar.gameObject();
    e.normicoinsBadge = BuildBalanceBadge(world, bar, Currency::normicoins);
    // Offsets from the bar's centre fill its 900 units: this badge covers -450 to -130, the advert
    // button -120 to 110 and the brunzicoins badge 130 to 450. Changing one width means shifting
    // its neighbours.
    engine::AsRect(e.normicoinsBadge.root->transform())->SetAnchoredPosition({-290.f, 0.f});
    e.adCoins = BuildAdCoinsButton(world, bar, normicoins);
    engine::AsRect(e.adCoins.button->transform())->SetAnchoredPosition({-5.f, 0.f});
    e.brunzicoinsBadge = BuildBalanceBadge(world, bar, Currency::brunzicoins);
    engine::AsRect(e.brunzicoinsBadge.root->transform())->SetAnchoredPosition({290.f, 0.f});
    // A manager updates just the labels in its list; without these two lines the badges would keep
    // the "0" they were built with.
    normicoins.coinsTexts.emplace_back(e.normicoinsBadge.label.get());
    brunzicoins.brunzicoinsTxts.emplace_back(e.brunzicoinsBadge.label.get());
}
}  // namespace

// Adds just the normicoins component, with no labels, dialogs or CurrencyScreens; a caller that
// wants a balance shown has to add its label to coinsTexts. Call it once per manager, as it adds a
// component without looking for an existing one.
RegularCoinsManager& AddMatchEconomy(engine::GameObject& manager) {
    return manager.AddComponent<RegularCoinsManager>();
}

}  // namespace game
