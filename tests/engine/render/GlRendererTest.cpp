// Rendering under a display (Xvfb + Mesa in CI); every test skips cleanly without one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "HiddenWindow.h"
#include "RenderDemo.h"
#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlShader.h"

using namespace engine;

namespace {

// Channels run from 0 to 255, so the result does too: white gives 255, and limits such as 60 below
// are on that scale.
float Luma(Color32 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Each test gets a fresh window and a renderer built on it. A skip in SetUp keeps the test body
// from running, but TearDown still runs, then with both pointers null, which reset() accepts.
class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = demo::OpenHiddenWindow(640, 360);
        if (!window) GTEST_SKIP() << "no display";
        renderer = std::make_unique<GlRenderer>(*window);
    }
    void TearDown() override {
        // The renderer was built on a reference to the window, so it has to go first; the other
        // order would leave it with a dangling reference while it is destroyed.
        renderer.reset();
        window.reset();
    }
    // Renders one frame and reads the picture back. The check is an EXPECT because gtest's ASSERT
    // macros can't be used in a function that returns a value.
    Bitmap Draw(const DrawList& frame) {
        renderer->Render(frame);
        Bitmap img;
        EXPECT_TRUE(renderer->ReadPixels(img));
        return img;
    }
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
};

TEST_F(GlRendererTest, DemoShowsShadowAndPanelText) {
    demo::RenderDemo scene;
    // Fill leaves the text out when there is no font, so stopping here gives a clearer failure
    // than a letter count of zero further down.
    ASSERT_TRUE(scene.font);
    DrawList frame;
    scene.Fill(frame);
    const Bitmap img = Draw(frame);
    // Written before the pixel checks, so a failing run still leaves a picture to look at.
    img.WritePng(std::string(MM_SCREENSHOT_DIR) + "/render_demo.png");

    const Vec2 screen{static_cast<float>(img.width), static_cast<float>(img.height)};
    const camera::CameraMatrices vp = scene.Matrices(screen.x / screen.y);
    // Uses the matrices of the scene's own camera, with the aspect ratio of the bitmap, so a world
    // point maps to the pixel where it was drawn. At gets the truncated coordinates as they are,
    // so pass just points that are in view.
    auto pixelAt = [&](const Vec3& world) {
        const Vec3 s = camera::WorldToScreen(vp, world, screen);
        return img.At(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // The body's middle (0, 1, 0) throws its shadow along the light onto the pitch.
    const Vec3 d = demo::RenderDemo::LightDirection();
    // Dividing by -d.y makes the ray fall exactly one unit, from y = 1 to y = 0. With the
    // direction (-0.7, -1, 0.35) it lands at (-0.7, 0, 0.35); the normalised length cancels out.
    const Vec3 shadow = Vec3(0, 1, 0) + d * (1.f / -d.y);
    // The light travels towards -x and +z, so the second point, at +x and -z, lies on the sunny
    // side of the figure and clear of its shadow.
    const Color32 shaded = pixelAt(shadow), lit = pixelAt({2.5f, 0, -1.5f});
    EXPECT_GT(lit.g, lit.r) << "lit grass is green";
    EXPECT_LT(Luma(shaded), Luma(lit) * 0.8f) << "shadow darker than lit ground";
    EXPECT_GT(Luma(lit), 60.f);
    // The capsule has radius 0.5 and stands at the origin, so z = -0.5 is its surface on the side
    // facing the camera.
    const Color32 body = pixelAt({0, 1, -0.5f});
    EXPECT_GT(body.r, body.b + 60) << "the orange figure is drawn";
    EXPECT_GT(img.At(img.width - 4, 4).b, 200) << "sky clear colour";

    // Inside the panel: the panel's blue and the yellow letters; outside it: no letters.
    const float k = screen.x / scene.canvas.x;
    // Canvas units become bitmap pixels through k. For a bitmap 640 wide and a canvas of 1280, k
    // is 0.5, and the panel at 40, 40 with size 560 by 150 covers x 20 to 300 and y 20 to 95.
    int letters = 0, panel = 0, outside = 0;
    for (int y = static_cast<int>(scene.panel.y * k);
         y < static_cast<int>((scene.panel.y + scene.panel.h) * k); ++y) {
        for (int x = static_cast<int>(scene.panel.x * k);
             x < static_cast<int>((scene.panel.x + scene.panel.w) * k); ++x) {
            const Color32 c = img.At(x, y);
            // The letters are (1, 0.95, 0.3), about (255, 242, 77) in bytes. The looser blue limit
            // of 140 also admits edge pixels that are partly blended with the panel.
            if (c.r > 200 && c.g > 180 && c.b < 140) ++letters;
            if (c.b > c.r + 60) ++panel;
        }
    }
    // Scans the same rows to the right of the panel, starting 4 pixels past its edge so that the
    // border itself isn't counted.
    for (int y = static_cast<int>(scene.panel.y * k);
         y < static_cast<int>((scene.panel.y + scene.panel.h) * k); ++y)
        for (int x = static_cast<int>((scene.panel.x + scene.panel.w) * k) + 4; x < img.width; ++x) {
            const Color32 c = img.At(x, y);
            if (c.r > 200 && c.g > 180 && c.b < 80) ++outside;
        }
    EXPECT_GT(letters, 300);
    EXPECT_GT(panel, 3000);
    EXPECT_LT(outside, 20);
    EXPECT_GT(renderer->stats().shadowCasters, 2);
}

TEST_F(GlRendererTest, BrokenShaderIsNamedAndDrawsMagenta) {
    auto broken = std::make_shared<ShaderSource>();
    broken->name = "BrokenWobble";
    // The vertex stage is a working one, so the build can fail just because of the undeclared name
    // in the fragment stage.
    broken->vertex = shaders::Lit().vertex;
    broken->fragment = "out vec4 fragColor; void main() { fragColor = undefinedThing; }";
    auto material = std::make_shared<Material>("Wobbly");
    material->customShader = broken;
    const auto box = shapes::Box(Vec3(2));
    DrawList frame;
    CameraDesc cam;
    cam.position = {0, 0, -5};
    cam.clearColor = {0, 0, 0, 1};
    frame.AddCamera(cam);
    frame.environment.light.castsShadows = false;
    frame.Submit(box.get(), material.get(), glm::mat4(1.f), 0);
    // Capturing starts before the first Draw, because that is when the program gets built and the
    // failure logged.
    LogCapture log;
    Bitmap img = Draw(frame);
    EXPECT_TRUE(log.Contains("BrokenWobble"));
    EXPECT_TRUE(log.Contains("Wobbly"));
    EXPECT_EQ(img.At(img.width / 2, img.height / 2), Color32(255, 0, 255, 255));
    // The corner keeps the clear colour, which shows that the magenta covers the mesh and not the
    // whole frame.
    EXPECT_EQ(img.At(2, 2), Color32(0, 0, 0, 255));
    // Once reported, the failed program is cached: the next frame logs nothing new.
    const auto lines = log.lines.size();
    img = Draw(frame);
    EXPECT_EQ(log.lines.size(), lines);
}

TEST_F(GlRendererTest, RenderTextureFigureShowsInsideTheInterface) {
    RenderTexture figure("Figure", 128, 128);
    const auto sphere = shapes::Sphere(1.f);
    Material red("Red", Shading::Unlit);
    red.SetColor({1, 0, 0, 1});
    DrawList frame;
    frame.environment.light.castsShadows = false;
    CameraDesc main;
    main.clearColor = {0, 0, 0, 1};
    // The sphere is submitted on layer 5. This mask holds bit 0 alone, so the main camera leaves
    // the sphere out, while the figure camera's mask holds bit 5 and draws it.
    main.cullingMask = 1u << 0;
    main.depth = 0;
    CameraDesc figureCam;
    figureCam.position = {0, 0, -4};
    figureCam.clearColor = {0, 1, 0, 1};
    figureCam.cullingMask = 1u << 5;  // the "UI" figure layer only
    figureCam.target = &figure;
    // The texture must be filled before the interface samples it. Depth -1 puts this camera ahead
    // of the main one at 0, although it is added second.
    figureCam.depth = -1;
    frame.AddCamera(main);
    frame.AddCamera(figureCam);
    frame.Submit(sphere.get(), &red, glm::mat4(1.f), 5);
    // The canvas has the size of the window, so canvas units are pixels here. The rectangle covers
    // x 400 to 600 and y 100 to 300, which puts its middle at (500, 200) and the corner sample 5
    // pixels inside.
    UiBatch& ui = frame.AddScreenCanvas({640, 360});
    ui.DrawRect({400, 100, 200, 200}, Vec4(1), figure.texture().get());
    const Bitmap img = Draw(frame);
    EXPECT_EQ(img.At(100, 100), Color32(0, 0, 0, 255)) << "main camera does not see the figure layer";
    const Color32 middle = img.At(500, 200), corner = img.At(405, 105);
    EXPECT_GT(middle.r, 200);
    EXPECT_LT(middle.g, 40);
    EXPECT_GT(corner.g, 200) << "figure camera's clear colour around the sphere";
}

TEST(GlShaderEs, BuiltInShadersCompileAsGlslEs300) {
    auto window = demo::OpenHiddenWindow(64, 64, true);
    if (!window) GTEST_SKIP() << "no OpenGL ES 3.0 context here";
    LogCapture log;
    for (const ShaderSource* s : {&shaders::Lit(), &shaders::Unlit(), &shaders::ShadowDepth(), &shaders::Ui(),
                                  &shaders::Fallback()}) {
        // Each shader is built twice, plain and with skinning, because the defines switch in code
        // that the plain build never compiles. SCOPED_TRACE names the failing pair.
        for (const char* defines : {"", "#define SKINNED 1\n#define MAX_BONES 56\n"}) {
            SCOPED_TRACE(s->name + defines);
            EXPECT_NE(BuildProgram(*s, GlslTarget::Es300, defines), 0u);
        }
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST(GlWindowFailure, IsReportedWithAClearLine) {
    // The dummy video driver has no GL: creation must fail with a message, not crash.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    LogCapture log;
    // Quiet mode keeps the expected error out of the test output; the capture must still receive
    // it, as the check at the end relies on that.
    Log::SetQuiet(true);
    WindowDesc desc;
    desc.isHidden = true;
    auto window = GlWindow::Create(desc);
    Log::SetQuiet(false);
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(window, nullptr);
    EXPECT_TRUE(log.Contains("Cannot")) << (log.lines.empty() ? "" : log.lines.front());
}

TEST(GlWindowFailure, NoDisplayIsAFailureNotAnInvisibleWindow) {
    // Without a display SDL would fall back to its offscreen driver and the game would run unseen.
    const std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    // Copied into a string, because the pointer from getenv may stop being valid once setenv or
    // unsetenv changes the variable.
    const std::string wayland = getenv("WAYLAND_DISPLAY") ? getenv("WAYLAND_DISPLAY") : "";
    setenv("DISPLAY", ":4321", 1);
    unsetenv("WAYLAND_DISPLAY");
    // With no driver forced, SDL makes its own choice, and that choice is what this test is about.
    unsetenv("SDL_VIDEODRIVER");
    LogCapture log;
    Log::SetQuiet(true);
    WindowDesc desc;
    desc.isHidden = true;
    auto window = GlWindow::Create(desc);
    // Read while the window still exists, so the name belongs to the driver that opened it. It
    // stays empty when creation failed, and then both driver checks below pass.
    const std::string driver = window ? SDL_GetCurrentVideoDriver() : "";
    const bool isCreated = window != nullptr;
    window.reset();
    Log::SetQuiet(false);
    setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    EXPECT_NE(driver, "offscreen");
    EXPECT_NE(driver, "dummy");
    // A window from some other driver is a real one, so there is no failure message to look for.
    if (isCreated && driver != "offscreen" && driver != "dummy")
        GTEST_SKIP() << "a real screen answered through " << driver;
    EXPECT_TRUE(log.Contains("Cannot open a window")) << (log.lines.empty() ? "" : log.lines.front());
}

}  // namespace
