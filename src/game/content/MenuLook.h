#pragma once
// Menu backgrounds (the items of category `background`: a picture drawn from a few parameters) and
// the menu room where the menu's footballer stands: a round stage before the background, lit warmly.
#include <memory>

#include "engine/core/World.h"
#include "engine/render/Texture.h"

namespace game {

enum class BackgroundStyle : int { rays, dots, stripes, confetti, stadium, waves };

struct BackgroundLook {
    BackgroundStyle style = BackgroundStyle::rays;
    engine::Vec4 top{0.17f, 0.25f, 0.62f, 1};
    engine::Vec4 bottom{0.3f, 0.55f, 0.95f, 1};
    engine::Vec4 accent{1, 1, 1, 0.12f};
    [[nodiscard]] std::string Key() const;
};

/// The background picture (width × height), cached per look and size.
[[nodiscard]] const engine::Bitmap& BackgroundImage(const BackgroundLook& look, int width = 512,
                                                    int height = 256);
[[nodiscard]] std::shared_ptr<engine::Texture> BackgroundTexture(const BackgroundLook& look);

/// Adds the menu room under parent: the background on a wide curved wall, a stage with a spotlight
/// ring where the footballer stands (at the origin, facing -z towards the camera), side props and
/// the light. Returns the room's root ("MenuRoom").
engine::GameObject& BuildMenuRoom(engine::World& world, engine::Transform* parent,
                                  const BackgroundLook& look = {}, bool withStage = true);
/// Where the menu camera looks at the room from (position and Euler angles), framing the stage.
struct MenuCameraPose {
    engine::Vec3 position{0.f, 1.55f, -4.6f};
    engine::Vec3 euler{7.f, 0.f, 0.f};
    float fieldOfView = 40.f;
};

}  // namespace game
