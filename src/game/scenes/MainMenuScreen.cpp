#include "game/scenes/MainMenuScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/animations/AppearAnimUI.h"
#include "game/animations/ConstantGrowLoop.h"
#include "game/animations/OpacityAnimUI.h"
#include "game/names/MainNames.h"
#include "game/scenes/ui/Skins.h"

namespace game {

namespace mainNames = game::names::main;
namespace menuSkin = ui::menuSkin;
using engine::Vec2;

TitleBlock BuildTitleBlock(engine::World& world, engine::Transform& parent) {
    engine::RectTransform& block = ui::Element(world, mainNames::titleBlock, parent, {1100.f, 400.f});
    block.SetAnchors({0.28f, 0.68f}, {0.28f, 0.68f});
    block.gameObject().AddComponent<engine::CanvasGroup>();
    auto& fadeIn = block.gameObject().AddComponent<OpacityAnimUI>();
    fadeIn.startDelay = 0.1f;
    fadeIn.duration = 0.6f;
    engine::Text& title = ui::StyledText(world, mainNames::title, block, "MANO A MANO", 132.f,
                                         {1100.f, 170.f}, menuSkin::Lettering(engine::Color::White(), 7.f));
    ui::RectOf(title).SetAnchoredPosition({0.f, 60.f});
    engine::Image& stripe = ui::StyledPanel(world, mainNames::titleStripe, block, {620.f, 18.f},
                                            {menuSkin::accent, 9.f, std::nullopt});
    ui::RectOf(stripe).SetAnchoredPosition({0.f, -50.f});
    return {&block, &title};
}

PlayButton BuildPlayButton(engine::World& world, engine::Transform& parent) {
    // The holder pops in; the button inside it pulses, each animation on its own scale.
    engine::RectTransform& holder = ui::Element(world, mainNames::playHolder, parent, {560.f, 180.f});
    holder.SetAnchors({0.26f, 0.2f}, {0.26f, 0.2f});
    auto& popIn = holder.gameObject().AddComponent<AppearAnimUI>();
    popIn.easeType = engine::Ease::outBack;
    popIn.duration = 0.5f;
    popIn.startDelay = 0.35f;
    engine::Button& play =
        ui::StyledButton(world, mainNames::playBtn, holder, "JUGAR", {560.f, 180.f}, menuSkin::PlayButton());
    auto& pulse = play.gameObject().AddComponent<ConstantGrowLoop>();
    pulse.growMultiplier = 1.06f;
    pulse.waitTimeToGrow = 1.6f;
    pulse.growAnimDur = 0.6f;
    return {&holder, &play};
}

MainMenuScreen BuildMainMenuScreen(engine::World& world, engine::Transform& canvas) {
    MainMenuScreen screen;
    screen.root = &ui::Element(world, mainNames::mainMenu, canvas);
    screen.root->Stretch();
    screen.titleBlock = BuildTitleBlock(world, *screen.root);
    screen.play = BuildPlayButton(world, *screen.root);
    return screen;
}

}  // namespace game
