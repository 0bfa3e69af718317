#pragma once
// The power-ups as authored in assets/powerups.json (`PowerUpDefinition`, one per `PowerUp` value),
// and `PowerUpScriptable`, the definition component carried by one template per power-up: the
// chooser, the match and the rewards refer to those templates. Loaded once per process.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/ui/UiTypes.h"
#include "game/data/DataReader.h"
#include "game/match/PowerUpTypes.h"

namespace game {

struct PowerUpDefinition {
    std::string id;  // the `PowerUp` member name; the saved keys are built from it
    PowerUp type = PowerUp::none;
    std::string displayName;  // Spanish, on the choice button and upper-cased when used
    std::string description;  // Spanish, on the choice button
    float duration = 5.f;     // seconds of game time, above 0
};

class PowerUpCatalogue {
public:
    static constexpr std::string_view kFile = "powerups.json";

    /// Reads definitions from text; an entry with a fault is left out with one line. Never throws.
    [[nodiscard]] static PowerUpCatalogue FromJson(std::string_view text,
                                                   std::string_view fileName = "assets/powerups.json");
    [[nodiscard]] static PowerUpCatalogue Load();
    /// The catalogue of the data folder, loaded at the first call.
    [[nodiscard]] static const PowerUpCatalogue& Shared();

    [[nodiscard]] std::span<const PowerUpDefinition> All() const { return powerUps; }
    [[nodiscard]] const PowerUpDefinition* Find(PowerUp type) const;
    [[nodiscard]] const data::LoadReport& Report() const { return report; }

private:
    std::vector<PowerUpDefinition> powerUps;  // in enumeration order
    data::LoadReport report;
};

/// The power-up name of the enumeration (none when the text names no power-up).
[[nodiscard]] PowerUp PowerUpFromName(std::string_view name);

class PowerUpScriptable : public engine::Component {
    MM_COMPONENT(PowerUpScriptable)
public:
    std::string id;
    std::string displayName;
    std::string description;
    engine::Sprite displayImg;
    PowerUp type = PowerUp::none;
    float duration = 5.f;

    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

/// The templates "PowerUp_<id>" of every definition of the shared catalogue, made once per world
/// (found by name when made before), in enumeration order. icon gives a new template its picture.
std::vector<PowerUpScriptable*> EnsurePowerUpTemplates(
    engine::World& world, const std::function<engine::Sprite(std::string_view id)>& icon = {});

/// The definition of type among list, or null.
[[nodiscard]] PowerUpScriptable* FindPowerUp(std::span<const engine::Ref<PowerUpScriptable>> list,
                                             PowerUp type);

}  // namespace game
