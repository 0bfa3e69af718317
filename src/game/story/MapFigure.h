#pragma once
// A small footballer drawn on the season map: a face of the skin colour with the head and face pieces
// over it and the shirt under it, each the piece's own icon. Dressing changes four pictures, so a
// map of thirty levels dresses its figures in well under a frame once the icons exist (they are made
// once per process).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/collection/ObjectTypes.h"

namespace game {

class InventoryManager;
class RivalCustomizationScriptable;

/// Object ids ("none" or "" for nothing).
struct FigureLook {
    SkinColors skin = SkinColors::lightSkin;
    std::string head, face, chest;
    bool operator==(const FigureLook&) const = default;
};

class MapFigure : public engine::Component {
    MM_COMPONENT(MapFigure)
public:
    engine::Ref<engine::Image> skinImg, headImg, faceImg, chestImg;

    void Dress(const FigureLook& look);
    /// The player's saved look.
    void DressAsPlayer(const InventoryManager& inventory);
    void DressAs(const RivalCustomizationScriptable& fit);
    [[nodiscard]] const FigureLook& Look() const { return worn; }

    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    FigureLook worn;
};

/// The outfit's look; with items, the first head, face, shirt and skin colour among them.
[[nodiscard]] FigureLook LookOf(const RivalCustomizationScriptable& fit);
[[nodiscard]] FigureLook PlayerLook(const InventoryManager& inventory);

}  // namespace game
