/*
 * Builds the profile screen switched off: a stage with the figure and its camera, and a card with
 * the portrait and the list of equipped objects. The camera films the figure into a render
 * texture, and the portrait shows that texture over the background image. BuildProfileScreen first
 * makes sure a ProfileManager exists, then builds the stage, since the portrait needs its picture,
 * and finally stores the parts in the ProfileManager and the ProfileView. Those two do the
 * dressing and fill the rows later; here the list stays empty.
 */
#include "game/collection/ProfileScreen.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Modal.h"
#include "engine/ui/UiEffects.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/collection/CollectionStyle.h"
#include "game/collection/CollectionUi.h"
#include "game/collection/DressableCharacter.h"
#include "game/collection/InventoryManager.h"
#include "game/collection/ProfileManager.h"
#include "game/collection/ProfileView.h"
#include "game/content/Footballer.h"

namespace game {

namespace style = collectionstyle;
namespace ui = collectionui;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::World;

namespace {

// The figure is built on this layer and the camera's mask is made from the same constant, so the
// two cannot drift apart.
constexpr int kFigureLayer = 5;
// Used both as the pixel size of the camera's picture and as the size of the image showing it, so
// the figure is not stretched.
constexpr Vec2 kPortraitSize{600.f, 700.f};
// Far below the menu room, so no other camera ever sees the figure.
constexpr Vec3 kStagePosition{0.f, -60.f, 0.f};

/// The figure and the camera filming it into a picture; starts off.
struct Stage {
    // Plain pointers, because the world owns the objects; the picture is shared with the camera
    // that draws into it.
    GameObject* root = nullptr;
    GameObject* figure = nullptr;
    std::shared_ptr<engine::RenderTexture> picture;
};

Stage BuildStage(World& world) {
    Stage s;
    s.root = &world.CreateGameObject("ProfileStage");
    s.root->transform().SetPosition(kStagePosition);
    FootballerParams params;
    params.name = "ProfilePlayer";
    params.tag = "Untagged";
    params.layer = kFigureLayer;
    // Figure and camera are both children of the root, so switching the root turns the two on and
    // off together.
    s.figure = &BuildFootballer(world, Outfit{}, params, &s.root->transform());
    s.figure->transform().SetLocalEulerAngles({0.f, 200.f, 0.f});
    s.figure->AddComponent<DressableCharacter>();

    GameObject& camObj = world.CreateGameObject("ProfileCamera", &s.root->transform());
    // Six units in front of the figure and without rotation, so it looks along +z. A 24-degree
    // view at that distance takes in 2 x 6 x tan 12° = about 2.55 units.
    camObj.transform().SetLocalPosition({0.f, 1.08f, -6.f});
    camObj.transform().SetLocalEulerAngles({0.f, 0.f, 0.f});
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.fieldOfView = 24.f;
    // Only bit 5 is set (1 << 5 = 32), so the camera draws nothing but the figure's layer.
    cam.cullingMask = 1u << kFigureLayer;
    cam.depth = -5.f;
    cam.backgroundColor = {0.f, 0.f, 0.f, 0.f};  // the background picture shows through
    s.picture =
        std::make_shared<engine::RenderTexture>("ProfileFigure", int(kPortraitSize.x), int(kPortraitSize.y));
    cam.targetTexture = s.picture;
    s.root->SetActive(false);
    return s;
}

// Finds the "Manager" object and its ProfileManager or creates what is absent, so the screen can
// be built before or after the rest of the manager.
ProfileManager& ProfileOnManager(World& world) {
    GameObject* manager = world.Find("Manager");
    if (manager == nullptr) {
        engine::Log::Info("Profile screen: no \"Manager\" yet; made one");
        manager = &world.CreateGameObject("Manager");
        manager->tag = "Manager";
    }
    auto* profile = manager->GetComponent<ProfileManager>();
    if (profile == nullptr) profile = &manager->AddComponent<ProfileManager>();
    // An inventory set earlier is kept. If there is none yet the reference stays empty, and
    // DressCharacter looks for it again.
    if (!profile->inventory) profile->inventory = manager->GetComponent<InventoryManager>();
    return *profile;
}

/// The framed portrait: the background picture and the figure's picture over it.
engine::Image& BuildPortrait(World& world, Transform& card, const Stage& stage) {
    // The frame is 16 units larger than the pictures, 616 by 716, which leaves a border of 8 on
    // each side.
    engine::Image& frame =
        ui::RoundRect(world, "Portrait", card, kPortraitSize + Vec2(16.f), style::kAccent, 34.f);
    auto* rect = engine::AsRect(frame.transform());
    rect->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    rect->SetPivot({0.f, 0.5f});
    // Anchored and pivoted at the card's left edge, the portrait covers 48 to 664; the look list
    // starts at 700, so a wider portrait would run into it.
    rect->SetAnchoredPosition({48.f, -40.f});
    auto& edge = frame.gameObject().AddComponent<engine::Outline>();
    edge.effectColor = style::kInk;
    edge.effectDistance = {5.f, -5.f};
    engine::Image& background =
        engine::CreateUiImage(world, "Background", frame.transform(), kPortraitSize, style::kPanelDeep);
    background.raycastTarget = false;
    engine::Image& figure = engine::CreateUiImage(world, "Figure", frame.transform(), kPortraitSize);
    figure.sprite = engine::UiTextures::SpriteFor(stage.picture->texture());
    figure.sprite.uvRect = {0.f, 1.f, 1.f, -1.f};  // the camera's picture starts at its bottom row
    figure.raycastTarget = false;
    // The background is returned, not the frame, because DressCharacter replaces its sprite.
    return background;
}

/// The column of equipped objects right of the portrait.
Transform& BuildLookList(World& world, Transform& card, ProfileView& view) {
    engine::Text& heading = ui::Label(world, "LookTitle", card, "Tu equipación", 52.f, {880.f, 70.f},
                                      engine::TextAnchor::MiddleLeft);
    heading.color = style::kAccent;
    auto* headingRect = engine::AsRect(heading.transform());
    headingRect->SetAnchors({0.f, 1.f}, {0.f, 1.f});
    headingRect->SetPivot({0.f, 1.f});
    headingRect->SetAnchoredPosition({700.f, -180.f});

    engine::RectTransform& list = engine::CreateUiElement(world, "Look", card, {880.f, 640.f});
    list.SetAnchors({0.f, 1.f}, {0.f, 1.f});
    list.SetPivot({0.f, 1.f});
    list.SetAnchoredPosition({700.f, -262.f});
    auto& grid = list.gameObject().AddComponent<engine::GridLayoutGroup>();
    // The cell matches the 420 by 96 rows made in ProfileView::RefreshLook, so change both
    // together. Two columns take 2 x 420 + 20 = 860 of the 880 units, and five rows take 5 x 96 +
    // 4 x 14 = 536 of the 640.
    grid.cellSize = {420.f, 96.f};
    grid.spacing = {20.f, 14.f};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;

    // Placed over the top of the list but as a child of the card: RefreshLook destroys all
    // children of the list and would take the note with them.
    engine::Text& empty = ui::Label(world, "EmptyLookTxt", card, "Todavía no llevas nada puesto.", 38.f,
                                    {880.f, 80.f}, engine::TextAnchor::MiddleLeft);
    auto* emptyRect = engine::AsRect(empty.transform());
    emptyRect->SetAnchors({0.f, 1.f}, {0.f, 1.f});
    emptyRect->SetPivot({0.f, 1.f});
    emptyRect->SetAnchoredPosition({700.f, -270.f});
    empty.gameObject().SetActive(false);
    view.emptyText = &empty.gameObject();
    return list;
}

}  // namespace

ProfileScreen BuildProfileScreen(World& world, Transform& parent) {
    ProfileScreen screen;
    ProfileManager& profile = ProfileOnManager(world);
    screen.profile = &profile;
    const Stage stage = BuildStage(world);
    screen.stage = stage.root;
    screen.figure = stage.figure;

    // A dimmed screen that takes every touch, holding the card.
    engine::Image& root =
        engine::CreateUiImage(world, kProfileScreenName, parent, {0.f, 0.f}, style::kInk.WithAlpha(0.72f));
    engine::AsRect(root.transform())->Stretch();
    screen.root = &root.gameObject();
    auto& view = root.gameObject().AddComponent<ProfileView>();
    view.profile = &profile;
    // Set only after the component was added, so ProfileView checks the stage before it uses it.
    view.stage = stage.root;

    engine::Image& card = ui::SkinPanel(world, "Card", root.transform(), {1640.f, 960.f});
    // Over the current screen: nothing under it takes input. The navigation connects the back button.
    root.gameObject().AddComponent<engine::Modal>();
    screen.backButton = &ui::Header(world, card.transform(), "ProfileBackBtn", "Perfil", "");

    profile.backgroundImage = &BuildPortrait(world, card.transform(), stage);
    profile.player = stage.figure;
    // Without a FootballerFigure the anchors are not set here, and DressCharacter passes on
    // whatever they hold, null if unset.
    if (auto* figure = stage.figure->GetComponent<FootballerFigure>()) {
        profile.headAnchor = figure->headAnchor;
        profile.faceAnchor = figure->faceAnchor;
    }
    Transform& list = BuildLookList(world, card.transform(), view);
    view.lookList = &list;
    screen.lookList = &list;
    root.gameObject().SetActive(false);
    return screen;
}

}  // namespace game
