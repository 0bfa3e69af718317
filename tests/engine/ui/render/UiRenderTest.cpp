// The interface toolkit drawn through the renderer in a real GL window.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/render/UiRenderer.h"

using namespace engine;

namespace {
// Bytes from 0 to 255 become fractions from 0 to 1, so the 0.9 limit used below means a channel of
// at least 230.
Vec4 At(const engine::Bitmap& img, int x, int y) {
    Color32 c = img.At(x, y);
    return Vec4(c.r, c.g, c.b, c.a) / 255.f;
}
}  // namespace

TEST(UiRender, PanelButtonAndSpanishTextReachTheScreen) {
    WindowDesc desc;
    desc.width = 960;
    desc.height = 540;
    desc.isHidden = true;
    Log::SetQuiet(true);
    auto window = GlWindow::Create(desc);
    Log::SetQuiet(false);
    // A machine that can't open a GL window skips the test instead of failing it.
    if (!window) GTEST_SKIP() << "no display";
    GlRenderer renderer(*window);
    World world;
    InstallInterface(world);
    auto& camObj = world.CreateGameObject("Main Camera");
    auto& cam = camObj.AddComponent<Camera>();
    cam.backgroundColor = {0.1f, 0.1f, 0.1f, 1.f};

    Canvas& canvas = CreateUiCanvas(world, "Canvas");
    // The pixel checks below expect these units at half size in the 960 by 540 shot: 1200 by 500
    // becomes 600 by 250 pixels around the centre.
    engine::Image& panel =
        CreateUiImage(world, "Panel", canvas.transform(), {1200, 500}, Color::Rgba8(30, 90, 200));
    panel.cornerRadius = 40.f;
    Text& title = CreateUiText(world, "Title", panel.transform(), "¡GOL! Ñandú", 120.f, {1100, 200});
    title.color = Color::White();
    title.alignment = TextAnchor::MiddleCenter;
    CreateUiButton(world, "PlayBtn", canvas.transform(), "JUGAR", {400, 140});
    AsRect(world.Find("PlayBtn")->transform())->SetAnchoredPosition({0, -380});
    world.Step(1.0 / 60);
    RenderScene::For(world).Render(renderer);
    engine::Bitmap shot;
    ASSERT_TRUE(renderer.ReadPixels(shot));
    // The picture is written before the colour checks, so it is there to look at when one of them
    // fails.
    shot.WritePng(std::string(MM_SCREENSHOT_DIR) + "/ui_render.png");
    // the panel's blue fills the middle-left (away from the text), the corners of the screen stay dark
    Vec4 inPanel = At(shot, shot.width / 2 - 250, shot.height / 2 + 90);
    // The sample is pixel (230, 360). The panel's blue is 200/255, about 0.78, and its red 30/255,
    // about 0.12, while the background's blue of 0.1 would fail.
    EXPECT_GT(inPanel.b, 0.6f);
    EXPECT_LT(inPanel.r, 0.3f);
    Vec4 corner = At(shot, 5, 5);
    EXPECT_LT(corner.b, 0.2f);
    // white letter pixels somewhere along the title's line
    int white = 0;
    // The scan covers x 240 to 719 and y 230 to 309. Red must be high as well as blue, or the
    // panel itself would count as letters.
    for (int x = shot.width / 4; x < shot.width * 3 / 4; ++x)
        for (int y = shot.height / 2 - 40; y < shot.height / 2 + 40; ++y)
            if (At(shot, x, y).r > 0.9f && At(shot, x, y).b > 0.9f) ++white;
    EXPECT_GT(white, 200);
    // a rounded corner: the panel's extreme corner pixel is background
    const int panelLeft = shot.width / 2 - 300, panelTop = shot.height / 2 - 125;
    // The sample is (181, 146). A radius of 40 units is 20 pixels, with the arc centred on (200,
    // 165). The sample lies 19 pixels away on both axes, about 27 in all, so it falls outside the
    // arc. A square corner would show the panel's 0.78 blue here.
    EXPECT_LT(At(shot, panelLeft + 1, panelTop + 1).b, 0.3f);
}
