#include "game/match/MatchSettings.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/data/DataReader.h"

namespace game {
namespace {

using data::RecordReader;
using engine::Json;
constexpr const char* kRefMember = "instanceID";
constexpr const char* kWhere = "match settings";

Json RefJson(const engine::Object* o) { return Json{{kRefMember, o ? o->GetInstanceID() : 0}}; }

/// A component of type T on a loaded template.
template <class T>
T* ResolveTemplateComponent(int32_t id) {
    if (id == 0) return nullptr;
    auto* c = dynamic_cast<T*>(engine::Object::FindByInstanceID(id));
    if (!c || !c->HasOwner() || !c->gameObject().IsTemplate()) {
        engine::Log::Error("match settings: reference ", id, " names no loaded template; read as none");
        return nullptr;
    }
    return c;
}

engine::GameObject* ResolveRivalTemplate(int32_t id) {
    if (id == 0) return nullptr;
    auto* o = dynamic_cast<engine::GameObject*>(engine::Object::FindByInstanceID(id));
    if (!IsRivalTemplate(o)) {
        engine::Log::Error("match settings: reference ", id, " names no loaded rival template; read as none");
        return nullptr;
    }
    return o;
}

/// The id of a reference: an object with one whole-number member, null, or that member null (none).
/// Anything else is a fault of field in reader.
int32_t RefId(const Json& j, RecordReader& reader, std::string_view field) {
    if (j.is_null()) return 0;
    if (!j.is_object()) {
        reader.Fault(field, std::string("expected a reference {\"") + kRefMember + "\": n}");
        return 0;
    }
    auto it = j.find(kRefMember);
    if (it == j.end() || it->is_null()) return 0;
    if (!it->is_number_integer()) {
        reader.Fault(field, std::string("expected a whole number in \"") + kRefMember + "\"");
        return 0;
    }
    const auto v = it->get<int64_t>();
    return v > INT32_MAX || v < INT32_MIN ? 0 : int32_t(v);
}

/// The reference member field, 0 when absent.
int32_t RefMember(const Json& root, RecordReader& reader, std::string_view field) {
    auto it = root.find(field);
    return it == root.end() ? 0 : RefId(*it, reader, field);
}

/// An enumeration written as its number; an unknown value is logged and gives def.
template <class E>
E EnumMember(RecordReader& reader, std::string_view field, E def, int last) {
    int v = int(def);
    if (!reader.Int(field, v)) return def;
    if (v < 0 || v > last) {
        engine::Log::Error(reader.FieldPlace(field), ": ", v, " is not a known value; using ", int(def));
        return def;
    }
    return E(v);
}

}  // namespace

bool IsRivalTemplate(const engine::GameObject* obj) {
    return obj && obj->IsTemplate() &&
           (obj->GetComponent<RivalCustomizationScriptable>() || obj->GetComponent<AIStats>());
}

std::string MatchSettings::ToJson() const {
    Json j;
    j["matchType"] = int(matchType);
    j["storyID"] = storyID;
    j["isTimed"] = isTimed;
    j["durationInSeconds"] = durationInSeconds;
    j["goalsToWin"] = goalsToWin;
    j["playerStartGoals"] = playerStartGoals;
    j["rivalStartGoals"] = rivalStartGoals;
    j["rivalFit"] = RefJson(rivalFit.get());
    j["rivalStats"] = RefJson(rivalStats.get());
    j["rivalDifficulty"] = int(rivalDifficulty);
    j["rival"] = RefJson(rival.get());
    Json list = Json::array();
    for (const auto& r : rivals) list.push_back(RefJson(r.get()));
    j["rivals"] = std::move(list);
    j["goalsPerRival"] = goalsPerRival;
    j["aiPowerUpController"] = RefJson(aiPowerUpController.get());
    return engine::DumpJson(j);
}

std::optional<MatchSettings> MatchSettings::FromJson(std::string_view text) {
    Json root;
    std::string why = "not an object";
    if (!engine::ParseJson(text, root, &why) || !root.is_object()) {
        engine::Log::Error(kWhere, ": not a JSON object (", why, "); the scene's own match is played");
        return std::nullopt;
    }
    constexpr int maxGoals = MatchSettingsLimits::maxGoals;
    constexpr auto opt = data::Need::optional;
    RecordReader r(root, kWhere);
    MatchSettings s;
    s.matchType = EnumMember(r, "matchType", MatchType::undefined, int(MatchType::storyModeMatch));
    if (auto it = root.find("storyID"); it == root.end() || !it->is_null()) r.Text("storyID", s.storyID);
    r.Bool("isTimed", s.isTimed);
    r.Int("durationInSeconds", s.durationInSeconds, opt, 1, MatchSettingsLimits::maxDuration, true);
    r.Int("goalsToWin", s.goalsToWin, opt, 1, maxGoals, true);
    r.Int("playerStartGoals", s.playerStartGoals, opt, 0, maxGoals, true);
    r.Int("rivalStartGoals", s.rivalStartGoals, opt, 0, maxGoals, true);
    const int32_t fitId = RefMember(root, r, "rivalFit");
    const int32_t statsId = RefMember(root, r, "rivalStats");
    s.rivalDifficulty = EnumMember(r, "rivalDifficulty", RivalDifficulty::none, int(RivalDifficulty::random));
    const int32_t rivalId = RefMember(root, r, "rival");
    std::vector<int32_t> rivalIds;
    if (auto it = root.find("rivals"); it != root.end() && !it->is_null()) {
        const Json* list = nullptr;
        if (r.Array("rivals", list))
            for (const Json& e : *list) rivalIds.push_back(RefId(e, r, "rivals"));
    }
    r.Int("goalsPerRival", s.goalsPerRival, opt, 0, maxGoals, true);
    const int32_t puId = RefMember(root, r, "aiPowerUpController");
    if (!r.ok()) {
        engine::Log::Error(r.Faults().front(), "; the scene's own match is played");
        return std::nullopt;
    }
    // Resolved only once the whole text is known to be sound, so a refused text logs one line.
    s.rivalFit = ResolveTemplateComponent<RivalCustomizationScriptable>(fitId);
    s.rivalStats = ResolveTemplateComponent<AIStats>(statsId);
    s.rival = ResolveRivalTemplate(rivalId);
    // An entry that names no rival keeps its place (the scene's default rival plays it), so the
    // number of rivals, and with it the goals to win, is the one the description gives.
    for (int32_t id : rivalIds) s.rivals.emplace_back(ResolveRivalTemplate(id));
    s.aiPowerUpController = ResolveTemplateComponent<AIPowerUpController>(puId);
    return s;
}

}  // namespace game
