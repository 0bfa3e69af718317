// The menu scene as it stands before the full menu: the footballer in the menu room, the title, the
// play button, and the message panel on "Manager".
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiEffects.h"
#include "engine/ui/UiFactory.h"
#include "game/animations/AppearAnimUI.h"
#include "game/animations/ConstantGrowLoop.h"
#include "game/animations/OpacityAnimUI.h"
#include "game/collection/InventoryScreen.h"
#include "game/collection/ProfileScreen.h"
#include "game/menus/PostMatchManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MenuStage.h"
#include "game/scenes/TitleScreen.h"
#include "game/services/Brunzinotifications.h"
#include "game/services/SoundManager.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::World;

namespace {

// The interface skin's colours.
constexpr Color kMenuInk = Color::Rgba8(0x1E, 0x22, 0x33);
constexpr Color kMenuPanel = Color::Rgba8(0x2B, 0x3A, 0x8C);
constexpr Color kMenuAccent = Color::Rgba8(0xFF, 0xC9, 0x28);
constexpr Color kMenuGo = Color::Rgba8(0x3D, 0xCB, 0x5C);

// Where MenuObjectsManager puts the footballer for the main menu.
constexpr engine::Vec3 kMainPlayerPos{1.5f, -1.77f, -0.4f};
constexpr float kMainPlayerYaw = -203.f;

engine::Text& Label(engine::Button& button) {
    return *button.transform().Find("Text")->gameObject().GetComponent<engine::Text>();
}

void StyleText(engine::Text& text, Color colour, float outline) {
    text.color = colour;
    text.outlineColor = kMenuInk;
    text.outlineWidth = outline;
    text.shadowColor = kMenuInk.WithAlpha(0.55f);
    text.shadowOffset = {0.f, -outline * 1.5f};
}

/// The message panel: a dimmed screen holding "Panel" › "MessageTxt" and "OkBtn"; starts hidden.
void BuildNotificationPanel(World& world, Transform& canvas, Brunzinotifications& panel) {
    engine::Image& dim =
        engine::CreateUiImage(world, "NotificationUI", canvas, {0.f, 0.f}, kMenuInk.WithAlpha(0.6f));
    engine::AsRect(dim.transform())->Stretch();
    engine::Image& box = engine::CreateUiImage(world, "Panel", dim.transform(), {1100.f, 560.f}, kMenuPanel);
    box.type = engine::ImageType::Sliced;
    box.cornerRadius = 40.f;
    auto& edge = box.gameObject().AddComponent<engine::Outline>();
    edge.effectColor = kMenuAccent;
    edge.effectDistance = {6.f, -6.f};
    engine::Text& message =
        engine::CreateUiText(world, "MessageTxt", box.transform(), "", 52.f, {960.f, 300.f});
    engine::AsRect(message.transform())->SetAnchoredPosition({0.f, 80.f});
    StyleText(message, Color::White(), 3.f);
    engine::Button& ok = engine::CreateUiButton(world, "OkBtn", box.transform(), "OK", {360.f, 140.f});
    engine::AsRect(ok.transform())->SetAnchoredPosition({0.f, -165.f});
    ok.gameObject().GetComponent<engine::Image>()->color = kMenuAccent;
    ok.gameObject().GetComponent<engine::Image>()->cornerRadius = 36.f;
    Label(ok).fontSize = 64.f;
    Label(ok).color = kMenuInk;
    panel.ui = &dim.gameObject();
    panel.messageTxt = &message;
    panel.okBtn = &ok;
    dim.gameObject().SetActive(false);
}

}  // namespace

void BuildMainScene(World& world) {
    // Only a scene started on its own needs this; after the start-up scene the kept one wins.
    world.CreateGameObject("SoundManager").AddComponent<SoundManager>().LoadDefaultClips();

    BuildMenuStage(world, kMainPlayerPos, kMainPlayerYaw);

    engine::Canvas& canvas = engine::CreateUiCanvas(world, "Canvas");
    Transform& root = canvas.transform();

    engine::RectTransform& mainMenu = engine::CreateUiElement(world, "MainMenu", root);
    mainMenu.Stretch();

    engine::RectTransform& titleBlock =
        engine::CreateUiElement(world, "TitleBlock", mainMenu, {1100.f, 400.f});
    titleBlock.SetAnchors({0.28f, 0.68f}, {0.28f, 0.68f});
    titleBlock.gameObject().AddComponent<engine::CanvasGroup>();
    auto& fadeIn = titleBlock.gameObject().AddComponent<OpacityAnimUI>();
    fadeIn.startDelay = 0.1f;
    fadeIn.duration = 0.6f;
    engine::Text& mano =
        engine::CreateUiText(world, "Title", titleBlock, "MANO A MANO", 132.f, {1100.f, 170.f});
    engine::AsRect(mano.transform())->SetAnchoredPosition({0.f, 60.f});
    StyleText(mano, Color::White(), 7.f);
    engine::Image& stripe =
        engine::CreateUiImage(world, "TitleStripe", titleBlock, {620.f, 18.f}, kMenuAccent);
    stripe.type = engine::ImageType::Sliced;
    stripe.cornerRadius = 9.f;
    engine::AsRect(stripe.transform())->SetAnchoredPosition({0.f, -50.f});

    // The holder pops in; the button inside it pulses, each animation on its own scale.
    engine::RectTransform& holder = engine::CreateUiElement(world, "PlayHolder", mainMenu, {560.f, 180.f});
    holder.SetAnchors({0.26f, 0.2f}, {0.26f, 0.2f});
    auto& popIn = holder.gameObject().AddComponent<AppearAnimUI>();
    popIn.easeType = engine::Ease::outBack;
    popIn.duration = 0.5f;
    popIn.startDelay = 0.35f;
    engine::Button& play = engine::CreateUiButton(world, "PlayBtn", holder, "JUGAR", {560.f, 180.f});
    engine::Image& playFace = *play.gameObject().GetComponent<engine::Image>();
    playFace.color = kMenuGo;
    playFace.cornerRadius = 48.f;
    auto& playEdge = play.gameObject().AddComponent<engine::Outline>();
    playEdge.effectColor = kMenuInk;
    playEdge.effectDistance = {5.f, -5.f};
    StyleText(Label(play), Color::White(), 5.f);
    Label(play).fontSize = 92.f;
    auto& pulse = play.gameObject().AddComponent<ConstantGrowLoop>();
    pulse.growMultiplier = 1.06f;
    pulse.waitTimeToGrow = 1.6f;
    pulse.growAnimDur = 0.6f;

    GameObject& manager = world.CreateGameObject("Manager");
    manager.tag = "Manager";
    auto& panel = manager.AddComponent<Brunzinotifications>();
    BuildNotificationPanel(world, root, panel);
    manager.AddComponent<TitleScreen>().playBtn = &play;
    // The post-match dispatcher sits with the menu components, where it finds the receivers of each
    // match type (the season map, the stories, the World Cup) beside it.
    manager.AddComponent<PostMatchManager>();

    BuildInventoryScreen(world, root);
    BuildProfileScreen(world, root);
}

}  // namespace game
