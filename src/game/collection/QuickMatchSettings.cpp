/*
 * Converts the quick-match record to JSON text and back. Both enums are stored as their integer
 * values, so reordering either one would change the meaning of records already saved. Reading
 * first checks that the text parses, then the type of each member, and last whether each value is
 * one the quick match offers.
 */
#include "game/collection/QuickMatchSettings.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/data/DataReader.h"

namespace game {

namespace {
constexpr const char* kWhere = "quick-match settings";
}  // namespace

std::string QuickMatchSettings::ToJson() const {
    engine::Json j;
    j["rivalOutfitUid"] = rivalOutfitUid;
    j["difficulty"] = int(difficulty);
    j["mode"] = int(mode);
    j["quantitative"] = quantitative;
    return engine::DumpJson(j);
}

std::optional<QuickMatchSettings> QuickMatchSettings::FromJson(std::string_view text) {
    engine::Json root;
    if (!engine::ParseJson(text, root) || !root.is_object()) {
        engine::Log::Error(kWhere, ": not a JSON object; read as nothing saved");
        return std::nullopt;
    }
    data::RecordReader r(root, kWhere);
    QuickMatchSettings s;
    // Plain integers hold the two enums until they are checked, so an unknown number never reaches
    // the record.
    int difficulty = int(s.difficulty), mode = int(s.mode);
    r.Text("rivalOutfitUid", s.rivalOutfitUid);
    r.Int("difficulty", difficulty);
    r.Int("mode", mode);
    r.Int("quantitative", s.quantitative, data::Need::optional, minGoals, maxGoals, true);
    if (!r.ok()) {
        engine::Log::Error(r.Faults().front(), "; read as nothing saved");
        return std::nullopt;
    }
    if (IsOfferedDifficulty(RivalDifficulty(difficulty)))
        s.difficulty = RivalDifficulty(difficulty);
    else
        engine::Log::Error(r.FieldPlace("difficulty"), ": ", difficulty, " is not offered; using regular");
    if (mode == int(MatchMode::goals) || mode == int(MatchMode::time))
        s.mode = MatchMode(mode);
    else
        engine::Log::Error(r.FieldPlace("mode"), ": ", mode, " is not a known mode; using goals");
    // Done last because the limit depends on the mode just settled: a saved 12 stays 12 for goals
    // but becomes 5 for minutes.
    if (s.mode == MatchMode::time) s.quantitative = std::clamp(s.quantitative, minMinutes, maxMinutes);
    return s;
}

}  // namespace game
