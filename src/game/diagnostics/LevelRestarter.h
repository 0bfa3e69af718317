#pragma once
// Restarts the current scene with the description it was started with, and jumps to any registered
// scene. A mode hands its scene a description before loading it (the match description under the
// match-settings key; a season level or a training its own); a SceneHandOver keeps what was handed
// over when the scene is built and hands it over again for a restart. Modes add theirs; the match's
// is built in.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace game {

class SceneHandOver {
public:
    virtual ~SceneHandOver() = default;
    /// Called when a scene has just been built, before any of its Start: keeps what started it.
    /// False when this hand-over did not start that scene.
    virtual bool Capture(engine::World& world, const std::string& sceneName) = 0;
    /// Hands the kept description over again, as the mode did; the scene is loaded after it.
    virtual void HandOverAgain(engine::World& world) = 0;
    /// A short line for the overlay ("partido rápido…").
    [[nodiscard]] virtual std::string Describe() const = 0;
};

/// The match description of every mode that starts "Playfield" through the match-settings key (the
/// quick match first): the text handed over, whole. A match with no text handed over (one authored
/// in the scene) restarts with the description the match controller keeps for its own restart.
class MatchHandOver final : public SceneHandOver {
public:
    bool Capture(engine::World& world, const std::string& sceneName) override;
    void HandOverAgain(engine::World& world) override;
    [[nodiscard]] std::string Describe() const override;
    [[nodiscard]] const std::string& description() const { return json; }

private:
    std::string json;
    std::string key;  // the key the match controller reads
};

class LevelRestarter {
public:
    /// With the match's hand-over.
    LevelRestarter();
    /// Tried after the ones added before; the first that captures a scene restarts it.
    void AddHandOver(std::unique_ptr<SceneHandOver> handOver);
    /// Every scene load (the overlay's subsystem calls it).
    void OnSceneLoaded(engine::World& world, const std::string& sceneName);

    /// Loads the current scene again at the end of the frame, its description handed over first;
    /// false (and a log line) while another load is pending.
    bool Restart(engine::World& world);
    /// Loads a registered scene by name with nothing handed over; false for an unknown name.
    bool JumpTo(engine::World& world, const std::string& sceneName);

    /// What restarts the current scene (null: a plain reload).
    [[nodiscard]] SceneHandOver* current() const { return active; }

private:
    std::vector<std::unique_ptr<SceneHandOver>> handOvers;
    SceneHandOver* active = nullptr;
};

}  // namespace game
