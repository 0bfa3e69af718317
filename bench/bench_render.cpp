// CPU cost of building and submitting one frame: 200 lit meshes and 150 interface quads plus a text
// line, through the draw list directly and through scene components, on the null and GL renderers.
// Allocations per frame are counted by a global operator new hook (steady state, after warm-up).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "AllocationCounter.h"
#include "RenderDemo.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderScene.h"

using namespace engine;

namespace {

constexpr int kMeshes = 200;
constexpr int kQuads = 150;

demo::RenderDemo MakeDemo() {
    demo::RenderDemo d;
    d.extraMeshes = kMeshes - 7;  // ground, body, head and four cones are already there
    d.extraQuads = kQuads - 1;    // the panel is one
    return d;
}

// Runs step five times with false before the clock starts, then once per timed iteration with
// true. The flag is there for steps that pause the timer: Google Benchmark accepts PauseTiming and
// ResumeTiming only while its loop is running. The allocation count is read after the warm-up, so
// 600 allocations over 300 frames report as 2 per frame.
template <class Step>
void MeasureFrames(benchmark::State& state, Step&& step) {
    for (int i = 0; i < 5; ++i) step(false);  // warm-up: uploads, programs, array capacities
    const long long before = gAllocations.load();
    long long frames = 0;
    for (auto _ : state) {
        step(true);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
}

void BM_DrawListNull(benchmark::State& state) {
    // The demo, list and renderer outlive the loop, so storage grown during warm-up can serve the
    // timed frames.
    const demo::RenderDemo d = MakeDemo();
    DrawList frame;
    NullRenderer renderer;
    MeasureFrames(state, [&](bool) {
        d.Fill(frame);
        renderer.Render(frame);
    });
    state.counters["items"] = static_cast<double>(frame.items().size());
}
BENCHMARK(BM_DrawListNull);

/// Scene components: 200 MeshRenderer objects collected from the world each frame.
struct ComponentScene {
    World world;
    demo::RenderDemo d = MakeDemo();
    // Non-owning: the transforms belong to objects in world, so an object must not be destroyed
    // while Move still visits it.
    std::vector<Transform*> moving;
    float phase = 0.f;
    /// Objects move every frame, so world matrices are recomputed as in a match.
    void Move() {
        // The steps follow a sine, so they cancel out over a full turn: about 314 calls carry an
        // object 2 units along x and the next 314 bring it back. The layout therefore stays in
        // place however many iterations run.
        phase += 0.01f;
        for (Transform* t : moving)
            t->SetLocalPosition(t->localPosition() + Vec3(std::sin(phase) * 0.01f, 0, 0));
    }
    ComponentScene() {
        GameObject& cam = world.CreateGameObject("Main Camera");
        cam.transform().SetPosition(d.camera.position);
        cam.transform().SetRotation(d.camera.rotation);
        cam.AddComponent<Camera>().fieldOfView = 50.f;
        GameObject& sun = world.CreateGameObject("Sun");
        sun.transform().SetForward(demo::RenderDemo::LightDirection());
        sun.AddComponent<Light>();
        for (int i = 0; i < kMeshes; ++i) {
            GameObject& o = world.CreateGameObject("Cone");
            // Spreads the objects over seven rings of radius 3 to 6.6 around z = 2. For i = 8 the
            // angle is 7.2 and the radius 3.6, giving x ≈ 2.19 and z ≈ 4.86.
            const float a = static_cast<float>(i) * 0.9f, r = 3.f + static_cast<float>(i % 7) * 0.6f;
            o.transform().SetPosition({std::cos(a) * r, 0.3f, std::sin(a) * r + 2.f});
            moving.push_back(&o.transform());
            auto& mr = o.AddComponent<MeshRenderer>();
            // Object 0 takes the ground and the other 199 share one cone mesh and material, which
            // keeps the total at kMeshes.
            mr.mesh = i == 0 ? d.ground : d.cone;
            mr.sharedMaterial = i == 0 ? d.grass : d.coneMaterial;
        }
        // The callback keeps this, so the scene must stay at the same address for as long as its
        // world is rendered.
        RenderScene::For(world).AddOverlay([this](DrawList& frame) {
            UiBatch& ui = frame.AddScreenCanvas(d.canvas);
            ui.DrawRect(d.panel, {0.1f, 0.2f, 0.55f, 0.9f});
            TextStyle style;
            style.size = 72;
            if (d.font) ui.DrawText(*d.font, demo::RenderDemo::kText, d.panel, style);
            // 149 quads in rows of 30, making 150 with the panel. Quad 31 lands at x = 60, y =
            // 620; the fifth row holds the last 29.
            for (int i = 0; i < kQuads - 1; ++i)
                ui.DrawRect({20.f + static_cast<float>(i % 30) * 40.f,
                             600.f + static_cast<float>(i / 30) * 20.f, 30, 14},
                            Vec4(1));
        });
    }
};

void BM_ComponentsNull(benchmark::State& state) {
    ComponentScene scene;
    NullRenderer renderer;
    RenderScene& rs = RenderScene::For(scene.world);
    MeasureFrames(state, [&](bool) {
        // Moving the objects is part of the timed step, so this figure covers transform updates as
        // well as collecting and submitting.
        scene.Move();
        rs.Render(renderer);
    });
}
BENCHMARK(BM_ComponentsNull);

// Shared by both GL benchmarks. The renderer is built on the window, so the window has to outlive
// it.
std::unique_ptr<GlWindow> gWindow;
std::unique_ptr<GlRenderer> gRenderer;

// Creates the window and renderer on first use and reuses them later. If no window can be made,
// gRenderer stays null, the caller skips its benchmark, and the next call tries again.
bool OpenGl() {
    if (gRenderer) return true;
    WindowDesc desc;
    desc.width = 1280;
    desc.height = 720;
    // With vsync on, Present could wait for the display's refresh.
    desc.hasVsync = false;
    gWindow = GlWindow::Create(desc);
    if (!gWindow) return false;
    gRenderer = std::make_unique<GlRenderer>(*gWindow);
    return true;
}

void BM_DrawListGl(benchmark::State& state) {
    if (!OpenGl()) {
        state.SkipWithError("no display");
        return;
    }
    const demo::RenderDemo d = MakeDemo();
    DrawList frame;
    MeasureFrames(state, [&](bool timed) {
        d.Fill(frame);
        gRenderer->Render(frame);
        // Pausing stops only the clock: allocations made inside Present still count towards
        // allocs/frame.
        if (timed) state.PauseTiming();
        gRenderer->Present();  // the rasteriser's share is left out of the figure
        if (timed) state.ResumeTiming();
    });
    state.counters["drawCalls"] = gRenderer->stats().drawCalls;
    state.counters["culled"] = gRenderer->stats().culled;
}
BENCHMARK(BM_DrawListGl);

void BM_ComponentsGl(benchmark::State& state) {
    if (!OpenGl()) {
        state.SkipWithError("no display");
        return;
    }
    ComponentScene scene;
    RenderScene& rs = RenderScene::For(scene.world);
    MeasureFrames(state, [&](bool timed) {
        scene.Move();
        rs.Render(*gRenderer);
        if (timed) state.PauseTiming();
        gRenderer->Present();
        if (timed) state.ResumeTiming();
    });
}
BENCHMARK(BM_ComponentsGl);

}  // namespace

int main(int argc, char** argv) {
    Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Released here, renderer first, rather than left to static destruction after main returns.
    gRenderer.reset();
    gWindow.reset();
    return 0;
}
