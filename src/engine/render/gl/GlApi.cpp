/*
 * Defines the GL function pointers and fills them by name from the current context, going through
 * the lists in GlApi.h.
 */
#include "engine/render/gl/GlApi.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine::gl {

#define MM_GL_DEFINE(type, name) type name = nullptr;
MM_GL_FUNCTIONS(MM_GL_DEFINE)
MM_GL_OPTIONAL_FUNCTIONS(MM_GL_DEFINE)
#undef MM_GL_DEFINE

bool LoadFunctions() {
    bool isComplete = true;
// A miss does not stop the loading, so later pointers are still filled; isComplete also keeps the
// error log to the first missing name.
#define MM_GL_LOAD(type, name)                                          \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));        \
    if (name == nullptr && isComplete) {                                \
        Log::Error("OpenGL function missing from the driver: ", #name); \
        isComplete = false;                                             \
    }
    MM_GL_FUNCTIONS(MM_GL_LOAD)
#undef MM_GL_LOAD
#define MM_GL_LOAD_OPTIONAL(type, name) name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));
    MM_GL_OPTIONAL_FUNCTIONS(MM_GL_LOAD_OPTIONAL)
#undef MM_GL_LOAD_OPTIONAL
    return isComplete;
}

}  // namespace engine::gl
