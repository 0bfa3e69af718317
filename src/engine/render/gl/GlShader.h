#pragma once
// Shaders are written once (GLSL 3.30 / ES 3.00 common subset) and get a version and precision
// prologue per target. A shader that fails to compile or link logs one error line naming it and
// yields 0, and the renderer draws with the magenta fallback instead.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/ShaderSource.h"

namespace engine {

class GlProgramCache;

enum class GlslTarget : std::uint8_t { Desktop330, Es300 };

/// The full text handed to the compiler for one stage.
[[nodiscard]] std::string ComposeShader(GlslTarget target, bool isFragment, std::string_view defines,
                                        std::string_view body);
/// Compiles and links (`defines` go between the prologue and both bodies); 0 and an error line (naming the
/// shader and quoting the driver) on failure. With a cache, the program comes from its file under cacheName
/// when that file fits these texts, and what is compiled is stored there.
[[nodiscard]] std::uint32_t BuildProgram(const ShaderSource& source, GlslTarget target,
                                         std::string_view defines, GlProgramCache* cache = nullptr,
                                         std::string_view cacheName = {});

namespace shaders {
// The built-in programs (see GlShader.cpp for their inputs and uniforms).
[[nodiscard]] const ShaderSource& Lit();
[[nodiscard]] const ShaderSource& Unlit();
[[nodiscard]] const ShaderSource& ShadowDepth();
[[nodiscard]] const ShaderSource& Ui();
[[nodiscard]] const ShaderSource& Fallback();
}  // namespace shaders

}  // namespace engine
