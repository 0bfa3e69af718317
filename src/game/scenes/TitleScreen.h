#pragma once
// The title screen of "Main": the menu music, and a play button that opens the quick-match set-up.
// The full menu navigation will take its place.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace game {

/// The match description of the play button as JSON: a quick match, first to 3, random difficulty,
/// no rival chosen (the match's own rival body plays).
[[nodiscard]] std::string DefaultQuickMatchSettingsJson();

class TitleScreen : public engine::Component {
    MM_COMPONENT(TitleScreen)
public:
    engine::Ref<engine::Button> playBtn;

    /// Opens the quick-match set-up; without one, plays the default match description.
    void Play();

    void Awake() override;
    void Start() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
