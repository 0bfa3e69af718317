#pragma once
// The power-up chooser (on "Manager" of "Main"): before a season-map match it offers up to five of
// the unlocked power-ups in a random order, lets the player pick up to three, writes their usable
// keys and starts the match. A re-roll draws a new offer for normicoins, or after an advert when
// the player is short. Every opening first sets every usable key to 0, so a pick never outlives the
// next choice.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTypes.h"
#include "game/match/PowerUpScriptable.h"
#include "game/match/PowerUpTypes.h"

namespace game {

class AffordScreens;
class CoinSpender;

class PUMenuManager : public engine::Component {
    MM_COMPONENT(PUMenuManager)
public:
    engine::Ref<engine::GameObject> menuUI;
    engine::Ref<engine::GameObject> powerUpTemplate;  // a Button with an Outline and "Icon", "Name", "Desc"
    engine::Ref<engine::Transform> powerUpHolder;
    engine::Ref<engine::GameObject> noPowerUpsMsgTemplate;
    engine::Ref<engine::Button> continueBtn;
    engine::Color unselectedColor = engine::Color::White();
    engine::Color selectedColor = engine::Color::Rgba8(0x3D, 0xCB, 0x5C);
    int maxPowerUpsToShow = 5;
    int maxSelection = 3;
    std::vector<engine::Ref<PowerUpScriptable>> allPowerUps;
    int rerollCost = 100;
    std::vector<int> selectedIndexes;   // into unlockedPu, in pick order
    CoinSpender* normicoins = nullptr;  // found on this object before the first use
    AffordScreens* ui = nullptr;        // likewise
    std::vector<PowerUp> unlockedPu;

    /// Opens the chooser before a match level: every usable key to 0, a new offer, and the continue
    /// button stores the picks and then runs postAction (the season map starts the match there).
    void ChooseAndPlay(std::function<void()> postAction);
    /// The same entry under the name the screens use.
    void Open(std::function<void()> onDone) { ChooseAndPlay(std::move(onDone)); }
    /// Hides the chooser without starting anything (its back button).
    void Close();
    /// A new offer for rerollCost normicoins; short of them, the complete-with-advert screen offers
    /// it after an advert and the current offer stays until then.
    void ReRollWithCoins();
    /// Picks or unpicks the offered power-up unlockedPu[index] shown on btn.
    void OptionClick(engine::Button& btn, int index);
    /// The offer: up to maxPowerUpsToShow distinct unlocked power-ups in a random order; picks cleared.
    void LoadPowerUps();

    /// The power-ups picked, in pick order.
    [[nodiscard]] std::vector<PowerUp> Picks() const;
    /// The offered buttons, in the holder's order (the draw's).
    [[nodiscard]] std::vector<engine::Button*> OfferedButtons() const;

    void Awake() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    void StorePicks() const;
    void FindServices();
    [[nodiscard]] const PowerUpScriptable* Definition(PowerUp type) const;
    static void SetOutline(engine::Button& btn, const engine::Color& colour);
};

}  // namespace game
