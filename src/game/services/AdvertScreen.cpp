/*
 * Supplies the house promotions and builds the full-screen advert that presents one.
 * HousePromotion fills in the words, pictures and background; BuildAdvertScreen turns them into a
 * background with a text column on the left, picture cards on the right, and a countdown and close
 * button along the edges. It returns a panel of pointers to the parts that change.
 * ShowAdvertCountdown writes the countdown state into those parts, first at the end of building
 * and then whenever its caller has a new state. No timing is kept here: the caller supplies the
 * seconds and decides when closing is allowed.
 */
#include "game/services/AdvertScreen.h"

#include <algorithm>

#include "engine/ui/UiEffects.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/content/LookCatalogue.h"
#include "game/content/UiSkin.h"
#include "game/data/ObjectCatalogue.h"
#include "game/services/AdvertNames.h"

namespace game {

using engine::Color;
using engine::RectTransform;
using engine::Transform;
using engine::Vec2;

namespace {

constexpr Color kInk = Color::Rgba8(0x1E, 0x22, 0x33);
constexpr Color kAccent = Color::Rgba8(0xFF, 0xC9, 0x28);
constexpr Color kGo = Color::Rgba8(0x3D, 0xCB, 0x5C);
constexpr Color kStop = Color::Rgba8(0xE5, 0x48, 0x4D);
constexpr Color kCard = Color::Rgba8(0xF4, 0xF1, 0xE8);

// [SECTION] the promotions

PromotionArt ItemArt(std::string_view id) {
    // The id must be in both catalogues: the look gives the picture, the object gives the caption.
    const ItemLook* look = FindLookItem(id);
    const UnlockableObject* object = ObjectCatalogue::Shared().Find(id);
    if (!look || !object) return {std::string(id), nullptr};  // the card still shows, with its id
    return {object->displayName, ItemIconTexture(*look, 256)};
}

BackgroundLook BackgroundOf(std::string_view id, BackgroundLook fallback) {
    const ItemLook* item = FindLookItem(id);
    // The fallback covers an unknown id and also an id that names something other than a
    // background, such as a shirt.
    return item && item->category == ObjectCategory::background ? item->background : fallback;
}

BackgroundLook Look(BackgroundStyle style, engine::Vec4 top, engine::Vec4 bottom) {
    BackgroundLook look;
    look.style = style;
    look.top = top;
    look.bottom = bottom;
    // Fallback backgrounds share one accent, white at 14% opacity, so only style and gradient
    // differ between them.
    look.accent = {1, 1, 1, 0.14f};
    return look;
}

}  // namespace

// Keep this equal to the number of cases in HousePromotion: 0, 1 and 2 plus the default, which
// takes 3. A higher count without a new case would repeat the default promotion.
int HousePromotionCount() { return 4; }

AdvertPromotion HousePromotion(int index) {
    const int count = HousePromotionCount();
    AdvertPromotion p;
    // The remainder of a negative number is negative in C++, so count is added and the remainder
    // taken again: -1 gives -1, then 3, and stays 3, while 5 gives 1. Callers can therefore step
    // the index endlessly in either direction.
    switch (((index % count) + count) % count) {
        case 0:
            p.kicker = "NUEVAS EQUIPACIONES";
            p.title = "¡ESTRENA LOOK EN EL CAMPO!";
            p.body = "Camisetas, botas y peinados para vestir a tu futbolista como nadie.";
            p.callToAction = "¡A VESTIRSE!";
            p.art = {ItemArt("shirt-gold-sash"), ItemArt("boots-gold"), ItemArt("hair-afro")};
            p.background = BackgroundOf(
                "bg-stadium-night",
                Look(BackgroundStyle::stadium, {0.09f, 0.2f, 0.45f, 1}, {0.15f, 0.55f, 0.35f, 1}));
            break;
        case 1:
            p.kicker = "RIVALES DE LEYENDA";
            p.title = "¿TE ATREVES CON ELLOS?";
            p.body = "El Robot, el Fantasma y la Estatua de oro te retan a un mano a mano.";
            p.callToAction = "¡RETA YA!";
            p.art = {ItemArt("skin-robot"), ItemArt("skin-ghost"), ItemArt("skin-gold")};
            p.background =
                BackgroundOf("bg-sunset-waves",
                             Look(BackgroundStyle::rays, {0.42f, 0.1f, 0.16f, 1}, {0.95f, 0.45f, 0.2f, 1}));
            break;
        case 2:
            p.kicker = "MODO HISTORIA";
            p.title = "¡GANA LAS TRES ESTRELLAS!";
            p.body = "Partidos, entrenamientos e historias en viñetas a lo largo de toda la temporada.";
            p.callToAction = "¡JUGAR AHORA!";
            // These pictures are interface icons rather than catalogue items, so their captions
            // are written here instead of coming from ItemArt.
            p.art = {{"Estrellas", UiIconTexture(UiIcon::star, 256)},
                     {"Energía", UiIconTexture(UiIcon::energy, 256)},
                     {"Partido", UiIconTexture(UiIcon::play, 256)}};
            p.background = BackgroundOf(
                "bg-confetti",
                Look(BackgroundStyle::confetti, {0.16f, 0.12f, 0.45f, 1}, {0.45f, 0.3f, 0.85f, 1}));
            break;
        default:
            p.kicker = "EL MUNDIAL TE ESPERA";
            p.title = "¡LLEVA LA COPA A CASA!";
            p.body = "Clasificación, fase de grupos y eliminatorias. Solo uno levanta el trofeo.";
            p.callToAction = "¡AL MUNDIAL!";
            // With two cards, each takes half of the art area and neither is raised.
            p.art = {ItemArt("shirt-sky-stripes"), {"Premios", UiIconTexture(UiIcon::brunzicoin, 256)}};
            p.background = BackgroundOf(
                "bg-blue-rays", Look(BackgroundStyle::waves, {0.05f, 0.3f, 0.5f, 1}, {0.2f, 0.7f, 0.75f, 1}));
            break;
    }
    return p;
}

// [SECTION] the screen

namespace {

// The shadow drops with the outline's width so that it stays visible beyond it: an outline of 7
// puts the shadow 10.5 below the letters.
void Style(engine::Text& text, Color colour, float outline) {
    text.color = colour;
    text.outlineColor = kInk;
    text.outlineWidth = outline;
    text.shadowColor = kInk.WithAlpha(0.5f);
    text.shadowOffset = {0.f, -outline * 1.5f};
}

// Unlike a single-point anchor, min and max may differ, and the rect then stretches with its
// parent on that axis. The size is left alone, so callers of a stretched rect set their own size
// delta where the one it was created with does not suit.
RectTransform& Anchor(RectTransform& r, Vec2 min, Vec2 max, Vec2 pivot, Vec2 position) {
    r.SetAnchors(min, max);
    r.SetPivot(pivot);
    r.SetAnchoredPosition(position);
    return r;
}

engine::Text& Line(engine::World& world, std::string_view name, Transform& parent, std::string text,
                   float size, Vec2 box, engine::TextAnchor alignment) {
    engine::Text& t = engine::CreateUiText(world, std::string(name), parent, std::move(text), size, box);
    t.alignment = alignment;
    // Letters let the pointer through, so they never take a press from the button or background
    // beneath them.
    t.raycastTarget = false;
    return t;
}

// Splits the art area into equal columns, one card for each entry. An empty list builds just the
// area: the loop that divides by n never runs.
void BuildArt(engine::World& world, Transform& parent, const std::vector<PromotionArt>& art) {
    RectTransform& area = engine::CreateUiElement(world, "PromoArt", parent);
    area.SetAnchors({0.55f, 0.2f}, {0.97f, 0.84f});
    // With a zero size delta the area is exactly its anchors: 42% of the parent's width and 64% of
    // its height, at any screen size.
    area.SetSizeDelta({0.f, 0.f});
    const int n = int(art.size());
    for (int i = 0; i < n; ++i) {
        // For three cards, the middle one (i = 1) runs from 0.333 to 0.667 of the area's width.
        const float x0 = float(i) / float(n), x1 = float(i + 1) / float(n);
        // The middle card stands a little higher: the art reads as a group, not a table.
        const float lift = (n == 3 && i == 1) ? 0.08f : 0.f;
        engine::Image& card =
            engine::CreateUiImage(world, "Card" + std::to_string(i), area, {0.f, 0.f}, kCard);
        auto& cardRect = *engine::AsRect(card.transform());
        // Cards span 12% to 84% of the area's height. The raised middle card spans 20% to 92%, so
        // it still fits inside.
        cardRect.SetAnchors({x0, 0.12f + lift}, {x1, 0.84f + lift});
        cardRect.SetSizeDelta({-28.f, 0.f});  // a gap between the cards
        card.type = engine::ImageType::Sliced;
        card.cornerRadius = 36.f;
        card.raycastTarget = false;
        auto& edge = card.gameObject().AddComponent<engine::Outline>();
        edge.effectColor = kAccent;
        edge.effectDistance = {6.f, -6.f};
        engine::Image& picture = engine::CreateUiImage(world, "Picture", card.transform(), {230.f, 230.f});
        // Centred at 60% of the card's height instead of half, which leaves room for the caption
        // below.
        Anchor(*engine::AsRect(picture.transform()), {0.5f, 0.6f}, {0.5f, 0.6f}, {0.5f, 0.5f}, {0.f, 0.f});
        picture.raycastTarget = false;
        if (art[i].picture)
            picture.sprite = engine::UiTextures::SpriteFor(art[i].picture, art[i].caption);
        else
            picture.color = kInk.WithAlpha(0.15f);  // a visible stand-in for a missing look
        engine::Text& caption = Line(world, "Caption", card.transform(), art[i].caption, 38.f, {0.f, 0.f},
                                     engine::TextAnchor::MiddleCenter);
        Anchor(*engine::AsRect(caption.transform()), {0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, 18.f});
        // The anchors span the card's width, so -16 means 16 narrower than the card, while 100 is
        // a plain height because both vertical anchors are 0.
        engine::AsRect(caption.transform())->SetSizeDelta({-16.f, 100.f});
        caption.color = kInk;
    }
}

}  // namespace

// Builds everything under one root object and returns pointers to the components that change
// later. The pointers do not own anything: they must not be used once the root has been destroyed.
AdvertScreenPanel BuildAdvertScreen(engine::World& world, Transform& parent, const AdvertPromotion& promotion,
                                    platform::AdFormat format) {
    AdvertScreenPanel panel;
    // The background takes every pointer: nothing under the advert can be pressed while it shows.
    engine::Image& screen = engine::CreateUiImage(world, std::string(advertNames::kAdvertScreen), parent,
                                                  {0.f, 0.f}, Color::White());
    engine::AsRect(screen.transform())->Stretch();
    screen.sprite =
        engine::UiTextures::SpriteFor(BackgroundTexture(promotion.background), "AdvertBackground");
    panel.root = &screen.gameObject();
    Transform& root = screen.transform();

    engine::Image& shade = engine::CreateUiImage(world, "Shade", root, {0.f, 0.f}, kInk.WithAlpha(0.55f));
    // The shade ends at 54% of the width: past the text column, which ends at 50%, and just before
    // the art, which starts at 55%.
    engine::AsRect(shade.transform())->SetAnchors({0.f, 0.f}, {0.54f, 1.f});
    engine::AsRect(shade.transform())->SetSizeDelta({0.f, 0.f});
    shade.raycastTarget = false;

    // An advert says it is one.
    engine::Image& badge = engine::CreateUiImage(world, "AdBadge", root, {230.f, 64.f}, kAccent);
    Anchor(*engine::AsRect(badge.transform()), {0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}, {48.f, -40.f});
    // Half of the badge's height of 64, which rounds its ends completely.
    badge.cornerRadius = 32.f;
    badge.raycastTarget = false;
    engine::Text& badgeText = Line(world, "Text", badge.transform(), "ANUNCIO", 36.f, {230.f, 64.f},
                                   engine::TextAnchor::MiddleCenter);
    badgeText.color = kInk;

    // Lays a text in the left column, from 4.5% to 50% of the width, centred vertically on y. Both
    // anchors share the same y, so height is the real height, while the width follows the screen.
    // This replaces the zero box the texts are created with.
    auto leftColumn = [&](engine::Text& t, float y, float height) {
        auto& r = *engine::AsRect(t.transform());
        r.SetAnchors({0.045f, y}, {0.5f, y});
        r.SetPivot({0.f, 0.5f});
        r.SetSizeDelta({0.f, height});
        r.SetAnchoredPosition({0.f, 0.f});
    };
    engine::Text& kicker =
        Line(world, "PromoKicker", root, promotion.kicker, 48.f, {0.f, 0.f}, engine::TextAnchor::MiddleLeft);
    leftColumn(kicker, 0.83f, 70.f);
    Style(kicker, kAccent, 3.f);
    engine::Text& title = Line(world, std::string(advertNames::kTitle), root, promotion.title, 104.f,
                               {0.f, 0.f}, engine::TextAnchor::MiddleLeft);
    leftColumn(title, 0.63f, 300.f);
    Style(title, Color::White(), 7.f);
    engine::Text& body = Line(world, std::string(advertNames::kBody), root, promotion.body, 50.f, {0.f, 0.f},
                              engine::TextAnchor::UpperLeft);
    leftColumn(body, 0.36f, 200.f);
    Style(body, Color::White(), 3.f);

    // An image, not a button: it has no press handling of its own and lets pointers through to the
    // background.
    engine::Image& cta = engine::CreateUiImage(world, "CallToAction", root, {600.f, 140.f}, kGo);
    // Starts at the same 4.5% as leftColumn, so it lines up with the texts above it.
    Anchor(*engine::AsRect(cta.transform()), {0.045f, 0.17f}, {0.045f, 0.17f}, {0.f, 0.5f}, {0.f, 0.f});
    cta.cornerRadius = 56.f;
    cta.raycastTarget = false;
    auto& ctaEdge = cta.gameObject().AddComponent<engine::Outline>();
    ctaEdge.effectColor = kInk;
    ctaEdge.effectDistance = {5.f, -5.f};
    engine::Text& ctaText = Line(world, "Text", cta.transform(), promotion.callToAction, 64.f, {600.f, 140.f},
                                 engine::TextAnchor::MiddleCenter);
    Style(ctaText, Color::White(), 5.f);

    BuildArt(world, root, promotion.art);

    // [SECTION] countdown and close
    engine::Image& dial =
        engine::CreateUiImage(world, "CountdownDial", root, {150.f, 150.f}, kInk.WithAlpha(0.8f));
    Anchor(*engine::AsRect(dial.transform()), {1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {-48.f, -30.f});
    // Half of the side of 150, which makes the dial a circle.
    dial.cornerRadius = 75.f;
    dial.raycastTarget = false;
    auto& dialEdge = dial.gameObject().AddComponent<engine::Outline>();
    dialEdge.effectColor = kAccent;
    dialEdge.effectDistance = {5.f, -5.f};
    // Created empty, like the countdown line further down; the ShowAdvertCountdown call at the end
    // writes the first text.
    engine::Text& number = Line(world, std::string(advertNames::kCountdownNumber), dial.transform(), "", 80.f,
                                {150.f, 150.f}, engine::TextAnchor::MiddleCenter);
    Style(number, kAccent, 4.f);

    engine::Button& close =
        engine::CreateUiButton(world, std::string(advertNames::kCloseBtn), root, "CERRAR", {300.f, 120.f});
    // Placed beside the dial. The dial covers 48 to 198 units from the right edge, so starting at
    // 230 leaves a gap of 32. Vertically both are centred 105 below the top: 30 + 75 for the dial,
    // 45 + 60 for the button.
    Anchor(*engine::AsRect(close.transform()), {1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {-230.f, -45.f});
    engine::Image& closeFace = *close.gameObject().GetComponent<engine::Image>();
    closeFace.color = kStop;
    closeFace.cornerRadius = 48.f;
    auto& closeEdge = close.gameObject().AddComponent<engine::Outline>();
    closeEdge.effectColor = kInk;
    closeEdge.effectDistance = {4.f, -4.f};
    // The lookup is dereferenced unchecked, which relies on the button having been made with a
    // label: the toolkit adds the "Text" child only when the label is not empty.
    engine::Text& closeLabel = *close.transform().Find("Text")->gameObject().GetComponent<engine::Text>();
    closeLabel.fontSize = 48.f;
    Style(closeLabel, Color::White(), 3.f);

    engine::Image& track =
        engine::CreateUiImage(world, "CountdownTrack", root, {0.f, 22.f}, kInk.WithAlpha(0.7f));
    // A strip 22 high along the whole bottom edge; the bar inside it stretches to the same size.
    Anchor(*engine::AsRect(track.transform()), {0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, 0.f});
    track.raycastTarget = false;
    engine::Image& bar = engine::CreateUiImage(world, "CountdownBar", track.transform(), {0.f, 0.f}, kAccent);
    engine::AsRect(bar.transform())->Stretch();
    // The bar has to be a filled image, because ShowAdvertCountdown shortens it through fillAmount
    // and never changes its rect.
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.raycastTarget = false;
    engine::Text& countdown = Line(world, std::string(advertNames::kCountdown), root, "", 42.f,
                                   {1100.f, 70.f}, engine::TextAnchor::MiddleRight);
    // Raised by 40, so the line clears the 22-high track by 18.
    Anchor(*engine::AsRect(countdown.transform()), {1.f, 0.f}, {1.f, 0.f}, {1.f, 0.f}, {-48.f, 40.f});
    Style(countdown, Color::White(), 3.f);

    panel.title = &title;
    panel.body = &body;
    panel.countdown = &countdown;
    panel.countdownNumber = &number;
    panel.countdownBar = &bar;
    panel.closeBtn = &close;
    panel.closeLabel = &closeLabel;
    // Comes after every pointer is set, since parts that are still null would be skipped. A
    // default countdown gives the screen valid texts and a close state before the first real
    // update.
    ShowAdvertCountdown(panel, format, {});
    return panel;
}

// Rewrites all the changing parts from c alone and remembers nothing between calls, so it can be
// called at any rate and in any order. Parts that are null are skipped.
void ShowAdvertCountdown(AdvertScreenPanel& panel, platform::AdFormat format, const AdvertCountdown& c) {
    // A countdown that has run past its end shows 0, not a negative number.
    const std::string seconds = std::to_string(std::max(c.secondsLeft, 0));
    // An earned reward replaces the number whatever the format, while the line below mentions a
    // reward only for rewarded adverts.
    if (panel.countdownNumber) panel.countdownNumber->text = c.rewardEarned ? "¡YA!" : seconds;
    if (panel.countdownBar) panel.countdownBar->fillAmount = std::clamp(c.shareLeft, 0.f, 1.f);
    std::string line;
    if (format == platform::AdFormat::rewarded)
        line = c.rewardEarned ? "¡Recompensa conseguida!"
                              : "Recompensa en " + seconds + " s. Si cierras antes, te quedas sin ella.";
    else
        line = "El anuncio termina en " + seconds + " s";
    if (panel.countdown) panel.countdown->text = std::move(line);
    // The button stays visible while locked; its label then counts down to the moment it opens.
    if (panel.closeBtn) panel.closeBtn->interactable = c.canClose;
    // While closing is still locked the label shows at least 1: with 0 seconds left but canClose
    // false it reads "CERRAR EN 1", so it never promises a close that does not work yet.
    if (panel.closeLabel)
        panel.closeLabel->text = c.canClose
                                     ? std::string("CERRAR")
                                     : "CERRAR EN " + std::to_string(std::max(c.secondsUntilClosable, 1));
}

}  // namespace game
