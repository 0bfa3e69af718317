#pragma once
// The save subsystem's scene components: the store's initialiser and the object that carries data
// across scene loads.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace game {

class MatchScriptable;  // an authored match definition

/// Initialises the secure store when it is created, at the start of each scene that holds it.
class SPPInitializer : public engine::Component {
    MM_COMPONENT(SPPInitializer)
public:
    void Awake() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

/// Keeps its object (tagged "CrossManager") alive across scene loads; LoadMatchWithVars puts a match
/// definition into vars. The three texts stay empty.
class PersistentData : public engine::Component {
    MM_COMPONENT(PersistentData)
public:
    std::string lastScene;
    std::string matchResult;
    std::string matchWinner;
    std::shared_ptr<MatchScriptable> vars;

    void Awake() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
