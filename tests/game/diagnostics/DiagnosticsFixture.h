/*
 * Each test gets its own world with the real scenes registered and the overlay installed before a
 * scene loads, so the overlay has to follow every load that comes after. Game time moves only when
 * Frames steps the world, and Press and LoadMatch both go through it, so they cost frames too.
 * Preferences, random numbers, layers, audio and time are reached through static calls and outlive
 * the fixture, which is why SetUp puts them in a known state and TearDown undoes what would carry
 * over. Overlay tests usually call LoadMatch, then ShowOverlay, then Click, and read the effect
 * from the overlay, the match or DrawList.
 */
#pragma once
// The game's scenes in a headless world with the diagnostics overlay installed, driven by pressing
// its widgets by name: seeded, in-memory preferences, quiet log, fixed frames.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/AudioService.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Layers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Mesh.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiDriver.h"
#include "game/diagnostics/DiagnosticsNames.h"
#include "game/diagnostics/DiagnosticsOverlay.h"
#include "game/match/CamerasManager.h"
#include "game/match/GameManager.h"
#include "game/match/MatchSettings.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/GameScenes.h"

namespace game::test {

inline constexpr double kFrame = 1.0 / 60.0;

class DiagnosticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::PlayerPrefs::Open("");
        engine::PlayerPrefs::DeleteAll();
        engine::Random::Seed(7);
        engine::Layers::Reset();
        // The service is handed the address of a fixture member, so TearDown has to take it out
        // again before the mixer is destroyed.
        engine::AudioService::Install(&mixer);
        (void)engine::TweenSystem::Of(world);
        RegisterGameScenes(world);
        overlay = &DiagnosticsOverlay::Install(world);
    }
    void TearDown() override {
        engine::AudioService::Install(nullptr);
        // The speed test ends with the factor at 0.25; left alone, the next test in the process
        // would run at a quarter of the pace.
        engine::Time::SetTimeScale(1.f);
        engine::Time::SetSpeedFactor(1.f);
        engine::Time::SetFixedDeltaTime(engine::Time::kBaseFixedDeltaTime);
        engine::Log::SetQuiet(false);
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    engine::Input& Keys() { return engine::InputSystem::Of(world); }
    /// A key pressed for one frame.
    void Press(engine::Key key) {
        // Down and up each get a frame of their own, so a second press of the same key is seen as
        // a new one. One press therefore takes two frames.
        Keys().KeyDown(key);
        Frames();
        Keys().KeyUp(key);
        Frames();
    }
    bool Click(std::string_view name) { return driver.Click(name); }
    void ShowOverlay() {
        // F3 toggles, so pressing it with the overlay already up would hide it.
        if (!overlay->IsShown()) Press(engine::Key::F3);
    }

    /// Loads "Playfield" with a match description, past the camera introduction (on the main camera).
    void LoadMatch(const MatchSettings& settings) {
        // Saved before the load, because the scene takes its match from this key while it is being
        // built.
        savedKeys::matchSettings.Set(settings.ToJson());
        world.LoadSceneNow("Playfield");
        Frames();
        if (auto* cams = world.FindObjectOfType<CamerasManager>()) cams->DirectStart();
        Frames();
    }
    static MatchSettings TimedMatch(int seconds = 120) {
        MatchSettings s;
        s.matchType = MatchType::quickMatch;
        s.isTimed = true;
        s.durationInSeconds = seconds;
        s.rivalDifficulty = RivalDifficulty::regular;
        return s;
    }
    [[nodiscard]] GameManager* Match() const { return world.FindObjectOfType<GameManager>(); }

    /// The scene's draw list as the next frame would draw it.
    const engine::DrawList& DrawList() {
        engine::RenderScene::For(world).Collect({1920, 1080});
        return engine::RenderScene::For(world).frame();
    }
    /// The meshes the renderers under these objects draw.
    template <class Paths>
    std::set<const engine::Mesh*> MeshesUnder(const Paths& paths) const {
        // Paths that find no object are skipped, so an empty result means that none of the groups
        // is there to be found.
        std::set<const engine::Mesh*> meshes;
        for (std::string_view path : paths)
            if (engine::GameObject* o = world.Find(path))
                for (auto* r : o->GetComponentsInChildren<engine::MeshRenderer>())
                    if (r->mesh) meshes.insert(r->mesh.get());
        return meshes;
    }
    // Counts draw items, not distinct meshes: three items sharing one mesh of the set count as 3.
    static int Draws(const engine::DrawList& list, const std::set<const engine::Mesh*>& meshes) {
        int n = 0;
        for (const engine::DrawItem& item : list.items()) n += meshes.count(item.mesh) ? 1 : 0;
        return n;
    }

    engine::Mixer mixer;
    // The driver is built on the world and the mixer must outlast it; members are destroyed in
    // reverse order, so driver, world, mixer.
    engine::World world;
    engine::UiDriver driver{world};
    DiagnosticsOverlay* overlay = nullptr;
};

}  // namespace game::test
