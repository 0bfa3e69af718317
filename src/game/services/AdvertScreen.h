#pragma once
// The house advert's full screen: one of the game's own promotions (its modes, outfits and rivals,
// pictured with the game's own looks) over a background of the collection, a countdown ring and a
// close button.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/MenuLook.h"
#include "platform/AdvertService.h"

namespace engine {
class Texture;
}

namespace game {

struct PromotionArt {
    std::string caption;
    std::shared_ptr<engine::Texture> picture;  // null: a plain card with the caption only
};

struct AdvertPromotion {
    std::string kicker;  // the small line above the title
    std::string title;
    std::string body;
    std::string callToAction;
    std::vector<PromotionArt> art;
    BackgroundLook background;
};

/// How many house promotions there are; HousePromotion takes any index and wraps it.
[[nodiscard]] int HousePromotionCount();
/// A promotion drawn from the game's content (icons rendered from the catalogue's own items).
[[nodiscard]] AdvertPromotion HousePromotion(int index);

/// What BuildAdvertScreen made and the countdown updates.
struct AdvertScreenPanel {
    engine::Ref<engine::GameObject> root;  // "HouseAdvertUI", stretched over the parent
    engine::Ref<engine::Text> title, body, countdown, countdownNumber, closeLabel;
    engine::Ref<engine::Image> countdownBar;  // filled from the left: the share of the advert left
    engine::Ref<engine::Button> closeBtn;
};

AdvertScreenPanel BuildAdvertScreen(engine::World& world, engine::Transform& parent,
                                    const AdvertPromotion& promotion, platform::AdFormat format);

/// The countdown as the player reads it: seconds left of the advert, the share of it left, and
/// whether closing now is allowed and would forfeit the reward.
struct AdvertCountdown {
    int secondsLeft = 0;
    float shareLeft = 1.f;
    bool canClose = false;
    int secondsUntilClosable = 0;
    bool rewardEarned = false;
};
void ShowAdvertCountdown(AdvertScreenPanel& panel, platform::AdFormat format, const AdvertCountdown& c);

}  // namespace game
