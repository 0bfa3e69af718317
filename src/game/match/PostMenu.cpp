/*
 * Switches cameras and panels from play to the final result and fills in the score and the outcome
 * line, using managers looked up on its own object when none were assigned.
 */
#include "game/match/PostMenu.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/match/CamerasManager.h"
#include "game/match/InGameUIManager.h"

namespace game {

void PostMenu::Awake() {
    if (!inGameUIManager) inGameUIManager = gameObject().GetComponent<InGameUIManager>();
    if (!camerasManager) camerasManager = gameObject().GetComponent<CamerasManager>();
}

void PostMenu::ActivatePanel(int player, int rival) {
    if (camerasManager) {
        camerasManager->SetMainCamera(false);
        camerasManager->SetPostCamera(true);
    }
    if (inGameUIManager) {
        inGameUIManager->SetMatchPanel(false);
        inGameUIManager->SetPostPanel(true);
    }
    if (finalScore) finalScore->text = std::to_string(player) + "-" + std::to_string(rival);
    // The tie is tested second: 2-2 fails the first comparison and gives tieText, 1-2 fails both
    // and gives lostText.
    if (resultText) resultText->text = player > rival ? winText : player == rival ? tieText : lostText;
}

}  // namespace game
