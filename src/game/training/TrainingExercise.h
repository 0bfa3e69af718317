#pragma once
// What every exercise of the training scene is: a component on "Manager" beside the frame
// (TrainingFieldManager), disabled as authored; the frame's set-up enables exactly one. See
// TrainingFieldManager.h for the protocol an exercise follows.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/data/TrainingCatalogue.h"

namespace game {

class TrainingFieldManager;

class TrainingExercise : public engine::Component {
public:
    engine::Ref<engine::GameObject> exerciseParent;  // the props group, found when first enabled

    /// The exercise this component runs (which `trainingType` enables it).
    [[nodiscard]] virtual TrainingType Type() const = 0;
    /// The start action: the start button runs it (after the tip when one is shown).
    virtual void StartTraining() = 0;
    /// A run is under way (the bot and the frame's keys read it).
    [[nodiscard]] virtual bool IsPlaying() const = 0;

    /// The frame on the same object, or null.
    [[nodiscard]] TrainingFieldManager* Frame() const;
    /// Protocol step 1: the last active child of "ScenesHolder" (set-up has just activated exactly
    /// one), kept in exerciseParent; null (with a log line) when there is none.
    engine::GameObject* FindPropsGroup();
    /// A child or deeper descendant of the props group by name, or null with a log line naming it.
    [[nodiscard]] engine::GameObject* PropsActor(std::string_view name) const;
};

}  // namespace game
