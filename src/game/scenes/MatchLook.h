#pragma once
// The match's footballers drawn and dressed with the game's look: the figure on the physics bodies, the
// dresser the match controller calls on "Manager", and the watchers' outfits.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/content/Footballer.h"
#include "game/match/MatchServices.h"

namespace game {

class RivalCustomizationScriptable;

/// Figure settings for a footballer whose physics capsule (height 3) has its centre 1.5 above the ground.
[[nodiscard]] FootballerParams MatchFigureParams(bool isRival);
/// What the player wears until the inventory chooses.
[[nodiscard]] Outfit DefaultPlayerOutfit();
/// What a rival wears when its match names no outfit.
[[nodiscard]] Outfit DefaultRivalOutfit();
/// A rival's outfit from its object ids ("none" and unknown ids are skipped).
[[nodiscard]] Outfit OutfitFromFit(const RivalCustomizationScriptable& fit);
[[nodiscard]] Outfit OutfitFromParts(const std::string& face, const std::string& head,
                                     const std::string& chest, const std::string& legs,
                                     const std::string& foot, SkinColors skin);

/// On the watcher template: a waiting rival dressed as the rival it stands for.
class LookOutfitFigure final : public engine::Component, public OutfitFigure {
    MM_COMPONENT(LookOutfitFigure)
public:
    void DressAs(const RivalCustomizationScriptable& fit) override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
