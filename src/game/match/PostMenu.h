#pragma once
// The final-score panel: the post camera, the score "player-rival" and a result line.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class CamerasManager;
class InGameUIManager;

class PostMenu : public engine::Component {
    MM_COMPONENT(PostMenu)
public:
    std::string winText = "¡VICTORIA!";
    std::string lostText = "DERROTA";
    std::string tieText = "EMPATE";
    engine::Ref<engine::Text> finalScore, resultText;
    engine::Ref<InGameUIManager> inGameUIManager;
    engine::Ref<CamerasManager> camerasManager;

    void Awake() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

    void ActivatePanel(int player, int rival);
};

}  // namespace game
