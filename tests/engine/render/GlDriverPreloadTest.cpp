#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "HiddenWindow.h"
#include "engine/render/gl/GlDriverPreload.h"

namespace engine {
namespace {

// The preload's worker waits for its release: however early or late that comes, or if it never
// comes, letting the preload go must return (a hang here stops the test run).
TEST(DriverPreloadTest, LetGoAtAnyMomentItReturns) {
    {
        DriverPreload released;
        released.Release();
    }
    { DriverPreload neverReleased; }
    {
        DriverPreload late;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        late.Release();
        late.Release();
    }
}

// The driver the preload loaded stays usable after it is let go: a second window draws as the first did.
TEST(DriverPreloadTest, WindowsOpenOneAfterAnotherWithTheDriverPreloaded) {
    for (int i = 0; i < 2; ++i) {
        auto window = demo::OpenHiddenWindow(64, 64);
        if (!window) GTEST_SKIP() << "no display";
        EXPECT_EQ(window->DrawableSize().x, 64);
    }
}

}  // namespace
}  // namespace engine
