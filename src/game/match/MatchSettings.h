#pragma once
// The match description exchanged as JSON under the plain match-settings key (savedKeys::matchSettings;
// MatchStart.h is the road into a match).
// References travel as {"instanceID": n} (0 for none) and are resolved only against loaded templates
// of the expected type, so a text is meaningful only while the game keeps running.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/match/AIPowerUpController.h"
#include "game/match/AIStats.h"
#include "game/match/MatchTypes.h"
#include "game/match/RivalCustomizationScriptable.h"

namespace game {

struct MatchSettings {
    MatchType matchType = MatchType::undefined;
    std::string storyID;
    bool isTimed = false;
    int durationInSeconds = 60;
    int goalsToWin = 3;
    int playerStartGoals = 0;
    int rivalStartGoals = 0;
    engine::Ref<RivalCustomizationScriptable> rivalFit;
    engine::Ref<AIStats> rivalStats;
    RivalDifficulty rivalDifficulty = RivalDifficulty::none;
    engine::Ref<engine::GameObject> rival;                // rival footballer template
    std::vector<engine::Ref<engine::GameObject>> rivals;  // rival footballer templates
    int goalsPerRival = 0;
    engine::Ref<AIPowerUpController> aiPowerUpController;

    /// The fourteen members in declaration order.
    [[nodiscard]] std::string ToJson() const;
    /// Parses a description; malformed text or a member of the wrong type logs a line and gives
    /// nullopt. Missing members keep their defaults, numbers are clamped to sane ranges, and a
    /// reference that names no loaded template of the expected type reads as none (an entry of
    /// `rivals` keeps its place, so the list is as long as the text's).
    [[nodiscard]] static std::optional<MatchSettings> FromJson(std::string_view text);
};

/// Sane ranges of the numbers of a description.
struct MatchSettingsLimits {
    static constexpr int maxDuration = 3600;  // seconds
    static constexpr int maxGoals = 1000;
};

/// A rival footballer template: a loaded template carrying an outfit or a tuning.
[[nodiscard]] bool IsRivalTemplate(const engine::GameObject* obj);

}  // namespace game
