#pragma once
// The three skin colours on the shared skin materials: the player's ("playerSkinMat", which the menu
// sets and the match then shows) and the rival's ("aiSkinMat"); a character dressed for a preview gets
// a private copy so figures side by side keep their own colours.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/data/ObjectCatalogue.h"

namespace game {

class DressableCharacter;

class SkinColorManager final : public engine::Component {
    MM_COMPONENT(SkinColorManager)
public:
    engine::Color32 lightSkin{212, 204, 191, 255};
    engine::Color32 brownSkin{150, 113, 93, 255};
    engine::Color32 darkSkin{90, 64, 32, 255};
    std::shared_ptr<engine::Material> playerSkinMat;  // the shared ones when unset
    std::shared_ptr<engine::Material> aiSkinMat;

    /// "brown" and "dark" pick their colour; "light", any other id and null pick the light one.
    void ChangePlayerColor(const UnlockableObject* uo);
    void ChangeAIColor(SkinColors color);
    void ChangeAIColor(const UnlockableObject* uo);
    /// Gives the character's body a private copy of aiSkinMat in that object's colour.
    void ChangeCharacterColor(DressableCharacter& character, const UnlockableObject* uo);

    [[nodiscard]] engine::Color32 ColorOf(SkinColors color) const;
    [[nodiscard]] engine::Color32 ColorOf(const UnlockableObject* uo) const;

    void Awake() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
