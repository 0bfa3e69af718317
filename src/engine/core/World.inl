#pragma once
#include <exception>

#include "engine/core/Log.h"

namespace engine {

template <class F>
void World::Guard(Component& c, const char* what, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("exception in ", c.TypeName(), "::", what, " on '",
                   c.HasOwner() ? c.gameObject().name : "?", "': ", e.what());
    } catch (...) {
        Log::Error("exception in ", c.TypeName(), "::", what, " on '",
                   c.HasOwner() ? c.gameObject().name : "?", "'");
    }
}

}  // namespace engine
