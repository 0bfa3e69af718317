#include "game/match/MatchSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kRefMember = "instanceID";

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

struct TypeError {
    std::string member;
};

/// Reads the id of a reference member: an object with one integer member, or null.
int32_t RefId(const Json& j, const char* member) {
    if (j.is_null()) return 0;
    if (!j.is_object()) throw TypeError{member};
    auto it = j.find(kRefMember);
    if (it == j.end() || it->is_null()) return 0;
    if (!it->is_number_integer()) throw TypeError{member};
    const auto v = it->get<int64_t>();
    return v > INT32_MAX || v < INT32_MIN ? 0 : int32_t(v);
}

int IntMember(const Json& root, const char* member, int def, int lo, int hi) {
    auto it = root.find(member);
    if (it == root.end()) return def;
    if (!it->is_number_integer()) throw TypeError{member};
    const auto v = it->get<int64_t>();
    return int(v < lo ? lo : (v > hi ? hi : v));
}

template <class E>
E EnumMember(const Json& root, const char* member, E def, int last) {
    auto it = root.find(member);
    if (it == root.end()) return def;
    if (!it->is_number_integer()) throw TypeError{member};
    const auto v = it->get<int64_t>();
    if (v < 0 || v > last) {
        engine::Log::Error("match settings: ", member, " ", v, " is not a known value; using ", int(def));
        return def;
    }
    return E(int(v));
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
    return j.dump();
}

std::optional<MatchSettings> MatchSettings::FromJson(std::string_view text) {
    Json root;
    std::string error = "not an object";
    if (!engine::ParseJson(text, root, &error) || !root.is_object()) {
        engine::Log::Error("match settings: not a JSON object (", error,
                           "); the scene's own match is played");
        return std::nullopt;
    }
    constexpr int maxGoals = MatchSettingsLimits::maxGoals;
    MatchSettings s;
    try {
        s.matchType = EnumMember(root, "matchType", MatchType::undefined, int(MatchType::storyModeMatch));
        if (auto it = root.find("storyID"); it != root.end()) {
            if (it->is_string())
                s.storyID = it->get<std::string>();
            else if (!it->is_null())
                throw TypeError{"storyID"};
        }
        if (auto it = root.find("isTimed"); it != root.end()) {
            if (!it->is_boolean()) throw TypeError{"isTimed"};
            s.isTimed = it->get<bool>();
        }
        s.durationInSeconds = IntMember(root, "durationInSeconds", 60, 1, MatchSettingsLimits::maxDuration);
        s.goalsToWin = IntMember(root, "goalsToWin", 3, 1, maxGoals);
        s.playerStartGoals = IntMember(root, "playerStartGoals", 0, 0, maxGoals);
        s.rivalStartGoals = IntMember(root, "rivalStartGoals", 0, 0, maxGoals);
        if (auto it = root.find("rivalFit"); it != root.end())
            s.rivalFit = ResolveTemplateComponent<RivalCustomizationScriptable>(RefId(*it, "rivalFit"));
        if (auto it = root.find("rivalStats"); it != root.end())
            s.rivalStats = ResolveTemplateComponent<AIStats>(RefId(*it, "rivalStats"));
        s.rivalDifficulty =
            EnumMember(root, "rivalDifficulty", RivalDifficulty::none, int(RivalDifficulty::random));
        if (auto it = root.find("rival"); it != root.end())
            s.rival = ResolveRivalTemplate(RefId(*it, "rival"));
        if (auto it = root.find("rivals"); it != root.end() && !it->is_null()) {
            if (!it->is_array()) throw TypeError{"rivals"};
            for (const Json& e : *it) {
                // An unresolvable entry is dropped, so the list never holds a hole.
                if (auto* r = ResolveRivalTemplate(RefId(e, "rivals"))) s.rivals.emplace_back(r);
            }
        }
        s.goalsPerRival = IntMember(root, "goalsPerRival", 0, 0, maxGoals);
        if (auto it = root.find("aiPowerUpController"); it != root.end())
            s.aiPowerUpController =
                ResolveTemplateComponent<AIPowerUpController>(RefId(*it, "aiPowerUpController"));
    } catch (const TypeError& e) {
        engine::Log::Error("match settings: member '", e.member,
                           "' has the wrong type; the scene's own match is played");
        return std::nullopt;
    }
    return s;
}

}  // namespace game
