/*
 * Draws meshes into a small icon bitmap on the CPU. A first pass over the vertices finds their
 * bounds in view space and fits them to the image; a second rasterises each triangle into depth
 * and colour buffers at twice the icon's resolution. The filled samples are then surrounded by an
 * outline, and blocks of samples are averaged into the final pixels. Both vertex passes must use
 * the same view matrix, or the fit no longer matches what is drawn.
 */
#include "game/content/IconRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace game {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// Nearest-texel lookup. A missing or empty texture gives white, so tint and vertex colour show
// unchanged. Coordinates are clamped, not repeated: u = 1 reads the last column. One channel is
// taken as opacity on white; any other format is read as four channels.
Vec4 Sample(const engine::Texture* t, Vec2 uv) {
    if (t == nullptr || t->width() <= 0 || t->pixels().empty()) return Vec4(1);
    const int x = std::clamp(int(uv.x * float(t->width())), 0, t->width() - 1);
    const int y = std::clamp(int(uv.y * float(t->height())), 0, t->height() - 1);
    const std::size_t i =
        (std::size_t(y) * std::size_t(t->width()) + std::size_t(x)) * std::size_t(t->channels());
    const auto& p = t->pixels();
    if (t->channels() == 1) return {1, 1, 1, float(p[i]) / 255.f};
    return {float(p[i]) / 255.f, float(p[i + 1]) / 255.f, float(p[i + 2]) / 255.f, float(p[i + 3]) / 255.f};
}

}  // namespace

engine::Bitmap RenderIcon(std::span<const IconPart> parts, int size, const IconView& view) {
    const int ss = 2, n = size * ss;
    // The camera faces the items' front (their +z), from a little to their right and above.
    const glm::mat4 turn = glm::mat4_cast(engine::math::Euler(view.pitch, 180.f + view.yaw, 0.f));
    const glm::mat4 toView = glm::inverse(turn);
    // Fit: bounds of every vertex seen from the view.
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const IconPart& p : parts) {
        if (!p.mesh) continue;
        const glm::mat4 m = toView * p.transform;
        for (const auto& v : p.mesh->vertices) {
            const Vec3 q = Vec3(m * glm::vec4(v.position, 1.f));
            lo = glm::min(lo, q);
            hi = glm::max(hi, q);
        }
    }
    engine::Bitmap out;
    out.Resize(size, size, {0, 0, 0, 0});
    // The bounds start inverted, so this holds when no part contributed a vertex, and the icon
    // stays fully transparent.
    if (lo.x > hi.x) return out;
    // The larger side sets the scale for both axes, which preserves proportions. The margin counts
    // on each side: 0.05 widens the extent by 1.1 and leaves about 4 of 96 pixels free, of which
    // the outline takes 2.
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y) * (1.f + 2.f * view.margin);
    const Vec2 centre((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);
    const float scale = float(n) / std::max(extent, 1e-5f);
    std::vector<float> depth(std::size_t(n) * std::size_t(n), std::numeric_limits<float>::max());
    std::vector<Vec4> colour(std::size_t(n) * std::size_t(n), Vec4(0));
    const Vec3 light = glm::normalize(Vec3(-0.5f, 0.8f, -0.6f));  // towards the light, in view space

    struct P {
        Vec2 s;
        float z;
        Vec3 nrm;
        Vec2 uv;
        Vec4 col;
    };
    for (const IconPart& part : parts) {
        if (!part.mesh) continue;
        const glm::mat4 m = toView * part.transform;
        // The inverse transpose keeps normals perpendicular to the surface when a part is scaled
        // unevenly.
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
        const auto& vs = part.mesh->vertices;
        const auto& is = part.mesh->indices;
        for (std::size_t t = 0; t + 2 < is.size(); t += 3) {
            P p[3];
            for (int k = 0; k < 3; ++k) {
                const auto& v = vs[is[t + std::size_t(k)]];
                const Vec3 q = Vec3(m * glm::vec4(v.position, 1.f));
                p[k].s = Vec2((q.x - centre.x) * scale + float(n) * 0.5f,
                              float(n) * 0.5f - (q.y - centre.y) * scale);
                p[k].z = q.z;
                p[k].nrm = glm::normalize(nm * v.normal);
                p[k].uv = v.uv;
                p[k].col = Vec4(v.color) / 255.f;
            }
            // Twice the signed area. Dividing the edge values by it cancels the sign, so triangles
            // of either winding are drawn; near-zero ones are skipped to avoid dividing by zero.
            const float area =
                (p[1].s.x - p[0].s.x) * (p[2].s.y - p[0].s.y) - (p[2].s.x - p[0].s.x) * (p[1].s.y - p[0].s.y);
            if (std::abs(area) < 1e-8f) continue;
            const int x0 = std::max(0, int(std::floor(std::min({p[0].s.x, p[1].s.x, p[2].s.x}))));
            const int x1 = std::min(n - 1, int(std::ceil(std::max({p[0].s.x, p[1].s.x, p[2].s.x}))));
            const int y0 = std::max(0, int(std::floor(std::min({p[0].s.y, p[1].s.y, p[2].s.y}))));
            const int y1 = std::min(n - 1, int(std::ceil(std::max({p[0].s.y, p[1].s.y, p[2].s.y}))));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const Vec2 c(float(x) + 0.5f, float(y) + 0.5f);
                    auto edge = [&](const Vec2& a, const Vec2& b) {
                        return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
                    };
                    float w0 = edge(p[1].s, p[2].s) / area, w1 = edge(p[2].s, p[0].s) / area,
                          w2 = edge(p[0].s, p[1].s) / area;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    // Plain linear weights are exact here because the projection has no
                    // perspective.
                    const float z = w0 * p[0].z + w1 * p[1].z + w2 * p[2].z;
                    const std::size_t i = std::size_t(y) * std::size_t(n) + std::size_t(x);
                    // Smaller z is nearer. On equal depth the earlier surface stays, so the order
                    // of parts decides between coplanar faces.
                    if (z >= depth[i]) continue;
                    Vec3 nrm = glm::normalize(w0 * p[0].nrm + w1 * p[1].nrm + w2 * p[2].nrm);
                    if (nrm.z > 0.f) nrm = -nrm;  // a back face seen through an opening
                    const Vec2 uv = w0 * p[0].uv + w1 * p[1].uv + w2 * p[2].uv;
                    Vec4 albedo = (w0 * p[0].col + w1 * p[1].col + w2 * p[2].col) * part.tint *
                                  Sample(part.texture, uv);
                    // Cut out before depth is written, so a see-through texel doesn't hide what
                    // lies behind it. Whatever passes is stored as opaque.
                    if (albedo.a < 0.3f) continue;
                    // Toon: two tones with a soft edge, plus a rim towards the outline.
                    const float ndl = glm::dot(nrm, light);
                    // Shadow up to ndl = -0.1, full light from 0.15, an even mix at 0.025.
                    const float lit = std::clamp((ndl + 0.1f) / 0.25f, 0.f, 1.f);
                    const float rim = std::pow(1.f - std::abs(nrm.z), 3.f) * 0.25f;
                    const Vec3 shade = glm::mix(Vec3(0.68f, 0.7f, 0.9f), Vec3(1.08f), lit);
                    const Vec3 rgb = glm::clamp(Vec3(albedo) * shade + Vec3(rim), Vec3(0), Vec3(1));
                    depth[i] = z;
                    colour[i] = Vec4(rgb, 1.f);
                }
        }
    }
    // Outline: the silhouette grown by a couple of pixels (a separable square dilation), under the colour.
    const int r = ss * 2;
    std::vector<std::uint8_t> filled(colour.size()), grownX(colour.size()), grown(colour.size());
    for (std::size_t i = 0; i < colour.size(); ++i) filled[i] = colour[i].a > 0.f ? 1 : 0;
    for (int y = 0; y < n; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(n);
        // The far-off start value keeps the distance above r until a filled sample is met. The
        // pass from the right then covers samples whose filled neighbour lies on that side.
        int last = -1000000;  // nearest filled pixel to the left
        for (int x = 0; x < n; ++x) {
            if (filled[row + std::size_t(x)]) last = x;
            grownX[row + std::size_t(x)] = x - last <= r ? 1 : 0;
        }
        last = 1000000;
        for (int x = n - 1; x >= 0; --x) {
            if (filled[row + std::size_t(x)]) last = x;
            if (last - x <= r) grownX[row + std::size_t(x)] = 1;
        }
    }
    // Runs over the row result, not the original silhouette; that is what makes the grown shape a
    // full square.
    for (int x = 0; x < n; ++x) {
        int last = -1000000;
        for (int y = 0; y < n; ++y) {
            const std::size_t i = std::size_t(y) * std::size_t(n) + std::size_t(x);
            if (grownX[i]) last = y;
            grown[i] = y - last <= r ? 1 : 0;
        }
        last = 1000000;
        for (int y = n - 1; y >= 0; --y) {
            const std::size_t i = std::size_t(y) * std::size_t(n) + std::size_t(x);
            if (grownX[i]) last = y;
            if (last - y <= r) grown[i] = 1;
        }
    }
    std::vector<Vec4>& outlined = colour;
    for (std::size_t i = 0; i < colour.size(); ++i)
        if (!filled[i] && grown[i]) outlined[i] = view.outline;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Vec4 sum(0);
            for (int dy = 0; dy < ss; ++dy)
                for (int dx = 0; dx < ss; ++dx) {
                    const Vec4 c =
                        outlined[std::size_t(y * ss + dy) * std::size_t(n) + std::size_t(x * ss + dx)];
                    // Colours are weighted by alpha and divided by it afterwards. Two red and two
                    // empty samples give pure red at alpha 0.5, where a plain average would darken
                    // the edge.
                    sum += Vec4(Vec3(c) * c.a, c.a);
                }
            sum /= float(ss * ss);
            const Vec3 rgb = sum.a > 0.f ? Vec3(sum) / sum.a : Vec3(0);
            out.Set(x, y, engine::ToColor32(Vec4(rgb, sum.a)));
        }
    return out;
}

}  // namespace game
