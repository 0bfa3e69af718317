#pragma once
// The process-wide store of generated looks: the shared materials (the skin materials "playerSkinMat"
// and "aiSkinMat" outlive scene loads, so a colour set in the menu shows in the match) and caches of
// meshes, textures and materials made from parameters, each generated on first use. The caches may
// be filled from a worker thread (start-up warm-up) while the main thread uses them.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace game {

namespace looknames {
inline constexpr const char* kPlayerSkin = "playerSkinMat";
inline constexpr const char* kAiSkin = "aiSkinMat";
inline constexpr const char* kKit = "Kit";  // lit, white: colours come from the vertices
inline constexpr const char* kUnlitKit = "UnlitKit";
inline constexpr const char* kGlossy = "Glossy";  // balls, helmets, crowns: stronger rim
}  // namespace looknames

class LookAssets {
public:
    [[nodiscard]] static LookAssets& Shared();

    [[nodiscard]] engine::MaterialLibrary& materials() { return library; }
    /// A library material by name (the shared ones above always exist).
    [[nodiscard]] std::shared_ptr<engine::Material> Material(const std::string& name);

    [[nodiscard]] std::shared_ptr<engine::Mesh> Mesh(
        const std::string& key, const std::function<std::shared_ptr<engine::Mesh>()>& make);
    [[nodiscard]] std::shared_ptr<engine::Texture> Texture(
        const std::string& key, const std::function<std::shared_ptr<engine::Texture>()>& make);
    /// Cached by key, kept in the library under that name too.
    [[nodiscard]] std::shared_ptr<engine::Material> Material(
        const std::string& key, const std::function<std::shared_ptr<engine::Material>()>& make);

    /// A picture made in code (icons, backgrounds, skins), cached by key; the reference stays valid until
    /// Reset.
    [[nodiscard]] const engine::Bitmap& Bitmap(const std::string& key,
                                               const std::function<engine::Bitmap()>& make);

    [[nodiscard]] std::size_t MeshCount() const { return meshes.size(); }
    [[nodiscard]] std::size_t TextureCount() const { return textures.size(); }
    /// Forgets every generated asset and resets the shared materials (benchmarks start from nothing).
    void Reset();

private:
    LookAssets();
    void MakeBaseMaterials();
    std::recursive_mutex mutex;  // held while an asset is made: makers fetch other assets
    engine::MaterialLibrary library;
    std::map<std::string, std::shared_ptr<engine::Mesh>, std::less<>> meshes;
    std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>> textures;
    std::map<std::string, engine::Bitmap, std::less<>> images;
};

}  // namespace game

namespace game {
/// Generates every asset of the look that start-up needs (the footballer, every catalogue piece and
/// ball, the stadium, the menu room's backgrounds, the interface skin); icons are made when first shown.
/// Returns the number of meshes generated.
std::size_t GenerateStartupLook();
/// Renders every catalogue item's icon (size × size).
std::size_t GenerateAllIcons(int size = 128);
}  // namespace game
