/*
 * Builds two display scenes out of the game's own look code: a line-up of dressed footballers with
 * balls and icons, and a mock-up of the menu. Both start with BuildMenuRoom, add a camera through
 * the shared Camera helper, place figures made by BuildFootballer, and finish by registering an
 * overlay callback that draws the 2D layer. The callbacks run after the builders have returned, so
 * they capture shared pointers to the icons and the font they draw.
 */
#include "game/content/Gallery.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/RenderScene.h"
#include "game/content/BallLook.h"
#include "game/content/Footballer.h"
#include "game/content/FootballerClips.h"
#include "game/content/LookCatalogue.h"
#include "game/content/LookPalette.h"
#include "game/content/MenuLook.h"
#include "game/content/UiSkin.h"

namespace game {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// Outfits of the line-up, by catalogue id.
const std::vector<std::vector<std::string>>& LineUp() {
    // Fourteen outfits fill the two rows of seven laid out in BuildGallery. A fifteenth would be
    // placed at the second row's depth, between figures already standing there.
    static const std::vector<std::vector<std::string>> outfits = {
        {"shirt-red-stripes", "short-white", "boots-black", "hair-spiky-blond", "paint-flag-tricolour"},
        {"shirt-blue-hoops", "short-navy", "boots-white-flash", "cap-red", "brown"},
        {"shirt-green-halves", "short-white", "boots-lime", "hair-afro", "dark", "sunglasses"},
        {"shirt-yellow-sash", "short-navy", "boots-gold", "crown", "beard-full"},
        {"shirt-purple-long", "short-black-striped", "boots-pink-hightop", "hair-mohawk-pink", "brown",
         "paint-war"},
        {"shirt-sky-stripes", "short-white", "boots-black", "hair-long-brown", "headband-white"},
        {"shirt-black-polo", "short-red", "boots-white-flash", "hat-top", "moustache", "dark"},
        {"shirt-orange-vneck", "short-green-long", "boots-lime", "hair-ponytail", "paint-heart"},
        {"shirt-pink-tank", "short-navy", "boots-pink-hightop", "hair-bun", "brown", "glasses-round"},
        {"shirt-white", "short-white", "boots-black", "helmet-viking", "beard-long"},
        {"shirt-gold-sash", "short-black-striped", "boots-gold", "skin-gold"},
        {"shirt-blue-hoops", "short-white", "boots-black", "hat-cowboy", "beard-goatee", "dark"},
        {"shirt-red-stripes", "short-red", "boots-white-flash", "beanie-blue", "mask-hero"},
        {"shirt-green-halves", "short-green-long", "boots-black", "skin-robot", "goggles-ski"},
    };
    return outfits;
}

// Returns the object so that a caller can still adjust it; BuildMenuPreview replaces the rotation
// that LookAt sets here.
GameObject& Camera(engine::World& world, const Vec3& pos, const Vec3& lookAt, float fov, const Vec4& clear) {
    GameObject& cam = world.CreateGameObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition(pos);
    cam.transform().LookAt(lookAt);
    auto& c = cam.AddComponent<engine::Camera>();
    c.fieldOfView = fov;
    c.backgroundColor = clear;
    return cam;
}

// Spreads the poses by line-up index: of fourteen figures, 1, 6 and 11 run, 2, 7 and 12 hold a
// kick, 3, 8 and 13 celebrate, and the rest stay in the animator's starting state. A figure
// without an animator is left as built.
void Animate(GameObject& f, int which) {
    auto* fig = f.GetComponent<FootballerFigure>();
    if (fig == nullptr || !fig->animator) return;
    switch (which % 5) {
        case 1:
            fig->animator->SetBool(footballerstates::kRunning, true);
            break;
        case 2:
            // Zero speed freezes the kick where Play starts it. That point lies in the stretch
            // from 0.22 to 0.58 s where the clip holds the leg back, so the figure stands wound
            // up.
            fig->animator->Play(footballerstates::kKick, 0, 0.3f), fig->animator->speed = 0.f;
            break;
        case 3:
            // The celebration is no state of the animator graph, so the animator is switched off
            // first and the emote player alone drives the pose.
            fig->animator->SetEnabled(false);
            fig->emote->SetEnabled(true);
            fig->emote->Play(footballerstates::kEmote);
            break;
        default:
            break;
    }
}

}  // namespace

int BuildGallery(engine::World& world) {
    engine::RenderScene& scene = engine::RenderScene::For(world);
    BuildMenuRoom(world, nullptr, FindLookItem("bg-confetti")->background, false);
    Camera(world, {0, 3.0f, -9.6f}, {0, 0.9f, 0.4f}, 44.f, Hex(0x2B2F7A));
    const auto& outfits = LineUp();
    int count = 0;
    const int perRow = 7;
    for (std::size_t i = 0; i < outfits.size(); ++i) {
        const int row = int(i) / perRow, col = int(i) % perRow;
        FootballerParams params;
        params.name = "Footballer" + std::to_string(i);
        params.height = 1.8f;
        GameObject& f = BuildFootballer(world, OutfitFromIds(outfits[i]), params);
        // Columns are 1.5 apart and centred, from -4.5 to 4.5. The second row shifts by half a
        // spacing, so its figures stand in the gaps of the row behind.
        const float x = (float(col) - float(perRow - 1) * 0.5f) * 1.5f + (row == 1 ? 0.75f : 0.f);
        f.transform().SetPosition({x, 0.f, row == 0 ? 1.8f : -0.3f});
        // 180 degrees faces the camera, which stands at negative z. Each column adds 6 degrees
        // around the middle one, from 162 to 198, which turns the ends of the row inwards.
        f.transform().SetEulerAngles({0, 180.f + (float(col) - 3.f) * 6.f, 0});
        Animate(f, int(i));
        ++count;
    }
    // Balls along the front.
    int b = 0;
    for (const ItemLook& item : LookCatalogue()) {
        if (item.category != ObjectCategory::ball) continue;
        GameObject& ball = world.CreateGameObject(item.id);
        // The row is centred for nine balls: index 0 lands at -4.4 and index 8 at 4.4. The height
        // repeats the 0.26 passed to BuildBallVisual, so the two change together.
        ball.transform().SetPosition({(float(b) - 4.f) * 1.1f, 0.26f, -2.6f});
        BuildBallVisual(world, &ball.transform(), item.ball, 0.26f);
        ++b;
    }
    // Icons of the worn items and the interface icons along the bottom.
    struct Strip {
        std::vector<std::shared_ptr<engine::Texture>> items;
        std::vector<std::shared_ptr<engine::Texture>> ui;
    };
    // Held by shared pointer because the overlay callback outlives this function; the icons are
    // made once here and not on every draw.
    auto strip = std::make_shared<Strip>();
    for (const ItemLook& item : LookCatalogue())
        if (item.category != ObjectCategory::ball && strip->items.size() < 22 &&
            item.category != ObjectCategory::skinColor &&
            (item.id.find("hair") == std::string::npos || strip->items.size() % 3 == 0))
            strip->items.push_back(ItemIconTexture(item, 96));
    for (int i = 0; i < int(UiIcon::kCount); ++i) strip->ui.push_back(UiIconTexture(UiIcon(i), 96));
    auto font = UiDisplayFont();
    scene.AddOverlay([strip, font](engine::DrawList& frame) {
        engine::UiBatch& ui = frame.AddScreenCanvas({1280, 720}, 0, float(frame.cameras().empty() ? 1 : 1));
        const UiNineSlice panel = UiPanel(UiPanelStyle::panel);
        ui.DrawNineSlice({20, 16, 360, 70}, *panel.texture, panel.borderTexels, 22.f, Vec4(1));
        // Without a font the panel is still drawn, just without its title.
        if (font) {
            engine::TextStyle st;
            st.size = 40.f;
            st.color = UiColors().highlight;
            st.effect = engine::TextEffect::Shadow;
            st.verticalAlign = engine::TextVAlign::Middle;
            st.align = engine::TextAlign::Center;
            ui.DrawText(*font, "¡Galería de estrellas!", {20, 16, 360, 70}, st);
        }
        // The light panel spans y 594 to 714 and carries two rows: item icons from 602 to 654 and
        // interface icons from 658 to 706.
        const UiNineSlice light = UiPanel(UiPanelStyle::panelLight);
        ui.DrawNineSlice({10, 594, 1260, 120}, *light.texture, light.borderTexels, 18.f,
                         Vec4(1, 1, 1, 0.92f));
        float x = 22.f;
        for (const auto& t : strip->items) {
            ui.DrawRect({x, 602, 52, 52}, Vec4(1), t.get());
            x += 56.f;
        }
        x = 22.f;
        for (const auto& t : strip->ui) {
            ui.DrawRect({x, 658, 48, 48}, Vec4(1), t.get());
            x += 56.f;
        }
    });
    return count;
}

void RegisterGalleryScene(engine::World& world) {
    world.RegisterScene("Gallery", [](engine::World& w) { BuildGallery(w); });
}

void BuildMenuPreview(engine::World& world, std::string_view backgroundId) {
    const ItemLook* bg = FindLookItem(backgroundId);
    // An unknown id falls back to a default-constructed background instead of failing.
    BuildMenuRoom(world, nullptr, bg ? bg->background : BackgroundLook{});
    const MenuCameraPose pose;
    GameObject& cam = Camera(world, pose.position, {0, 0, 0}, pose.fieldOfView, Hex(0x1D2F8F));
    // Must come after Camera, whose LookAt towards the origin would otherwise overwrite the menu's
    // own angles.
    cam.transform().SetEulerAngles(pose.euler);
    GameObject& f =
        BuildFootballer(world,
                        OutfitFromIds(std::vector<std::string>{"shirt-sky-stripes", "short-white",
                                                               "boots-white-flash", "hair-quiff", "brown"}),
                        FootballerParams{});
    f.transform().SetEulerAngles({0, 200.f, 0});
    auto font = UiDisplayFont();
    auto coin = UiIconTexture(UiIcon::normicoin, 96), gem = UiIconTexture(UiIcon::brunzicoin, 96);
    auto energy = UiIconTexture(UiIcon::energy, 96), play = UiIconTexture(UiIcon::play, 96);
    auto settings = UiIconTexture(UiIcon::settings, 96), sound = UiIconTexture(UiIcon::soundOn, 96);
    // Capturing by value copies the shared pointers, which keeps the textures alive for the raw
    // pointers taken from them in the counters below.
    engine::RenderScene::For(world).AddOverlay([=](engine::DrawList& frame) {
        engine::UiBatch& ui = frame.AddScreenCanvas({1280, 720});
        const UiNineSlice panel = UiPanel(UiPanelStyle::panel);
        engine::TextStyle st;
        st.size = 30.f;
        st.color = UiColors().onPanel;
        st.effect = engine::TextEffect::Shadow;
        st.verticalAlign = engine::TextVAlign::Middle;
        struct Counter {
            const engine::Texture* icon;
            const char* text;
        };
        const Counter counters[] = {{coin.get(), "1.250"}, {gem.get(), "35"}, {energy.get(), "5/5"}};
        float x = 24.f;
        for (const Counter& c : counters) {
            // Each counter is 196 wide (26 + 170) in a step of 220, leaving a gap of 24. The panel
            // starts under the icon, and the text at x + 76 clears the icon's 68.
            ui.DrawNineSlice({x + 26.f, 22, 170, 52}, *panel.texture, panel.borderTexels, 20.f, Vec4(1));
            ui.DrawRect({x, 14, 68, 68}, Vec4(1), c.icon);
            if (font) ui.DrawText(*font, c.text, {x + 76.f, 22, 110, 52}, st);
            x += 220.f;
        }
        ui.DrawRect({1120, 18, 60, 60}, Vec4(1), settings.get());
        ui.DrawRect({1196, 18, 60, 60}, Vec4(1), sound.get());
        const UiNineSlice go = UiPanel(UiPanelStyle::buttonGreen);
        ui.DrawNineSlice({930, 570, 310, 110}, *go.texture, go.borderTexels, 28.f, Vec4(1));
        ui.DrawRect({950, 590, 70, 70}, Vec4(1), play.get());
        if (font) {
            // st is reused, so settings carry over: the button label keeps the counters' colour,
            // and the mode name below inherits the centring and the outline set here.
            st.size = 50.f;
            st.align = engine::TextAlign::Center;
            st.effect = engine::TextEffect::Outline;
            st.effectColor = {0.05f, 0.3f, 0.1f, 1.f};
            ui.DrawText(*font, "¡JUGAR!", {1010, 570, 220, 104}, st);
            st.size = 34.f;
            st.color = UiColors().highlight;
            st.effectColor = {0.08f, 0.09f, 0.25f, 1.f};
            ui.DrawText(*font, "Mano a Mano", {24, 600, 420, 80}, st);
        }
    });
}

}  // namespace game
