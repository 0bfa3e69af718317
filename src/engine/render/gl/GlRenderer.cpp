/*
 * Draws one DrawList per Render call: a depth-only pass from the light when something casts a
 * shadow, then the cameras by depth, then the screen canvases over them. Each camera culls and
 * sorts the items, draws opaque ones before blended ones and adds the world-space canvases. The
 * passes share lightViewProj, the frame's environment and stored copies of the blend, cull and
 * depth state. SetBlend, SetCull and SetDepth skip GL calls that match those copies, so changes to
 * that state must go through them. The GL context must be current, with its functions loaded,
 * before construction.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/core/StartupProfile.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

using namespace gl;

// The GL state set at the end has to agree with the starting values of blendState, cullState,
// depthTest and depthWrite, because the setters make no GL call while the requested value equals
// the stored one.
GlRenderer::GlRenderer(GlWindow& w)
    : window(w), glsl(w.IsGles() ? GlslTarget::Es300 : GlslTarget::Desktop330) {
    white = Texture::Solid("White", {255, 255, 255, 255});
    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glGenBuffers(1, &uiIbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    // The element buffer binding is stored in the bound vertex array, so this must happen while
    // uiVao is bound, and uiVao must be unbound before other code binds an index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    // Meshes without a colour stream or bones still read sane constants.
    glVertexAttrib4f(3, 1.f, 1.f, 1.f, 1.f);
    // Current attribute values belong to the context, not to a vertex array, so they serve each
    // mesh that leaves the slot's array disabled.
    glVertexAttrib4f(4, 0.f, 0.f, 0.f, 0.f);
    glVertexAttrib4f(5, 1.f, 0.f, 0.f, 0.f);
    glFrontFace(GL_CW);  // our triangles run clockwise seen from the front
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::SetProgramCacheFolder(std::string folder) {
    cache = folder.empty() ? nullptr : std::make_unique<GlProgramCache>(std::move(folder));
}

// Asks for nine programs: five kinds, plain and skinned, less the skinned UI one.
void GlRenderer::PrepareAllPrograms() {
    for (Kind k : {Kind::Lit, Kind::Unlit, Kind::Shadow, Kind::Ui, Kind::Fallback})
        for (bool isSkinned : {false, true})
            if (k != Kind::Ui || !isSkinned) (void)ProgramFor(k, isSkinned);
}

GlRenderer::~GlRenderer() {
    ReleaseGarbage();
    for (auto& [key, p] : programs)
        if (p.id != 0) glDeleteProgram(p.id);
    if (shadowTexture != 0) glDeleteTextures(1, &shadowTexture);
    if (shadowFramebuffer != 0) glDeleteFramebuffers(1, &shadowFramebuffer);
    glDeleteBuffers(1, &uiVbo);
    glDeleteBuffers(1, &uiIbo);
    glDeleteVertexArrays(1, &uiVao);
}

// An upper limit, not the size used: Render clamps the light's own request between 256 and this.
// With 2048 here, a light asking for 4096 gets 2048 and one asking for 100 gets 256. The floor of
// 256 keeps that clamp's lower bound from passing its upper one.
void GlRenderer::SetShadowMapSize(int texels) { shadowSize = std::clamp(texels, 256, 4096); }

void GlRenderer::SetBlend(BlendMode mode) {
    if (mode == blendState) return;
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
    } else {
        if (blendState == BlendMode::Opaque) glEnable(GL_BLEND);
        if (mode == BlendMode::AlphaBlend)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    }
    blendState = mode;
}

void GlRenderer::SetCull(CullMode mode) {
    if (mode == cullState) return;
    if (mode == CullMode::None)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    cullState = mode;
}

// Test and write are tracked apart. The write flag also governs glClear on the depth buffer, so
// the passes ask for (true, true) before they clear.
void GlRenderer::SetDepth(bool test, bool write) {
    if (test != depthTest) {
        if (test)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        depthTest = test;
    }
    if (write != depthWrite) {
        glDepthMask(write ? GL_TRUE : GL_FALSE);
        depthWrite = write;
    }
}

void GlRenderer::Render(const DrawList& frame) {
    frameStats = {};
    ReleaseGarbage();
    env = &frame.environment;
    // Union of the layers that some camera sees: masks 1 and 4 give 5, so an item on layer 1 casts
    // no shadow.
    std::uint32_t seen = 0;
    for (const CameraDesc& c : frame.cameras()) seen |= c.cullingMask;
    hasShadows = env->light.castsShadows && !frame.cameras().empty();
    frameShadowSize = std::clamp(env->light.shadowMapSize, 256, shadowSize);
    // No pass (nor map, nor program) until something casts a shadow inside the shadowed region.
    if (hasShadows) hasShadows = CollectShadowCasters(frame, seen);
    if (hasShadows) {
        const StartupProfile::Scope profile("shadow pass");
        ShadowPass(frame);
    }

    // Sorts indices, lower depth first, so that higher cameras paint over lower ones: depths 1, 0,
    // 1 give the order 1, 0, 2.
    cameraOrder.clear();
    for (std::size_t i = 0; i < frame.cameras().size(); ++i) cameraOrder.push_back(i);
    // Insertion sort: stable for equal depths and, unlike stable_sort, free of temporary buffers.
    for (std::size_t i = 1; i < cameraOrder.size(); ++i)
        for (std::size_t j = i;
             j > 0 && frame.cameras()[cameraOrder[j - 1]].depth > frame.cameras()[cameraOrder[j]].depth; --j)
            std::swap(cameraOrder[j - 1], cameraOrder[j]);
    {
        const StartupProfile::Scope profile("cameras");
        for (std::size_t i : cameraOrder) DrawCamera(frame, frame.cameras()[i]);
    }
    const StartupProfile::Scope profile("canvases");

    // Screen canvases cover the whole screen, over every camera.
    const glm::ivec2 screen = ScreenSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
    for (const CanvasDraw* c : frame.canvases()) {
        if (c->isWorldSpace) continue;
        const Vec2 size = c->batch.canvasSize();
        if (size.x <= 0.f || size.y <= 0.f) continue;
        // Canvas units run down from the top left, clip space up from the centre. On a 1920 by
        // 1080 canvas (0, 0) becomes (-1, 1) and (1920, 1080) becomes (1, -1).
        glm::mat4 toClip(1.f);
        toClip[0][0] = 2.f / size.x;
        toClip[1][1] = -2.f / size.y;
        toClip[3][0] = -1.f;
        toClip[3][1] = 1.f;
        DrawCanvas(*c, toClip, true, {0, 0, screen.x, screen.y});
    }
    // A clipped last command leaves the scissor on; the next frame's shadow clear would then touch
    // only that rectangle.
    glDisable(GL_SCISSOR_TEST);
}

// Builds lightViewProj and fills shadowCasters with the indices of the items to draw into the map;
// false lets Render skip the pass. ShadowPass and SetCameraUniforms send the same matrix, so the
// map is read with the transform it was drawn with.
bool GlRenderer::CollectShadowCasters(const DrawList& frame, std::uint32_t mask) {
    const DirectionalLight& light = env->light;
    const Vec3 dir =
        math::Normalized(light.direction) == Vec3(0) ? math::kDown : math::Normalized(light.direction);
    // lookAtLH needs an up vector that is not parallel to the view direction, so a nearly vertical
    // light takes forward instead.
    const Vec3 up = std::abs(dir.y) > 0.99f ? math::kForward : math::kUp;
    if (light.hasShadowBounds) {
        // The box's corners seen from the light give the tightest orthographic region around it.
        const Vec3 lo = light.shadowBoundsMin, hi = light.shadowBoundsMax, centre = (lo + hi) * 0.5f;
        // The eye stands a full diagonal back from the centre, and no corner is more than half a
        // diagonal from the centre. For a diagonal of 10 the box therefore lies at view depths
        // between 5 and 15.
        const float reach = glm::length(hi - lo);
        const glm::mat4 view = glm::lookAtLH(centre - dir * reach, centre, up);
        Vec3 min(1e30f), max(-1e30f);
        // The bits of i choose the corner: 5 (binary 101) takes hi.x, lo.y, hi.z.
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
            const Vec3 v = Vec3(view * Vec4(corner, 1.f));
            min = glm::min(min, v);
            max = glm::max(max, v);
        }
        // Casters above the box (a lofted ball) still reach the pitch: the near plane stays at the eye.
        lightViewProj = glm::orthoLH_NO(min.x, max.x, min.y, max.y, 0.01f, max.z + 1.f) * view;
    } else {
        // Without bounds the region is a square around shadowCentre. For e = 50 it is 100 units
        // wide, with the eye 100 back and the far plane at 200, which puts the centre about
        // halfway in depth. The floor of 0.1 keeps the volume from collapsing.
        const float e = std::max(light.shadowExtent, 0.1f);
        const glm::mat4 view = glm::lookAtLH(light.shadowCentre - dir * (e * 2.f), light.shadowCentre, up);
        lightViewProj = glm::orthoLH_NO(-e, e, -e, e, 0.01f, e * 4.f) * view;
    }
    shadowCasters.clear();
    const auto& items = frame.items();
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        const Material* m = item.material;
        if (m == nullptr || !m->castsShadows || m->IsBlended() || ((mask >> item.layer) & 1u) == 0) continue;
        // Skinned items skip the test, since bones can carry vertices outside the mesh's own
        // bounds. The others are tested as a sphere scaled by the longest world axis: extents of
        // length 3 with axis scales 1, 1, 2 give a radius of 6.
        if (item.boneCount == 0) {
            const Bounds& b = item.mesh->bounds();
            const Vec3 centre = Vec3(item.world * Vec4(b.Center(), 1.f));
            const float scale = std::max({glm::length(Vec3(item.world[0])), glm::length(Vec3(item.world[1])),
                                          glm::length(Vec3(item.world[2]))});
            if (!camera::SphereInFrustum(lightViewProj, centre, glm::length(b.Extents()) * scale)) continue;
        }
        shadowCasters.push_back(i);
    }
    return !shadowCasters.empty();
}

void GlRenderer::ShadowPass(const DrawList& frame) {
    PrepareShadowMap();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, frameShadowSize, frameShadowSize);
    SetDepth(true, true);
    SetBlend(BlendMode::Opaque);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pushes the stored depths away from the light, more so on steep slopes, so that lit surfaces
    // do not shadow themselves through rounding. It is switched off after the loop, or the
    // cameras' depths would shift too.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.f);
    for (std::uint32_t i : shadowCasters) {
        const engine::DrawItem& item = frame.items()[i];
        const Material* m = item.material;
        const bool isSkinned = item.boneCount > 0 && item.mesh->IsSkinned();
        Program& p = ProgramFor(Kind::Shadow, isSkinned);
        if (p.id == 0) continue;
        UploadMesh(*item.mesh);
        if (boundProgram != p.id) ++frameStats.stateChanges;
        UseProgram(p);
        SetCull(m->cull);
        glUniformMatrix4fv(p.at[uLightViewProj], 1, GL_FALSE, glm::value_ptr(lightViewProj));
        glUniformMatrix4fv(p.at[uModel], 1, GL_FALSE, glm::value_ptr(item.world));
        if (isSkinned)
            glUniformMatrix4fv(p.at[uBones], static_cast<GLsizei>(item.boneCount), GL_FALSE,
                               glm::value_ptr(frame.bones()[item.firstBone]));
        glBindVertexArray(item.mesh->gpu.objects[0]);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.mesh->indices.size()), GL_UNSIGNED_INT,
                       nullptr);
        // In frameStats these draws count as shadowCasters and not as drawCalls, while
        // FrameStats::Current() does count them as draw calls.
        ++frameStats.shadowCasters;
        frameStats.triangles += static_cast<long long>(item.mesh->indices.size() / 3);
        ++FrameStats::Current().drawCalls;
        FrameStats::Current().triangles += static_cast<long long>(item.mesh->indices.size() / 3);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

// Uniform values stay with their program, so the camera's set is sent once per program and camera.
// DrawCamera raises cameraStamp, which puts each program's own stamp out of date; 40 draws with
// two programs cost two uploads. The program must already be in use, as glUniform calls act on the
// current one.
void GlRenderer::SetCameraUniforms(Program& p) {
    if (p.cameraStamp == cameraStamp) return;
    p.cameraStamp = cameraStamp;
    const DirectionalLight& light = env->light;
    const Vec3 toLight = -math::Normalized(light.direction);
    const Vec3 lc = Vec3(light.color) * light.intensity;
    const Vec3 sky = Vec3(env->skyColor) * env->ambientIntensity;
    const Vec3 ground = Vec3(env->groundColor) * env->ambientIntensity;
    auto at = [&](Uniform u) { return p.at[static_cast<std::size_t>(u)]; };
    glUniformMatrix4fv(at(uViewProj), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(at(uLightViewProj), 1, GL_FALSE, glm::value_ptr(lightViewProj));
    glUniform3f(at(uLightDir), toLight.x, toLight.y, toLight.z);
    glUniform3f(at(uLightColor), lc.x, lc.y, lc.z);
    glUniform3f(at(uSky), sky.x, sky.y, sky.z);
    glUniform3f(at(uGround), ground.x, ground.y, ground.z);
    glUniform3f(at(uCameraPos), cameraPosition.x, cameraPosition.y, cameraPosition.z);
    glUniform3f(at(uFogColor), env->fogColor.r, env->fogColor.g, env->fogColor.b);
    glUniform2f(at(uShadowTexel), 1.f / static_cast<float>(frameShadowSize),
                1.f / static_cast<float>(frameShadowSize));
    glUniform2f(at(uShadowBias), light.shadowBias, light.hasSoftShadows ? 1.f : 0.f);
}

void GlRenderer::DrawMesh(const DrawList& frame, const engine::DrawItem& item, Program& p) {
    const Material& m = item.material != nullptr ? *item.material : *MaterialLibrary::Fallback();
    const bool isSkinned = item.boneCount > 0 && item.mesh->IsSkinned();
    UploadMesh(*item.mesh);
    UseProgram(p);
    SetCameraUniforms(p);
    auto at = [&](Uniform u) { return p.at[static_cast<std::size_t>(u)]; };
    glUniformMatrix4fv(at(uModel), 1, GL_FALSE, glm::value_ptr(item.world));
    // The inverse transpose keeps normals at right angles to the surface when the scale is uneven.
    // With a scale of (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), still perpendicular to
    // the tangent (1, -1, 0), which becomes (2, -1, 0).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.world)));
    glUniformMatrix3fv(at(uNormalMatrix), 1, GL_FALSE, glm::value_ptr(normalMatrix));
    if (isSkinned)
        glUniformMatrix4fv(at(uBones), static_cast<GLsizei>(item.boneCount), GL_FALSE,
                           glm::value_ptr(frame.bones()[item.firstBone]));
    const Vec4 c = m.color();
    glUniform4f(at(uColor), c.r, c.g, c.b, c.a);
    glUniform2f(at(uTextureScale), m.textureScale.x, m.textureScale.y);
    const bool receives = hasShadows && m.receivesShadows;
    glUniform4f(at(uRamp), std::max(m.rampWidth, 0.001f), m.rampBlend, env->light.shadowStrength,
                receives ? 1.f : 0.f);
    glUniform3f(at(uShadeColor), m.shadeColor.r, m.shadeColor.g, m.shadeColor.b);
    glUniform4f(at(uRim), m.rimColor.r * m.rimStrength, m.rimColor.g * m.rimStrength,
                m.rimColor.b * m.rimStrength, m.rimPower);
    glUniform3f(at(uEmission), m.emission.r, m.emission.g, m.emission.b);
    glUniform3f(at(uFog), env->fogStart, env->fogEnd, env->hasFog && m.usesFog ? 1.f : 0.f);
    // Unit 0 is for the material's texture; DrawCamera has put the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureId(m.texture.get()));
    SetBlend(m.blend);
    SetCull(m.cull);
    SetDepth(true, m.writesDepth);
    glBindVertexArray(item.mesh->gpu.objects[0]);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.mesh->indices.size()), GL_UNSIGNED_INT, nullptr);
    ++frameStats.drawCalls;
    frameStats.triangles += static_cast<long long>(item.mesh->indices.size() / 3);
    ++FrameStats::Current().drawCalls;
    FrameStats::Current().triangles += static_cast<long long>(item.mesh->indices.size() / 3);
}

void GlRenderer::DrawCamera(const DrawList& frame, const CameraDesc& cam) {
    ++frameStats.cameras;
    ++cameraStamp;
    glm::ivec2 targetSize = ScreenSize();
    if (cam.target != nullptr) {
        PrepareTarget(*cam.target);
        glBindFramebuffer(GL_FRAMEBUFFER, cam.target->gpu.objects[0]);
        targetSize = {cam.target->width(), cam.target->height()};
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // The camera's viewport is in fractions of the target: x 0.5 and width 0.5 on 1280 pixels give
    // 640 and 640. The minimum of 1 keeps the aspect ratio below from dividing by zero.
    const glm::ivec4 vp{
        static_cast<int>(cam.viewport.x * static_cast<float>(targetSize.x)),
        static_cast<int>(cam.viewport.y * static_cast<float>(targetSize.y)),
        std::max(1, static_cast<int>(cam.viewport.width * static_cast<float>(targetSize.x))),
        std::max(1, static_cast<int>(cam.viewport.height * static_cast<float>(targetSize.y)))};
    glViewport(vp.x, vp.y, vp.z, vp.w);
    // glClear ignores the viewport but obeys the scissor; without it a camera covering half the
    // screen would wipe the other half too.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    GLbitfield clear = 0;
    if (cam.clearsColor) {
        glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, cam.clearColor.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (cam.clearsDepth) clear |= GL_DEPTH_BUFFER_BIT;
    SetDepth(true, true);
    if (clear != 0) glClear(clear);

    cameraPosition = cam.position;
    viewProj = camera::Projection(cam.projection, static_cast<float>(vp.z) / static_cast<float>(vp.w)) *
               camera::View(cam.position, cam.rotation);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, hasShadows ? shadowTexture : 0);

    const auto& items = frame.items();
    opaque.clear();
    blended.clear();
    // Indexed by item, not by place in the lists. Entries of culled items are stale, but the sorts
    // read only those of listed items.
    distances.resize(items.size());
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const engine::DrawItem& item = items[i];
        if (((cam.cullingMask >> item.layer) & 1u) == 0) continue;
        const Bounds& b = item.mesh->bounds();
        const Vec3 centre = Vec3(item.world * Vec4(b.Center(), 1.f));
        if (item.boneCount == 0) {
            const float scale = std::max({glm::length(Vec3(item.world[0])), glm::length(Vec3(item.world[1])),
                                          glm::length(Vec3(item.world[2]))});
            if (!camera::SphereInFrustum(viewProj, centre, glm::length(b.Extents()) * scale)) {
                ++frameStats.culled;
                continue;
            }
        }
        // Depth along the view direction, not straight-line distance: looking along +z from the
        // origin, a centre at (3, 0, 4) counts as 4, not 5.
        distances[i] = glm::dot(centre - cam.position, cam.rotation * math::kForward);
        const bool isBlended = item.material != nullptr && item.material->IsBlended();
        (isBlended ? blended : opaque).push_back(i);
    }
    auto queue = [&](std::uint32_t i) {
        return items[i].material != nullptr ? items[i].material->renderQueue : 0;
    };
    auto programFor = [&](std::uint32_t i) {
        const Material& m = items[i].material != nullptr ? *items[i].material : *MaterialLibrary::Fallback();
        return ProgramForMaterial(m, items[i].boneCount > 0 && items[i].mesh->IsSkinned());
    };
    // Opaque: by queue, then program, then material (fewer switches), nearest first within each, so
    // the depth test spares the shading of what is hidden.
    programOf.resize(items.size());
    // Looked up once per item here, so the sort compares plain pointers. They are used again in
    // the draw loop, so a program must not move in memory when further ones are added.
    for (std::uint32_t i : opaque) programOf[i] = programFor(i);
    for (std::uint32_t i : blended) programOf[i] = programFor(i);
    std::sort(opaque.begin(), opaque.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (queue(a) != queue(b)) return queue(a) < queue(b);
        if (programOf[a] != programOf[b]) return std::less<>()(programOf[a], programOf[b]);
        if (items[a].material != items[b].material)
            return std::less<>()(items[a].material, items[b].material);
        return distances[a] < distances[b];
    });
    // Farthest first within a queue, as each blended surface mixes with what is already drawn
    // behind it: depths 2, 9, 5 are drawn as 9, 5, 2.
    std::sort(blended.begin(), blended.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (queue(a) != queue(b)) return queue(a) < queue(b);
        return distances[a] > distances[b];
    });
    const Material* lastMaterial = nullptr;
    const Program* lastProgram = nullptr;
    for (const auto* list : {&opaque, &blended}) {
        for (std::uint32_t i : *list) {
            const engine::DrawItem& item = items[i];
            Program* p = programOf[i];
            if (p == nullptr) continue;
            // The first draw counts as well: the program and material pairs P/A, P/A, P/B, Q/B
            // make three changes.
            if (p != lastProgram || item.material != lastMaterial) ++frameStats.stateChanges;
            lastProgram = p;
            lastMaterial = item.material;
            DrawMesh(frame, item, *p);
        }
    }
    for (const CanvasDraw* c : frame.canvases()) {
        if (c->isWorldSpace && ((cam.cullingMask >> c->layer) & 1u) != 0)
            DrawCanvas(*c, viewProj * c->world, false, vp);
    }
    SetDepth(true, true);
    SetBlend(BlendMode::Opaque);
    glDisable(GL_SCISSOR_TEST);
}

// Uploads the whole batch into the one buffer pair that all canvases share, then issues one draw
// per command, in order. With usesScissor false the camera's scissor stays in force and the
// commands' clip rectangles are not applied.
void GlRenderer::DrawCanvas(const CanvasDraw& canvas, const glm::mat4& toClip, bool usesScissor,
                            glm::ivec4 vp) {
    const UiBatch& b = canvas.batch;
    if (b.commands().empty()) return;
    Program& p = ProgramFor(Kind::Ui, false);
    if (p.id == 0) return;
    UseProgram(p);
    glUniformMatrix4fv(p.at[uCanvasToClip], 1, GL_FALSE, glm::value_ptr(toClip));
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices().size() * sizeof(UiVertex)),
                 b.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.indices().size() * sizeof(std::uint32_t)),
                 b.indices().data(), GL_STREAM_DRAW);
    SetBlend(BlendMode::AlphaBlend);
    SetCull(CullMode::None);
    // Geometry can hide a world canvas but not a screen one. Neither writes depth, so a canvas
    // does not hide what is drawn after it.
    SetDepth(canvas.isWorldSpace, false);
    glActiveTexture(GL_TEXTURE0);
    const Vec2 size = b.canvasSize();
    const float sx = static_cast<float>(vp.z) / size.x, sy = static_cast<float>(vp.w) / size.y;
    for (const UiCommand& cmd : b.commands()) {
        // Clip rectangles are in canvas units from the top, while glScissor counts pixels from the
        // bottom. With a 960 by 540 canvas on 1920 by 1080 pixels the scale is 2, so a clip at
        // (10, 20) sized 100 by 50 becomes x 20, y 1080 - 70 * 2 = 940, 200 by 100.
        if (usesScissor && cmd.isClipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(vp.x + static_cast<int>(cmd.clip.x * sx),
                      vp.y + vp.w - static_cast<int>((cmd.clip.y + cmd.clip.h) * sy),
                      static_cast<int>(cmd.clip.w * sx), static_cast<int>(cmd.clip.h * sy));
        } else if (usesScissor) {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, TextureId(cmd.texture));
        // GL expects a byte offset into the bound index buffer: firstIndex 6 becomes 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(cmd.firstIndex) * sizeof(std::uint32_t)));
        ++frameStats.drawCalls;
        ++FrameStats::Current().drawCalls;
        FrameStats::Current().triangles += cmd.indexCount / 3;
    }
    frameStats.uiQuads += static_cast<int>(b.QuadCount());
    glBindVertexArray(0);
}

// Call it before the buffers are swapped, since the back buffer's contents are undefined
// afterwards. It returns false when the screen has no area or GL holds a recorded error, which may
// stem from an earlier call.
bool GlRenderer::ReadPixels(Bitmap& out) {
    const glm::ivec2 size = ScreenSize();
    if (size.x <= 0 || size.y <= 0) return false;
    out.Resize(size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // GL's first row is the bottom one.
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t>& px = out.rgba;
    // Swaps rows from both ends inwards: with height 5, rows 0 and 4, then 1 and 3, while row 2
    // stays.
    for (int y = 0; y < size.y / 2; ++y)
        std::swap_ranges(
            px.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row),
            px.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * row),
            px.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(size.y - 1 - y) * row));
    // Drawing also changes the framebuffer's alpha, so the image is made fully opaque here.
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
