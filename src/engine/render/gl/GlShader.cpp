/*
 * Turns shader bodies into linked GL programs and holds the GLSL text of the built-in ones.
 * BuildProgram puts a version header and defines before each body, tries the program cache, and
 * compiles and links when the cache gives nothing. Failures are logged and come back as id 0,
 * leaving the choice of a substitute to the caller. One mesh vertex stage serves the lit, unlit
 * and fallback programs, and the SKINNED define switches bone blending on in it and in the shadow
 * stage. Attribute locations and uniform names in the text are a contract with the code that
 * uploads meshes and sets uniforms.
 */
#include "engine/render/gl/GlShader.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StartupProfile.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgramCache.h"

namespace engine {

using namespace gl;

// The order is fixed: GLSL wants #version before anything else, and the defines must precede the
// body that tests them. The #line directive restarts numbering, so compile errors count lines
// within the body whatever the header's length.
std::string ComposeShader(GlslTarget target, bool isFragment, std::string_view defines,
                          std::string_view body) {
    std::string s;
    // The spare 128 bytes cover the longest header: 72 characters for an ES fragment stage plus 9
    // for the #line part.
    s.reserve(body.size() + defines.size() + 128);
    if (target == GlslTarget::Es300) {
        s += "#version 300 es\n";
        // ES fragment shaders have no default precision for float or sampler2DShadow, so both must
        // be declared or the lit shader would not compile.
        s += isFragment ? "precision highp float;\nprecision highp sampler2DShadow;\n"
                        : "precision highp float;\n";
    } else {
        s += "#version 330 core\n";
    }
    s += defines;
    s += "\n#line 1\n";
    s += body;
    return s;
}

namespace {

// Returns a shader object the caller must delete, or 0 after logging the driver's message.
std::uint32_t CompileStage(const std::string& name, GLenum stage, const std::string& text) {
    const GLuint shader = glCreateShader(stage);
    const char* src = text.c_str();
    glShaderSource(shader, 1, &src, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zero byte is kept, so the text is a valid empty string when the driver
        // reports no log.
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        std::string message(log.data());
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
        // Line breaks inside the message become spaces, which keeps the error on one log line.
        for (char& c : message)
            if (c == '\n') c = ' ';
        Log::Error("Shader '", name, "' (", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   ") failed to compile: ", message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// The caller owns the returned program; 0 means a stage or the link failed. A null or disabled
// cache, or an empty cache name, means compiling each time.
std::uint32_t BuildProgram(const ShaderSource& source, GlslTarget target, std::string_view defines,
                           GlProgramCache* cache, std::string_view cacheName) {
    const StartupProfile::Scope profile("programs");
    const std::string vertexText = ComposeShader(target, false, defines, source.vertex);
    const std::string fragmentText = ComposeShader(target, true, defines, source.fragment);
    const bool isCached = cache != nullptr && cache->IsEnabled() && !cacheName.empty();
    // The vertex text's hash feeds into the fragment's, so the key depends on both stages,
    // including the version header and defines.
    const std::uint64_t textHash =
        isCached ? GlProgramCache::Hash(fragmentText, GlProgramCache::Hash(vertexText)) : 0;
    // A load that gives 0 is not an error: it falls through to compiling from source.
    if (isCached)
        if (const std::uint32_t loaded = cache->Load(cacheName, textHash)) return loaded;
    const std::uint32_t vs = CompileStage(source.name, GL_VERTEX_SHADER, vertexText);
    // The fragment stage is skipped once the vertex stage has failed, so a fault in shared defines
    // is reported once.
    const std::uint32_t fs = vs == 0 ? 0 : CompileStage(source.name, GL_FRAGMENT_SHADER, fragmentText);
    if (vs == 0 || fs == 0) {
        if (vs != 0) glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // The hint takes effect at link time, so it has to be set before glLinkProgram for the binary
    // to be retrievable afterwards.
    if (isCached) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(program);
    // GL keeps attached shaders alive until the program goes, so flagging them now frees them with
    // it and leaves the failure path below nothing more to clean up.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error("Shader '", source.name, "' failed to link: ", log);
        glDeleteProgram(program);
        return 0;
    }
    // Reached after a successful link, so failed programs are not stored.
    if (isCached) cache->Store(cacheName, textHash, program);
    return program;
}

namespace shaders {

namespace {

// Vertex inputs shared by every mesh program; bone matrices take mesh space to mesh space.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
#ifdef SKINNED
layout(location = 4) in vec4 aBoneIndex;
layout(location = 5) in vec4 aBoneWeight;
uniform mat4 uBones[MAX_BONES];
#endif
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec2 uTextureScale;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadowPos;
void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec3 normal = aNormal;
#ifdef SKINNED
    mat4 skin = uBones[int(aBoneIndex.x)] * aBoneWeight.x + uBones[int(aBoneIndex.y)] * aBoneWeight.y
              + uBones[int(aBoneIndex.z)] * aBoneWeight.z + uBones[int(aBoneIndex.w)] * aBoneWeight.w;
    if (dot(aBoneWeight, vec4(1.0)) < 0.001) skin = uBones[0];
    local = skin * local;
    normal = mat3(skin) * normal;
#endif
    vec4 world = uModel * local;
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * normal;
    vUV = aUV * uTextureScale;
    vColor = aColor;
    vShadowPos = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Stylised lighting: a soft two-tone ramp, cool shade colour, hemispherical ambient, rim light and
// soft shadows from one directional light (four filtered comparisons, each blending 2x2 texels).
constexpr const char* kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadowPos;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec2 uShadowBias;    // depth bias, soft (1: four filtered comparisons, 0: one)
uniform vec3 uLightDir;      // towards the light
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCameraPos;
uniform vec4 uRamp;          // width, Lambert blend, shadow strength, receives shadows
uniform vec3 uShadeColor;
uniform vec4 uRim;           // colour × strength, power
uniform vec3 uEmission;
uniform vec3 uFog;           // start, end, enabled
uniform vec3 uFogColor;
out vec4 fragColor;

float ShadowAt(vec3 n, vec3 l) {
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    float bias = uShadowBias.x * (1.0 + 3.0 * (1.0 - clamp(dot(n, l), 0.0, 1.0)));
    float z = p.z - bias;
    if (uShadowBias.y < 0.5) return texture(uShadowMap, vec3(p.xy, z));
    vec2 d = uShadowTexel * 0.75;
    float sum = texture(uShadowMap, vec3(p.xy + vec2(-d.x, -d.y), z)) + texture(uShadowMap, vec3(p.xy + vec2(d.x, -d.y), z))
              + texture(uShadowMap, vec3(p.xy + vec2(-d.x, d.y), z)) + texture(uShadowMap, vec3(p.xy + d, z));
    return sum * 0.25;
}

void main() {
    vec4 albedo = uColor * vColor * texture(uTexture, vUV);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = dot(n, uLightDir);
    float band = smoothstep(-uRamp.x, uRamp.x, ndl);
    float diffuse = mix(band, clamp(ndl, 0.0, 1.0), uRamp.y);
    float shadow = uRamp.w > 0.5 ? ShadowAt(n, uLightDir) : 1.0;
    float lit = diffuse * mix(1.0, shadow, uRamp.z);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 shade = mix(uShadeColor, vec3(1.0), lit);
    vec3 color = albedo.rgb * (ambient * shade + uLightColor * lit);
    vec3 v = normalize(uCameraPos - vWorldPos);
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), uRim.w);
    color += uRim.rgb * rim * (0.35 + 0.65 * lit);
    color += uEmission;
    if (uFog.z > 0.5) {
        float f = clamp((length(uCameraPos - vWorldPos) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(color, albedo.a);
}
)";

constexpr const char* kUnlitFragment = R"(
in vec3 vWorldPos;
in vec2 vUV;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uCameraPos;
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 c = uColor * vColor * texture(uTexture, vUV);
    if (uFog.z > 0.5) {
        float f = clamp((length(uCameraPos - vWorldPos) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
        c.rgb = mix(c.rgb, uFogColor, f);
    }
    fragColor = c;
}
)";

// The skinning must match kMeshVertex, or shadows would part from the meshes that cast them.
// Weights adding up to almost nothing fall back to bone 0, since a zero matrix would lose the
// vertex's position.
constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
#ifdef SKINNED
layout(location = 4) in vec4 aBoneIndex;
layout(location = 5) in vec4 aBoneWeight;
uniform mat4 uBones[MAX_BONES];
#endif
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() {
    vec4 local = vec4(aPosition, 1.0);
#ifdef SKINNED
    mat4 skin = uBones[int(aBoneIndex.x)] * aBoneWeight.x + uBones[int(aBoneIndex.y)] * aBoneWeight.y
              + uBones[int(aBoneIndex.z)] * aBoneWeight.z + uBones[int(aBoneIndex.w)] * aBoneWeight.w;
    if (dot(aBoneWeight, vec4(1.0)) < 0.001) skin = uBones[0];
    local = skin * local;
#endif
    gl_Position = uLightViewProj * (uModel * local);
}
)";

// The colour goes nowhere in the shadow framebuffer, whose draw buffer is off; the depth written
// by rasterisation is the result.
constexpr const char* kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Locations 0, 2 and 3 are those mesh vertices use for position, UV and colour; 1, the normal, is
// left out. Positions are 2D canvas units placed at z = 0.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uCanvasToClip;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uCanvasToClip * vec4(aPosition, 0.0, 1.0);
}
)";

// One-channel textures read as white with their coverage as alpha, so text takes the vertex
// colour: red at coverage 0.5 gives (1, 0, 0, 0.5).
constexpr const char* kUiFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUV); }
)";

// Uses no varying or uniform, so it depends on nothing the failed shader needed beyond the mesh
// vertex stage.
constexpr const char* kFallbackFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

}  // namespace

// Built on the first call and shared afterwards. The name appears in error messages and, through
// MakeProgram, in the cache entry's name, so two sources should not share one.
const ShaderSource& Lit() {
    static const ShaderSource s{"Lit", kMeshVertex, kLitFragment};
    return s;
}
const ShaderSource& Unlit() {
    static const ShaderSource s{"Unlit", kMeshVertex, kUnlitFragment};
    return s;
}
const ShaderSource& ShadowDepth() {
    static const ShaderSource s{"ShadowDepth", kShadowVertex, kShadowFragment};
    return s;
}
const ShaderSource& Ui() {
    static const ShaderSource s{"UI", kUiVertex, kUiFragment};
    return s;
}
// Uses the mesh vertex stage, so a magenta mesh still appears in its proper place and, in the
// skinned variant, its proper pose.
const ShaderSource& Fallback() {
    static const ShaderSource s{"Fallback", kMeshVertex, kFallbackFragment};
    return s;
}

}  // namespace shaders
}  // namespace engine
