#pragma once
// A hidden window for the tests that draw; null without a display (the caller skips).
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/gl/GlWindow.h"

namespace engine::demo {

inline std::unique_ptr<GlWindow> OpenHiddenWindow(int width, int height, bool useGles = false) {
    Log::SetQuiet(true);
    WindowDesc desc;
    desc.width = width;
    desc.height = height;
    desc.isHidden = true;
    desc.hasVsync = false;
    desc.useGles = useGles;
    auto window = GlWindow::Create(desc);
    Log::SetQuiet(false);
    return window;
}

}  // namespace engine::demo
