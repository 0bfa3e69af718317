/*
 * Opens a hidden window of a given size with a GL renderer on it, then draws a world into it and
 * hands back the pixels, also writing a PNG when a file name is given. Open must have returned
 * true before Shot is called, since Shot uses the renderer without a check.
 */
#pragma once
// Rendering a world under a display (Xvfb + Mesa in CI) for the look's screenshots; skips cleanly
// without a display.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/scene/RenderScene.h"

namespace lookshot {

struct Gl {
    // Declared before the renderer, which is built on it, so it is destroyed after it.
    std::unique_ptr<engine::GlWindow> window;
    std::unique_ptr<engine::GlRenderer> renderer;

    bool Open(int w, int h) {
        engine::Log::SetQuiet(true);
        engine::WindowDesc desc;
        desc.width = w;
        desc.height = h;
        desc.isHidden = true;
        desc.hasVsync = false;
        window = engine::GlWindow::Create(desc);
        engine::Log::SetQuiet(false);
        // Leaves the renderer unset; callers skip on false.
        if (!window) return false;
        renderer = std::make_unique<engine::GlRenderer>(*window);
        return true;
    }
    engine::Bitmap Shot(engine::World& world, const std::string& file = {}) {
        engine::RenderScene::For(world).Render(*renderer);
        engine::Bitmap img;
        renderer->ReadPixels(img);
        if (!file.empty()) img.WritePng(Dir() + "/" + file);
        return img;
    }
    static std::string Dir() {
        if (const char* d = std::getenv("MM_SHOTS_DIR")) return d;
        return MM_SCREENSHOT_DIR;
    }
};

}  // namespace lookshot
