#pragma once
// Program text written once in the common subset of GLSL 3.30 and GLSL ES 3.00 (no #version line:
// the backend adds the prologue for its target). Custom materials use the built-in mesh inputs
// (aPosition, aNormal, aUV, aColor at locations 0..3) and uniforms (uModel, uViewProj, uColor, ...).
#include <string>

namespace engine {

struct ShaderSource {
    std::string name;
    std::string vertex;
    std::string fragment;
};

}  // namespace engine
