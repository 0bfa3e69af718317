#pragma once
// The OpenGL 3.3 core / OpenGL ES 3.0 renderer: a shadow pass for the directional light, then each
// camera in depth order (opaque front to back by material, blended back to front, world canvases),
// then the screen canvases. Meshes, textures and render targets upload when first drawn or changed.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/gl/GlProgramCache.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/GlWindow.h"

namespace engine {

class GlRenderer final : public Renderer {
public:
    /// Needs the window's context current. Programs are built when first drawn with (a failed one
    /// draws magenta).
    explicit GlRenderer(GlWindow& window);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    [[nodiscard]] bool IsHeadless() const override { return false; }
    [[nodiscard]] glm::ivec2 ScreenSize() const override { return window.DrawableSize(); }
    void Render(const DrawList& frame) override;
    void Present() override { window.Swap(); }
    /// Reads the back buffer: call after Render and before Present.
    bool ReadPixels(Bitmap& out) override;
    [[nodiscard]] const RenderStats& stats() const override { return frameStats; }
    [[nodiscard]] GlslTarget target() const { return glsl; }
    /// Largest side of the square shadow map (texels; the light asks for its own size below it);
    /// takes effect on the next frame.
    void SetShadowMapSize(int texels);
    /// Keeps linked programs in that folder between runs (empty: none); call before the first frame.
    void SetProgramCacheFolder(std::string folder);
    [[nodiscard]] const GlProgramCache* programCache() const { return cache.get(); }
    /// Builds every built-in program now instead of at first use.
    void PrepareAllPrograms();

    enum Uniform : int {
        uModel,
        uNormalMatrix,
        uViewProj,
        uLightViewProj,
        uBones,
        uTextureScale,
        uColor,
        uTexture,
        uShadowMap,
        uShadowTexel,
        uShadowBias,
        uLightDir,
        uLightColor,
        uSky,
        uGround,
        uCameraPos,
        uRamp,
        uShadeColor,
        uRim,
        uEmission,
        uFog,
        uFogColor,
        uCanvasToClip,
        kUniformCount
    };

private:
    struct Program {
        std::uint32_t id = 0;
        std::array<int, kUniformCount> at{};
        std::uint64_t cameraStamp = 0;  // camera whose uniforms this program holds
    };
    enum class Kind : std::uint8_t { Lit, Unlit, Shadow, Ui, Fallback };

    Program& ProgramFor(Kind kind, bool isSkinned);
    Program* ProgramForMaterial(const Material& m, bool isSkinned);
    Program MakeProgram(const ShaderSource& source, bool isSkinned);
    void UseProgram(const Program& p);

    void UploadMesh(const Mesh& mesh);
    std::uint32_t TextureId(const Texture* texture);
    void PrepareTarget(const RenderTexture& target);
    void PrepareShadowMap();
    void ReleaseGarbage();

    /// Fits the light's region and lists the casters inside it; false when there are none.
    bool CollectShadowCasters(const DrawList& frame, std::uint32_t mask);
    void ShadowPass(const DrawList& frame);
    void DrawCamera(const DrawList& frame, const CameraDesc& cam);
    void DrawMesh(const DrawList& frame, const DrawItem& item, Program& p);
    void SetCameraUniforms(Program& p);
    void DrawCanvas(const CanvasDraw& canvas, const glm::mat4& canvasToClip, bool usesScissor,
                    glm::ivec4 viewport);
    void SetBlend(BlendMode mode);
    void SetCull(CullMode mode);
    void SetDepth(bool test, bool write);

    GlWindow& window;
    GlslTarget glsl = GlslTarget::Desktop330;
    std::unique_ptr<GlProgramCache> cache;
    RenderStats frameStats;
    std::map<std::uint32_t, Program> programs;  // built-in, by kind × skinned
    struct CustomProgram {
        std::shared_ptr<const ShaderSource> source;  // held so its address is never reused while cached
        std::array<Program, 2> variants;
    };
    std::map<const ShaderSource*, CustomProgram> customPrograms;
    std::shared_ptr<Texture> white;

    std::uint32_t shadowTexture = 0, shadowFramebuffer = 0;
    int shadowSize = 4096, shadowBuiltSize = 0;
    int frameShadowSize = 2048;  // this frame's: the light's size within shadowSize
    std::uint32_t uiVao = 0, uiVbo = 0, uiIbo = 0;

    // Per-frame state (kept between frames so nothing is allocated in the steady state).
    std::vector<GpuRelease> released;
    std::vector<std::uint32_t> opaque, blended, shadowCasters;
    std::vector<Program*> programOf;  // by item index: the program an opaque item draws with
    std::vector<float> distances;
    std::vector<std::size_t> cameraOrder;
    std::array<std::vector<std::uint8_t>, 2> mipScratch;
    glm::mat4 lightViewProj{1.f}, viewProj{1.f};
    Vec3 cameraPosition{0};
    const RenderEnvironment* env = nullptr;
    bool hasShadows = false;
    std::uint64_t cameraStamp = 0;
    std::uint32_t boundProgram = 0;
    BlendMode blendState = BlendMode::Opaque;
    CullMode cullState = CullMode::Back;
    bool depthTest = true, depthWrite = true;
};

}  // namespace engine
