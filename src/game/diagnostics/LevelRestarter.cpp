/*
 * Restarting a scene means putting back the description it was started with and then loading it
 * again. OnSceneLoaded lets each hand-over capture its description before the scene's Start
 * methods run, and remembers the first that recognises the scene. Restart has that one hand its
 * text over and then requests the load; JumpTo skips the hand-over.
 */
#include "game/diagnostics/LevelRestarter.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/match/GameManager.h"

namespace game {

// [SECTION] the match's hand-over

bool MatchHandOver::Capture(engine::World& world, const std::string&) {
    // Cleared first, so a scene without a match controller leaves no old text or key behind.
    json.clear();
    key.clear();
    GameManager* gm = world.FindObjectOfType<GameManager>(true);
    if (!gm) return false;
    key = gm->matchSentString;
    // The controller consumes the text at its Start, which has not run yet.
    json = engine::PlayerPrefs::GetString(key, "");
    // True even when the text is empty: a match authored in the scene is still this hand-over's,
    // and HandOverAgain finds its description elsewhere.
    return true;
}

// The stored text was consumed when the match started, so it is written back under the same key.
// Without captured text, the controller's currentMatchJSON is used, which must be read while the
// old scene still exists. With no key captured, nothing is written.
void MatchHandOver::HandOverAgain(engine::World& world) {
    std::string text = json;
    if (text.empty())
        if (GameManager* gm = world.FindObjectOfType<GameManager>(true)) text = gm->currentMatchJSON;
    if (!key.empty()) engine::PlayerPrefs::SetString(key, text);
}

// Missing fields show as "?" rather than failing, and the duration appears only when isTimed is
// true.
std::string MatchHandOver::Describe() const {
    if (json.empty()) return "partido de la escena";
    engine::Json j;
    if (!engine::ParseJson(json, j) || !j.is_object()) return "partido (descripción ilegible)";
    auto field = [&](const char* name) { return j.contains(name) ? j[name].dump() : std::string("?"); };
    std::string out = "partido tipo " + field("matchType") + ", a " + field("goalsToWin") + " goles";
    if (j.contains("isTimed") && j["isTimed"] == true) out += ", " + field("durationInSeconds") + " s";
    return out + ", dificultad " + field("rivalDifficulty");
}

// [SECTION] the restarter

LevelRestarter::LevelRestarter() { handOvers.push_back(std::make_unique<MatchHandOver>()); }

void LevelRestarter::AddHandOver(std::unique_ptr<SceneHandOver> handOver) {
    if (handOver) handOvers.push_back(std::move(handOver));
}

// Capture stands before the test of active, so later hand-overs still refresh their state after a
// match is found. Swapping the two conditions would leave them with an earlier scene's text.
void LevelRestarter::OnSceneLoaded(engine::World& world, const std::string& sceneName) {
    active = nullptr;
    // Each hand-over captures afresh: an earlier scene's description must not leak into this one.
    for (auto& h : handOvers)
        if (h->Capture(world, sceneName) && !active) active = h.get();
}

bool LevelRestarter::Restart(engine::World& world) {
    if (world.IsSceneLoadPending()) {
        engine::Log::Info("diagnostics: a scene load is already pending; no restart");
        return false;
    }
    const std::string scene = world.ActiveSceneName();
    if (!world.HasScene(scene)) {
        engine::Log::Error("diagnostics: the current scene '", scene, "' is not registered; no restart");
        return false;
    }
    // Before the load is requested, so the new scene's Start finds the description in place.
    if (active) active->HandOverAgain(world);
    engine::Log::Info("diagnostics: restarting '", scene, "'", active ? " with " + active->Describe() : "");
    world.LoadScene(scene);
    return true;
}

bool LevelRestarter::JumpTo(engine::World& world, const std::string& sceneName) {
    if (!world.HasScene(sceneName)) {
        engine::Log::Error("diagnostics: no scene named '", sceneName, "'");
        return false;
    }
    if (world.IsSceneLoadPending()) return false;
    world.LoadScene(sceneName);
    return true;
}

}  // namespace game
