#pragma once
// Plays a celebration on a footballer: its animator off, its one-clip player on with the emote.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class EmoteManager final : public engine::Component {
    MM_COMPONENT(EmoteManager)
public:
    engine::Ref<engine::GameObject> player;  // the footballer (its figure below it)
    std::string emote = "emote";             // the clip played

    /// Does nothing without a player or without a clip player below it.
    void PlayEmote();
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
