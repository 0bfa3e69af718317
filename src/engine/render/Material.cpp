/*
 * Stores named colours on materials and keeps a by-name registry of shared ones. The main colour
 * has its own field and other properties go into a short list searched in order. The library hands
 * out shared pointers, so an edit through one holder is seen by all the others, unless the
 * material was cloned first.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {
constexpr std::string_view kMainColor = "_Color";
}

void Material::SetColor(std::string_view property, const Vec4& value) {
    if (property == kMainColor) {
        mainColor = value;
        return;
    }
    for (auto& [key, v] : extraColors) {
        if (key == property) {
            v = value;
            return;
        }
    }
    extraColors.emplace_back(std::string(property), value);
}

// An unknown property reads as transparent black; HasColor tells that apart from a stored zero.
Vec4 Material::GetColor(std::string_view property) const {
    if (property == kMainColor) return mainColor;
    for (const auto& [key, v] : extraColors)
        if (key == property) return v;
    return Vec4(0, 0, 0, 0);
}

bool Material::HasColor(std::string_view property) const {
    if (property == kMainColor) return true;
    for (const auto& entry : extraColors)
        if (entry.first == property) return true;
    return false;
}

std::shared_ptr<Material> Material::Clone(std::string newName) const {
    // Copies the members, but the texture and custom shader remain shared with the source.
    auto copy = std::make_shared<Material>(*this);
    copy->name = newName.empty() ? name + " (Instance)" : std::move(newName);
    return copy;
}

std::shared_ptr<Material> MaterialLibrary::GetOrCreate(const std::string& name, Shading shading) {
    auto it = materials.find(name);
    // An existing material is returned as it is, and the shading argument is ignored.
    if (it != materials.end()) return it->second;
    auto m = std::make_shared<Material>(name, shading);
    materials.emplace(name, m);
    return m;
}

std::shared_ptr<Material> MaterialLibrary::Find(const std::string& name) const {
    auto it = materials.find(name);
    return it == materials.end() ? nullptr : it->second;
}

void MaterialLibrary::Add(const std::shared_ptr<Material>& material) {
    // Replaces an entry of the same name; earlier holders keep the old material. Renaming a
    // material later does not move its key.
    if (material) materials[material->name] = material;
}

const std::shared_ptr<Material>& MaterialLibrary::Fallback() {
    static const std::shared_ptr<Material> magenta = [] {
        auto m = std::make_shared<Material>("Fallback (magenta)", Shading::Unlit);
        m->SetColor(Vec4(1, 0, 1, 1));
        m->usesFog = false;
        return m;
    }();
    return magenta;
}

}  // namespace engine
