// GlRenderer's resources: programs (built-in and custom, with the magenta fallback), lazy uploads of
// meshes, textures and render targets, the shadow map, and freeing what destroyed resources left.
#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StartupProfile.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlRenderer.h"

namespace engine {

using namespace gl;

namespace {
// Entries must keep the order of GlRenderer::Uniform, because MakeProgram stores the location of
// kUniformNames[u] at index u. A new enumerator needs its name at the same position; a name left
// off the end would hand glGetUniformLocation a null pointer.
constexpr const char* kUniformNames[GlRenderer::kUniformCount] = {
    "uModel",      "uNormalMatrix", "uViewProj",  "uLightViewProj", "uBones",       "uTextureScale",
    "uColor",      "uTexture",      "uShadowMap", "uShadowTexel",   "uShadowBias",  "uLightDir",
    "uLightColor", "uSky",          "uGround",    "uCameraPos",     "uRamp",        "uShadeColor",
    "uRim",        "uEmission",     "uFog",       "uFogColor",      "uCanvasToClip"};

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }
}  // namespace

// Builds one variant, looks up its uniform locations and leaves it as the program in use. After a
// failed build the result has id 0 and the program in use is unchanged; the caller decides whether
// to substitute the fallback.
GlRenderer::Program GlRenderer::MakeProgram(const ShaderSource& source, bool isSkinned) {
    Program p;
    const std::string defines =
        isSkinned ? "#define SKINNED 1\n#define MAX_BONES " + std::to_string(kMaxBones) + "\n" : "";
    // Both variants share source.name, so the suffix keeps their cache entries apart, as in "Lit"
    // and "Lit-skinned".
    p.id = BuildProgram(source, glsl, defines, cache.get(), source.name + (isSkinned ? "-skinned" : ""));
    // GL reports -1 for a uniform the program lacks, while 0 is a valid location, so a failed
    // program must not keep the zeros it was initialised with.
    p.at.fill(-1);
    if (p.id == 0) return p;
    for (int u = 0; u < kUniformCount; ++u)
        p.at[static_cast<std::size_t>(u)] = glGetUniformLocation(p.id, kUniformNames[u]);
    // glUniform1i writes to the program in use, so the switch has to come first. The sampler units
    // are fixed here once: uTexture reads unit 0 and uShadowMap unit 1, and drawing code must bind
    // its textures to match.
    glUseProgram(p.id);
    if (p.at[uTexture] >= 0) glUniform1i(p.at[uTexture], 0);
    if (p.at[uShadowMap] >= 0) glUniform1i(p.at[uShadowMap], 1);
    // The switch above bypassed UseProgram, so the remembered id is updated by hand; a stale one
    // could make UseProgram skip a switch that is needed.
    boundProgram = p.id;
    return p;
}

// The returned reference stays valid while more programs are added, since std::map does not move
// its nodes. Failed results are stored too, so a broken shader is compiled and logged once rather
// than at every draw.
GlRenderer::Program& GlRenderer::ProgramFor(Kind kind, bool isSkinned) {
    // Each kind owns two keys, the odd one skinned: Lit gives 0 and 1, Unlit 2 and 3, Fallback 8
    // and 9.
    const std::uint32_t key = static_cast<std::uint32_t>(kind) * 2u + (isSkinned ? 1u : 0u);
    auto it = programs.find(key);
    if (it != programs.end()) return it->second;
    const ShaderSource* source = &shaders::Fallback();
    switch (kind) {
        case Kind::Lit:
            source = &shaders::Lit();
            break;
        case Kind::Unlit:
            source = &shaders::Unlit();
            break;
        case Kind::Shadow:
            source = &shaders::ShadowDepth();
            break;
        case Kind::Ui:
            source = &shaders::Ui();
            break;
        case Kind::Fallback:
            break;
    }
    Program p = MakeProgram(*source, isSkinned);
    // Shadow and Ui keep id 0 on failure: the fallback's vertex stage positions with uViewProj,
    // which fits neither the light's view nor a canvas. Excluding Fallback itself ends the
    // recursion when even that does not build.
    if (p.id == 0 && kind != Kind::Fallback && kind != Kind::Shadow && kind != Kind::Ui) {
        Log::Error("Drawing with the magenta fallback instead of shader '", source->name, "'");
        p = ProgramFor(Kind::Fallback, isSkinned);
    }
    return programs.emplace(key, p).first->second;
}

// Returns null when neither the material's shader nor the fallback could be built, so the caller
// must test the pointer before drawing.
GlRenderer::Program* GlRenderer::ProgramForMaterial(const Material& m, bool isSkinned) {
    Program* p = nullptr;
    if (m.customShader) {
        auto it = customPrograms.find(m.customShader.get());
        if (it == customPrograms.end()) {
            it = customPrograms.emplace(m.customShader.get(), CustomProgram{m.customShader, {}}).first;
            // An id of 0 already means a failed build, so all ones marks a variant not tried yet.
            // Each variant is then built when a material first needs it.
            it->second.variants[0].id = it->second.variants[1].id = ~0u;  // not built yet
        }
        Program& slot = it->second.variants[isSkinned ? 1 : 0];
        if (slot.id == ~0u) {
            slot = MakeProgram(*m.customShader, isSkinned);
            if (slot.id == 0) {
                Log::Error("Material '", m.name, "' draws with the magenta fallback");
                // A copy of the fallback fills the slot, so later draws with this shader neither
                // compile nor log again.
                slot = ProgramFor(Kind::Fallback, isSkinned);
            }
        }
        p = &slot;
    } else {
        p = &ProgramFor(m.shading == Shading::Lit ? Kind::Lit : Kind::Unlit, isSkinned);
    }
    return p->id != 0 ? p : nullptr;
}

// Skips the GL call when the program is already in use. This holds as long as any direct
// glUseProgram call also updates boundProgram, as MakeProgram does.
void GlRenderer::UseProgram(const Program& p) {
    if (boundProgram != p.id) {
        glUseProgram(p.id);
        boundProgram = p.id;
    }
}

// Does nothing when the uploaded version is current. The handle's slots are 0 for the vertex
// array, 1 for vertices, 2 for indices and 3 for bone weights; ReleaseGarbage relies on the same
// layout.
void GlRenderer::UploadMesh(const Mesh& mesh) {
    GpuHandle& g = mesh.gpu;
    if (g.uploadedVersion == mesh.version() && g.objects[0] != 0) return;
    const StartupProfile::Scope profile("uploads");
    ++frameStats.uploads;
    if (g.objects[0] == 0) {
        glGenVertexArrays(1, &g.objects[0]);
        glGenBuffers(2, &g.objects[1]);
    }
    // The vertex array records the attribute pointers and the index buffer binding made below, so
    // it has to be bound before them.
    glBindVertexArray(g.objects[0]);
    glBindBuffer(GL_ARRAY_BUFFER, g.objects[1]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(Vertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.objects[2]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    if (mesh.IsSkinned()) {
        // Made on demand: a mesh that has had no skin keeps 0 in this slot.
        if (g.objects[3] == 0) glGenBuffers(1, &g.objects[3]);
        glBindBuffer(GL_ARRAY_BUFFER, g.objects[3]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.skin.size() * sizeof(BoneWeights)),
                     mesh.skin.data(), GL_STATIC_DRAW);
        const auto skinStride = static_cast<GLsizei>(sizeof(BoneWeights));
        glEnableVertexAttribArray(4);
        // Not normalised, unlike the colour: bone 7 arrives as 7.0 and the shader turns it back
        // into an index with int(). The pointer refers to the skin buffer because that is the one
        // bound to GL_ARRAY_BUFFER now.
        glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_FALSE, skinStride,
                              Offset(offsetof(BoneWeights, indices)));
        glEnableVertexAttribArray(5);
        glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, skinStride, Offset(offsetof(BoneWeights, weights)));
    }
    // Without this, a later index buffer binding would be recorded in this mesh's vertex array.
    glBindVertexArray(0);
    g.uploadedVersion = mesh.version();
}

// An upload leaves the texture bound to the active unit, while the early returns bind nothing, so
// the caller has to bind the returned name itself.
std::uint32_t GlRenderer::TextureId(const Texture* texture) {
    if (texture == nullptr) texture = white.get();
    GpuHandle& g = texture->gpu;
    if (texture->IsRenderTarget()) return g.objects[0];  // made by PrepareTarget; 0 until drawn into
    if (g.uploadedVersion == texture->version() && g.objects[0] != 0) return g.objects[0];
    const StartupProfile::Scope profile("uploads");
    ++frameStats.uploads;
    if (g.objects[0] == 0) glGenTextures(1, &g.objects[0]);
    glBindTexture(GL_TEXTURE_2D, g.objects[0]);
    // GL assumes rows padded to 4 bytes by default; a one-channel row 5 texels wide would then be
    // read as 8 bytes and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool isAlpha = texture->channels() == 1;
    const GLint internal = isAlpha ? GL_R8 : GL_RGBA8;
    const GLenum format = isAlpha ? GL_RED : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, internal, texture->width(), texture->height(), 0, format, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    if (isAlpha) {
        // Coverage reads as white with that alpha, so text and images share one shader.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    const bool isNearest = texture->filter == TextureFilter::Nearest;
    const bool hasMips = texture->hasMipmaps && (texture->width() > 1 || texture->height() > 1);
    if (hasMips) {
        // Levels made here rather than by glGenerateMipmap: a software driver compiles and runs a
        // blit program per level and format for it, a cost paid on the first frame.
        int w = texture->width(), h = texture->height();
        const std::uint8_t* level = texture->pixels().data();
        for (GLint i = 1; w > 1 || h > 1; ++i) {
            // The two scratch buffers alternate so that a level is not written over the one it is
            // read from. An 8x2 texture yields 4x1, 2x1 and 1x1, held in buffers 1, 0 and 1.
            HalveLevel(level, w, h, texture->channels(), mipScratch[i % 2]);
            level = mipScratch[i % 2].data();
            w = std::max(w / 2, 1);
            h = std::max(h / 2, 1);
            glTexImage2D(GL_TEXTURE_2D, i, internal, w, h, 0, format, GL_UNSIGNED_BYTE, level);
        }
    }
    // GL's default minifying filter expects mip levels, so a texture without them would be
    // incomplete if this were not set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    isNearest ? GL_NEAREST : (hasMips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, isNearest ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.uploadedVersion = texture->version();
    return g.objects[0];
}

// Sizes the colour texture and depth buffer together, as attachments of one framebuffer. A rebuild
// leaves that framebuffer bound but the early return does not touch the binding, so the caller
// must bind what it draws into.
void GlRenderer::PrepareTarget(const RenderTexture& target) {
    const Texture& colour = *target.texture();
    GpuHandle& t = colour.gpu;
    GpuHandle& f = target.gpu;
    if (t.uploadedVersion == colour.version() && f.objects[0] != 0 && t.objects[0] != 0) return;
    if (t.objects[0] == 0) glGenTextures(1, &t.objects[0]);
    if (f.objects[0] == 0) {
        glGenFramebuffers(1, &f.objects[0]);
        glGenRenderbuffers(1, &f.objects[1]);
    }
    glBindTexture(GL_TEXTURE_2D, t.objects[0]);
    // Null data reserves storage with undefined contents, to be cleared or drawn over before being
    // sampled.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, colour.width(), colour.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, f.objects[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, colour.width(), colour.height());
    glBindFramebuffer(GL_FRAMEBUFFER, f.objects[0]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.objects[0], 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, f.objects[1]);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Render texture '", colour.name, "' is not usable by this driver");
    // Recorded even when the framebuffer is incomplete, so the error is not logged again until the
    // version changes.
    t.uploadedVersion = colour.version();
    ++frameStats.uploads;
}

// Reallocates when this frame's size differs from the built one, say 2048 after 1024, keeping the
// same texture and framebuffer names.
void GlRenderer::PrepareShadowMap() {
    if (shadowBuiltSize == frameShadowSize && shadowTexture != 0) return;
    if (shadowTexture == 0) {
        glGenTextures(1, &shadowTexture);
        glGenFramebuffers(1, &shadowFramebuffer);
    }
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    // 16 bits of depth over the light's region (tens of metres) are a millimetre: plenty against the
    // bias, at half the memory and fill of 24.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, frameShadowSize, frameShadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now returns the result of a comparison: 1 where the reference depth is at most the
    // stored one, meaning lit. With GL_LINEAR the outcomes of neighbouring texels are blended.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so drawing to and reading from colour are switched off;
    // desktop GL 3.3 could otherwise call the framebuffer incomplete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Shadow map not supported; drawing without shadows");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowBuiltSize = frameShadowSize;
}

// Deletes GL names, so the context must be current. The list is a member that is cleared rather
// than recreated, which keeps its capacity between calls.
void GlRenderer::ReleaseGarbage() {
    released.clear();
    GpuGarbage::Drain(released);
    for (GpuRelease& r : released) {
        GpuHandle& h = r.handle;
        switch (r.kind) {
            case GpuKind::Mesh:
                if (h.objects[0] != 0) glDeleteVertexArrays(1, &h.objects[0]);
                // Covers slots 1 to 3: vertices, indices and bone weights. GL ignores a 0 name, so
                // a mesh without skin needs no test.
                glDeleteBuffers(3, &h.objects[1]);
                break;
            case GpuKind::Texture:
                glDeleteTextures(1, &h.objects[0]);
                break;
            case GpuKind::RenderTarget:
                // The colour texture is not freed here: its name sits in the texture's own handle,
                // not the target's.
                glDeleteFramebuffers(1, &h.objects[0]);
                glDeleteRenderbuffers(1, &h.objects[1]);
                break;
        }
    }
}

}  // namespace engine
