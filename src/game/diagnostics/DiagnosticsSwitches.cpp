/*
 * Each switch is a flag plus, for some, a change made to the running scene; Set stores the flag
 * and then applies or undoes the change. What was changed is remembered (objects deactivated,
 * lights with their former shadow setting, the paused rival), so switching off restores just that.
 * OnSceneLoaded drops those memories and runs Set again for the flags still on. A stopped rival
 * also needs KeepApplied each frame, since the match can change controllers. Speed stands apart: a
 * step index whose factor goes to engine::Time.
 */
#include "game/diagnostics/DiagnosticsSwitches.h"

#include <span>

#include "engine/core/Time.h"
#include "game/diagnostics/DiagnosticsNames.h"
#include "game/match/AIController.h"
#include "game/match/GameManager.h"

namespace game {

namespace {

// Ascending, because Slower and Faster move one place down or up.
constexpr std::array<float, 5> kSpeeds = {0.25f, 0.5f, 1.f, 2.f, 4.f};
// Index of the 1.0 entry. It has to move with the table, and speedStep starts at the same index.
constexpr int kNormalStep = 2;

// Switches that hide no objects get an empty span, so a loop over the result does nothing.
std::span<const std::string_view> GroupsOf(DiagSwitch s) {
    switch (s) {
        case DiagSwitch::hideCrowd:
            return diagnostics::kCrowdGroups;
        case DiagSwitch::hideStands:
            return diagnostics::kStandsGroups;
        case DiagSwitch::hideBoards:
            return diagnostics::kBoardsGroups;
        case DiagSwitch::hidePitchLines:
            return diagnostics::kPitchLinesGroups;
        default:
            return {};
    }
}

}  // namespace

// The flag is written before anything is applied, because stopping the rival goes through
// KeepApplied, which returns at once while the flag is off. kCount is refused since it would index
// past the arrays. Outlines and the rival's thoughts need only the flag.
void DiagnosticsSwitches::Set(DiagSwitch which, bool isOn) {
    if (which == DiagSwitch::kCount) return;
    on[Index(which)] = isOn;
    switch (which) {
        case DiagSwitch::hideCrowd:
        case DiagSwitch::hideStands:
        case DiagSwitch::hideBoards:
        case DiagSwitch::hidePitchLines:
            ApplyGroups(which, isOn);
            break;
        case DiagSwitch::hideShadows:
            ApplyShadows(isOn);
            break;
        case DiagSwitch::stopRival:
            ApplyRival(isOn);
            break;
        default:
            break;
    }
}

// Showing again reactivates only the objects recorded here, skipping those destroyed since, and
// then empties the list.
void DiagnosticsSwitches::ApplyGroups(DiagSwitch which, bool hide) {
    auto& list = hidden[Index(which)];
    if (!hide) {
        for (auto& o : list)
            if (o) o->SetActive(true);
        list.clear();
        return;
    }
    // Only what is shown now: a group the game keeps hidden stays the game's to show.
    for (std::string_view path : GroupsOf(which))
        if (engine::GameObject* o = world.Find(path)) {
            o->SetActive(false);
            list.emplace_back(o);
        }
}

void DiagnosticsSwitches::ApplyShadows(bool hide) {
    if (!hide) {
        for (auto& [light, shadows] : shadowLights)
            if (light) light->shadows = shadows;
        shadowLights.clear();
        return;
    }
    for (engine::Light* light : world.FindObjectsOfType<engine::Light>(true)) {
        // A light already without shadows is not recorded, so switching on twice cannot overwrite
        // a saved setting with None.
        if (light->shadows == engine::LightShadows::None) continue;
        shadowLights.emplace_back(light, light->shadows);
        light->shadows = engine::LightShadows::None;
    }
}

void DiagnosticsSwitches::ApplyRival(bool stop) {
    if (!stop) {
        if (AIController* ai = pausedRival.get()) ai->SetPaused(false);
        pausedRival = nullptr;
        return;
    }
    // Searched again only when the reference is empty, for instance if the switch is used before a
    // scene load was reported.
    if (!gameManager) gameManager = world.FindObjectOfType<GameManager>(true);
    KeepApplied();
}

// Safe to repeat: nothing changes while the current rival is the recorded one and still paused. If
// A was paused and the match now plays B, A is resumed and B paused; if something else resumed B,
// it is paused again.
void DiagnosticsSwitches::KeepApplied() {
    if (!IsOn(DiagSwitch::stopRival)) return;
    // No search here: the scene's match controller is looked up once, when the scene is loaded.
    AIController* ai = gameManager ? gameManager->RivalController() : nullptr;
    if (!ai) return;
    // The match swaps rivals in several-rival matches: the one playing now is the one to stop.
    if (ai != pausedRival.get() || !ai->IsPaused()) {
        if (AIController* before = pausedRival.get(); before && before != ai) before->SetPaused(false);
        ai->SetPaused(true);
        pausedRival = ai;
    }
}

// The controller is looked up first because re-applying stopRival reads it. Old references are
// dropped before Set runs, so the lists hold only the new scene's objects. Speed is left as it
// was.
void DiagnosticsSwitches::OnSceneLoaded() {
    gameManager = world.FindObjectOfType<GameManager>(true);
    pausedRival = nullptr;
    shadowLights.clear();
    for (auto& list : hidden) list.clear();
    for (int i = 0; i < kDiagSwitchCount; ++i)
        if (on[static_cast<std::size_t>(i)]) Set(static_cast<DiagSwitch>(i), true);
}

// At the lowest step the index stays put and 0.25 is simply set again; Faster does the same at 4.
void DiagnosticsSwitches::Slower() {
    if (speedStep > 0) --speedStep;
    engine::Time::SetSpeedFactor(kSpeeds[static_cast<std::size_t>(speedStep)]);
}

void DiagnosticsSwitches::Faster() {
    if (speedStep + 1 < static_cast<int>(kSpeeds.size())) ++speedStep;
    engine::Time::SetSpeedFactor(kSpeeds[static_cast<std::size_t>(speedStep)]);
}

void DiagnosticsSwitches::NormalSpeed() {
    speedStep = kNormalStep;
    engine::Time::SetSpeedFactor(1.f);
}

GameManager* DiagnosticsSwitches::match() const { return gameManager.get(); }

float DiagnosticsSwitches::speed() const { return engine::Time::speedFactor(); }

}  // namespace game
