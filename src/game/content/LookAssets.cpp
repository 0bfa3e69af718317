/*
 * Keeps one process-wide store that hands out materials, meshes, textures and pictures by key and
 * runs the caller's maker only when the key is absent. The keyed lookups hold one recursive mutex
 * from search to insert, so two threads cannot both make the same entry, while a maker may call
 * back into the store on its own thread. The base materials are made at construction and again by
 * Reset.
 */
#include "game/content/LookAssets.h"

#include "game/content/LookPalette.h"

namespace game {

LookAssets& LookAssets::Shared() {
    // Never destroyed: meshes released during static destruction would queue GPU garbage into a
    // queue that may already be gone.
    static LookAssets* assets = new LookAssets();
    return *assets;
}

LookAssets::LookAssets() { MakeBaseMaterials(); }

void LookAssets::MakeBaseMaterials() {
    // Both skin materials start out light; a chosen colour has to be set on them afterwards, and
    // again after a Reset.
    for (const char* skin : {looknames::kPlayerSkin, looknames::kAiSkin}) {
        auto m = library.GetOrCreate(skin);
        m->SetColor("_Color", SkinColorValue(SkinColors::lightSkin));
        m->rimStrength = 0.2f;
        m->shadeColor = {0.78f, 0.7f, 0.78f, 1.f};
    }
    library.GetOrCreate(looknames::kKit)->rimStrength = 0.22f;
    library.GetOrCreate(looknames::kUnlitKit, engine::Shading::Unlit);
    auto glossy = library.GetOrCreate(looknames::kGlossy);
    glossy->rimStrength = 0.55f;
    glossy->rimPower = 2.2f;
    glossy->rampBlend = 0.15f;
}

std::shared_ptr<engine::Material> LookAssets::Material(const std::string& name) {
    const std::lock_guard lock(mutex);
    if (auto m = library.Find(name)) return m;
    return library.GetOrCreate(name);
}

std::shared_ptr<engine::Mesh> LookAssets::Mesh(const std::string& key,
                                               const std::function<std::shared_ptr<engine::Mesh>()>& make) {
    const std::lock_guard lock(mutex);
    if (auto it = meshes.find(key); it != meshes.end()) return it->second;
    // Made before the insert, so a maker that throws leaves no entry behind and the next call
    // tries again.
    auto m = make();
    meshes.emplace(key, m);
    return m;
}

std::shared_ptr<engine::Texture> LookAssets::Texture(
    const std::string& key, const std::function<std::shared_ptr<engine::Texture>()>& make) {
    const std::lock_guard lock(mutex);
    if (auto it = textures.find(key); it != textures.end()) return it->second;
    auto t = make();
    textures.emplace(key, t);
    return t;
}

std::shared_ptr<engine::Material> LookAssets::Material(
    const std::string& key, const std::function<std::shared_ptr<engine::Material>()>& make) {
    const std::lock_guard lock(mutex);
    if (auto m = library.Find(key)) return m;
    auto m = make();
    // The key replaces whatever name the maker gave, because later calls look the material up by
    // key. The maker must not return null.
    m->name = key;
    library.Add(m);
    return m;
}

const engine::Bitmap& LookAssets::Bitmap(const std::string& key,
                                         const std::function<engine::Bitmap()>& make) {
    const std::lock_guard lock(mutex);
    if (auto it = images.find(key); it != images.end()) return it->second;
    // Map nodes do not move, so pictures added later leave this reference intact.
    return images.emplace(key, make()).first->second;
}

void LookAssets::Reset() {
    const std::lock_guard lock(mutex);
    meshes.clear();
    textures.clear();
    images.clear();
    library = engine::MaterialLibrary();
    // The fresh library is empty, so the shared names must be put back. Pointers fetched earlier
    // stay alive but are no longer the store's materials.
    MakeBaseMaterials();
}

}  // namespace game

namespace game {

SkinColors SkinColorById(std::string_view id) {
    if (id == "brown") return SkinColors::brownSkin;
    if (id == "dark") return SkinColors::darkSkin;
    return SkinColors::lightSkin;
}

}  // namespace game
