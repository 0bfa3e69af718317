#pragma once
// Materials: a "_Color" colour, an optional texture, lit (stylised: toon ramp, hemispherical ambient,
// rim light, shadows) or unlit, opaque or blended. Shared materials live in a MaterialLibrary that
// outlives scene loads, so a colour set in one scene shows in the next; Clone() makes a private copy.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ShaderSource.h"
#include "engine/render/Texture.h"

namespace engine {

enum class Shading : std::uint8_t { Lit, Unlit };
enum class BlendMode : std::uint8_t { Opaque, AlphaBlend, Additive };
enum class CullMode : std::uint8_t { Back, None };

class Material {
public:
    Material() = default;
    explicit Material(std::string materialName, Shading s = Shading::Lit)
        : name(std::move(materialName)), shading(s) {}

    std::string name;
    Shading shading = Shading::Lit;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    std::shared_ptr<Texture> texture;                  // null: plain colour
    std::shared_ptr<const ShaderSource> customShader;  // null: the built-in lit or unlit program
    Vec2 textureScale{1, 1};
    bool castsShadows = true;
    bool receivesShadows = true;
    bool writesDepth = true;  // blended materials usually turn this off
    bool usesFog = true;
    int renderQueue = 0;  // within opaque or within blended, lower draws first

    // Stylised lighting.
    float rampWidth = 0.12f;  // width of the soft edge between lit and shaded, in n·l units
    float rampBlend = 0.3f;   // 0: pure two-tone, 1: plain Lambert
    Vec4 shadeColor{0.72f, 0.76f, 0.95f, 1.f};  // multiplies the albedo in the shaded band
    Vec4 rimColor{1.f, 1.f, 1.f, 1.f};
    float rimStrength = 0.25f;
    float rimPower = 3.f;
    Vec4 emission{0, 0, 0, 0};

    /// Colour properties by name; "_Color" is the main colour (white by default).
    void SetColor(std::string_view property, const Vec4& value);
    [[nodiscard]] Vec4 GetColor(std::string_view property) const;
    [[nodiscard]] bool HasColor(std::string_view property) const;
    [[nodiscard]] const Vec4& color() const { return mainColor; }
    void SetColor(const Vec4& value) { mainColor = value; }
    [[nodiscard]] bool IsBlended() const { return blend != BlendMode::Opaque; }

    /// A private copy that no longer follows the shared material.
    [[nodiscard]] std::shared_ptr<Material> Clone(std::string newName = {}) const;

private:
    Vec4 mainColor{1, 1, 1, 1};
    std::vector<std::pair<std::string, Vec4>> extraColors;
};

/// Named shared materials. Keep one for the whole process (not per scene).
class MaterialLibrary {
public:
    /// The material of that name, created (lit, white) when missing.
    std::shared_ptr<Material> GetOrCreate(const std::string& name, Shading shading = Shading::Lit);
    [[nodiscard]] std::shared_ptr<Material> Find(const std::string& name) const;
    void Add(const std::shared_ptr<Material>& material);
    /// A magenta unlit material shown where a shader or material is missing.
    [[nodiscard]] static const std::shared_ptr<Material>& Fallback();
    [[nodiscard]] std::size_t size() const { return materials.size(); }

private:
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
};

}  // namespace engine
