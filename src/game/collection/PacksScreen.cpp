/*
 * Builds the packs screen switched off and hands its parts to a PackManager, which is taken from
 * the given manager object or added to it. BuildPacksScreen makes the header, the scrolling grid
 * and the note for an empty grid, then one card template per catalogue pack, and last the opening
 * overlay. The pointers, template list and onPacksChanged callback stored in the PackManager are
 * what the two sides share. The grid starts without cards, and the note is switched only when that
 * callback runs.
 */
#include "game/collection/PacksScreen.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiEffects.h"
#include "engine/ui/UiFactory.h"
#include "game/animations/ObjectAnimator.h"
#include "game/animations/RotateAnimUI.h"
#include "game/collection/CollectionStyle.h"
#include "game/collection/CollectionUi.h"
#include "game/collection/PackManager.h"
#include "game/data/PackCatalogue.h"

namespace game {

namespace style = collectionstyle;
namespace ui = collectionui;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::World;

namespace {

// Shared by the card template, the grid's cells and the overlay's holder, so a card has the same
// room in all three places.
constexpr Vec2 kCardSize{300.f, 420.f};

/// The foil of each pack, richest first: body, stripe and emblem colours.
struct Foil {
    // The stripe colour also paints the two seals, and the body colour is used again for the badge
    // text, so it has to stand out against the emblem.
    Color body, stripe, emblem;
    const char* badge;  // on the emblem
};
Foil FoilOf(PackType type) {
    switch (type) {
        case PackType::wc6RandomItems:
            return {Color::Rgba8(0x6A, 0x1B, 0x9A), Color::Rgba8(0xFF, 0xC9, 0x28),
                    Color::Rgba8(0xFF, 0xE0, 0x82), "x6"};
        case PackType::wc3RandomItems:
            return {Color::Rgba8(0xC6, 0x28, 0x28), Color::Rgba8(0xFF, 0xD5, 0x4F),
                    Color::Rgba8(0xFF, 0xF3, 0xC4), "x3"};
        case PackType::wc2RandomItems:
            return {Color::Rgba8(0x15, 0x65, 0xC0), Color::Rgba8(0x4F, 0xC3, 0xF7),
                    Color::Rgba8(0xE1, 0xF5, 0xFE), "x2"};
        case PackType::wc1RandomItems:
            return {Color::Rgba8(0x2E, 0x7D, 0x32), Color::Rgba8(0xA5, 0xD6, 0xA7),
                    Color::Rgba8(0xF1, 0xF8, 0xE9), "x1"};
        case PackType::wcRandomFullTeam:
            return {Color::Rgba8(0x26, 0x32, 0x38), Color::Rgba8(0xFF, 0x8F, 0x00),
                    Color::Rgba8(0xFF, 0xF8, 0xE1), "11"};
    }
    // Reached only by a value outside the enumerators, such as a number cast to PackType; the card
    // then gets the plain panel colours.
    return {style::kPanel, style::kAccent, style::kCell, ""};
}

/// A sealed foil pack: a crimped top, a diagonal stripe, a round emblem with the pack's stars, its
/// name, the number of objects and the open button.
GameObject& BuildCardTemplate(World& world, Transform& parent, const PackDefinition& definition) {
    const Foil foil = FoilOf(definition.type);
    engine::RectTransform& card = engine::CreateUiElement(world, "Pack", parent, kCardSize);
    // BuildPacksScreen fetches this component from the returned object to fill allPacks, so it has
    // to sit on the card itself and not on a child.
    auto& pack = card.gameObject().AddComponent<PackScriptable>();
    pack.Apply(definition);

    // The body is 320 high in a card of 420 and sits 40 above the middle, so it reaches from -120
    // to 200. The strip left below it holds the open button, which spans -207 to -137.
    engine::Image& body = ui::RoundRect(world, "Body", card, {260.f, 320.f}, foil.body, 22.f);
    engine::AsRect(body.transform())->SetAnchoredPosition({0.f, 40.f});
    auto& edge = body.gameObject().AddComponent<engine::Outline>();
    edge.effectColor = style::kInk;
    edge.effectDistance = {5.f, -5.f};
    body.raycastTarget = false;
    // The crimped seal along the top and bottom.
    for (float y : {145.f, -145.f}) {
        engine::Image& seal = ui::RoundRect(world, "Seal", body.transform(), {262.f, 26.f}, foil.stripe, 6.f);
        engine::AsRect(seal.transform())->SetAnchoredPosition({0.f, y});
        seal.raycastTarget = false;
    }
    // Longer than the body is wide on purpose: 340 units turned by 28 degrees still span about 300
    // across (340 x 0.88), so the stripe crosses the whole 260 of the body.
    engine::Image& stripe = ui::RoundRect(world, "Stripe", body.transform(), {340.f, 46.f}, foil.stripe, 8.f);
    stripe.transform().SetLocalEulerAngles({0.f, 0.f, 28.f});
    engine::AsRect(stripe.transform())->SetAnchoredPosition({0.f, 50.f});
    stripe.raycastTarget = false;
    engine::Image& shine =
        ui::RoundRect(world, "Shine", body.transform(), {40.f, 250.f}, Color(1.f, 1.f, 1.f, 0.18f), 20.f);
    engine::AsRect(shine.transform())->SetAnchoredPosition({-92.f, 10.f});
    shine.raycastTarget = false;
    // A corner radius of 68 is half of 136, which turns the square into a circle. It shares the
    // stripe's centre and is made after it, so it covers the middle of the stripe.
    engine::Image& emblem =
        ui::RoundRect(world, "Emblem", body.transform(), {136.f, 136.f}, foil.emblem, 68.f);
    engine::AsRect(emblem.transform())->SetAnchoredPosition({0.f, 50.f});
    auto& ring = emblem.gameObject().AddComponent<engine::Outline>();
    ring.effectColor = style::kInk;
    ring.effectDistance = {4.f, -4.f};
    emblem.raycastTarget = false;
    engine::Text& stars = ui::Label(world, "Stars", emblem.transform(), foil.badge, 64.f, {136.f, 136.f});
    stars.color = foil.body;
    engine::Text& name =
        ui::Label(world, "Name", body.transform(), definition.displayName, 34.f, {250.f, 50.f});
    engine::AsRect(name.transform())->SetAnchoredPosition({0.f, -50.f});

    // A child of the card, not of the body, so its position counts from the card's middle. The
    // name ends at 40 - 50 - 25 = -35 there and this label begins at -62 + 20 = -42, just below it
    // and still over the foil.
    engine::Text& quantity = ui::Label(world, "QuantityTxt", card, "", 30.f, {260.f, 40.f});
    engine::AsRect(quantity.transform())->SetAnchoredPosition({0.f, -62.f});
    quantity.transform().SetAsLastSibling();
    engine::Button& open =
        ui::RoundButton(world, "OpenBtn", card, "ABRIR", {220.f, 70.f}, style::kGo, Color::White(), 36.f);
    engine::AsRect(open.transform())->SetAnchoredPosition({0.f, -172.f});
    // The template stays off itself, in addition to the inactive parent it is kept under.
    card.gameObject().SetActive(false);
    return card.gameObject();
}

/// The opening overlay: a dark cover, turning rays behind the pack, and the holder the pack grows in.
GameObject& BuildOpeningOverlay(World& world, Transform& root, PackManager& packs) {
    engine::RectTransform& overlay = engine::CreateUiElement(world, "OpenPackUI", root);
    overlay.Stretch();
    // The dim cover keeps its default raycast setting, while the rays and the glow made after it
    // opt out of touches.
    engine::Image& dim =
        engine::CreateUiImage(world, "Dim", overlay, {0.f, 0.f}, Color(0.04f, 0.05f, 0.12f, 0.86f));
    engine::AsRect(dim.transform())->Stretch();
    engine::RectTransform& rays = engine::CreateUiElement(world, "Rays", overlay, {10.f, 10.f});
    // Each bar runs through the centre and so gives two opposite beams: 8 bars at steps of 22.5
    // degrees (0 to 157.5) make 16 beams around the full circle, with the two colours alternating
    // all the way round.
    for (int i = 0; i < 8; ++i) {
        engine::Image& ray = engine::CreateUiImage(
            world, "Ray", rays, {1300.f, 70.f}, (i % 2 ? style::kAccent : Color::White()).WithAlpha(0.28f));
        ray.transform().SetLocalEulerAngles({0.f, 0.f, float(i) * 22.5f});
        ray.raycastTarget = false;
    }
    // The spin is on the parent, so one animator turns all the bars together and their spacing
    // stays fixed.
    auto& spin = rays.gameObject().AddComponent<RotateAnimUI>();
    spin.rotateAxis = {0.f, 0.f, 1.f};
    spin.rotateDuration = 9.f;
    engine::Image& glow =
        ui::RoundRect(world, "Glow", overlay, {520.f, 520.f}, style::kAccent.WithAlpha(0.35f), 260.f);
    glow.raycastTarget = false;
    engine::RectTransform& holder = engine::CreateUiElement(world, "AnimPackHolder", overlay, kCardSize);
    // The growth ends 0.25 + 1.1 = 1.35 seconds after the animator starts. The outBack ease goes a
    // little past the final size before settling on it.
    auto& grow = holder.gameObject().AddComponent<ObjectAnimator>();
    grow.animation = "grow";
    grow.tweenTime = 1.1f;
    grow.startDelay = 0.25f;
    grow.ease = engine::Ease::outBack;
    engine::Text& caption = ui::Label(world, "OpeningTxt", overlay, "¡ABRIENDO SOBRE!", 64.f, {900.f, 90.f});
    engine::AsRect(caption.transform())->SetAnchors({0.5f, 0.9f}, {0.5f, 0.9f});
    // The manager gets these pointers before the overlay is switched off; the objects themselves
    // belong to the world.
    packs.openPackUI = &overlay;
    packs.animPackHolder = &holder;
    overlay.gameObject().SetActive(false);
    return overlay.gameObject();
}

}  // namespace

// Meant to run once per manager: the templates are appended to allPacks without clearing it, so a
// second call would list each pack twice.
PacksScreen BuildPacksScreen(World& world, Transform& parent, GameObject& manager) {
    PacksScreen screen;
    // A PackManager already on the object is kept, so references to it held elsewhere stay valid.
    PackManager& packs = manager.GetComponent<PackManager>() ? *manager.GetComponent<PackManager>()
                                                             : manager.AddComponent<PackManager>();
    screen.packs = &packs;
    engine::RectTransform& root = engine::CreateUiElement(world, kPacksScreenName, parent);
    root.Stretch();
    screen.root = &root.gameObject();
    packs.packsUI = &root.gameObject();
    packs.wordForItems = "objetos";

    screen.backButton = &ui::Header(world, root, "PacksBackBtn", "SOBRES", "Toca ABRIR para ver qué te toca");
    // The back button is the navigation's to connect (back to the main menu).

    engine::ScrollRect& scroll = engine::CreateUiScrollView(world, "Packs", root, {0.f, 0.f}, {0.f, 0.f});
    auto* area = engine::AsRect(scroll.transform());
    // With a zero size delta the area is exactly what the anchors span: 94% of the width, and from
    // 6% to 80% of the height, which leaves the top fifth to the header.
    area->SetAnchors({0.03f, 0.06f}, {0.97f, 0.8f});
    area->SetSizeDelta({0.f, 0.f});
    scroll.gameObject().GetComponent<engine::Image>()->color = style::kPanelDeep.WithAlpha(0.55f);
    scroll.gameObject().GetComponent<engine::Image>()->cornerRadius = 26.f;
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    engine::RectTransform& content = *scroll.content.get();
    content.gameObject().name = "PacksHolder";
    auto& row = content.gameObject().AddComponent<engine::GridLayoutGroup>();
    row.cellSize = kCardSize;
    row.spacing = {26.f, 26.f};
    row.padding = {24.f, 24.f, 40.f, 24.f};
    row.childAlignment = engine::TextAnchor::UpperLeft;
    // The content grows with its rows, which gives the scroll view its range: two rows need 2 x
    // 420 + 26 = 866 units plus the padding.
    auto& fit = content.gameObject().AddComponent<engine::ContentSizeFitter>();
    fit.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    screen.holder = &content;
    packs.packsHolder = &content;

    // Parented to the scroll area and not to the content, so the grid does not give it a cell and
    // the callback below does not count it as a card.
    engine::Text& empty =
        ui::Label(world, "NoPacksTxt", *area,
                  "No tienes sobres. Gánalos en el Mundial o cómpralos en la tienda.", 40.f, {1200.f, 140.f});
    engine::Ref<GameObject> emptyNote(&empty.gameObject());
    engine::Ref<Transform> holder(&content);
    // The callback holds Refs, not plain pointers, because the manager can outlive this screen;
    // once either object is gone it does nothing.
    packs.onPacksChanged = [emptyNote, holder] {
        if (!emptyNote || !holder) return;
        bool any = false;
        // Cards already marked for destruction are still among the children, so they are left out.
        // After the last pack is used, one pending child gives any = false and the note appears.
        for (const Transform* c : holder->Children()) any = any || !c->gameObject().IsPendingDestroy();
        emptyNote->SetActive(!any);
    };

    // Kept outside the holder, so that templates are never taken for packs the player has.
    engine::RectTransform& templates = engine::CreateUiElement(world, "PackTemplates", root);
    for (const PackDefinition& d : PackCatalogue::Shared().Packs())
        packs.allPacks.emplace_back(BuildCardTemplate(world, templates, d).GetComponent<PackScriptable>());
    packs.teams = PackCatalogue::Shared().Teams();
    templates.gameObject().SetActive(false);

    // Built last, so it comes after the header and the list among the root's children and covers
    // them.
    screen.overlay = &BuildOpeningOverlay(world, root, packs);
    root.gameObject().SetActive(false);
    return screen;
}

}  // namespace game
