/*
 * Turns the JSON list of collectable objects into a searchable list. FromJson and Load differ in
 * where the text comes from; both hand a parsed root to Read, which keeps the entries that pass
 * its checks and leaves the outcome in the report. Shared caches the result of one Load for the
 * whole process. The name tables built at compile time serve both the reader and the public
 * accessors.
 */
#include "game/data/ObjectCatalogue.h"

#include <array>
#include <chrono>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/StartupProfile.h"

namespace game {

namespace {

// Casts 0 to N-1 to E and asks ToName for each, so E's members must be numbered without gaps from
// 0 and N must equal their count.
template <class E, std::size_t N>
constexpr std::array<std::string_view, N> NamesOf() {
    std::array<std::string_view, N> names{};
    for (std::size_t i = 0; i < N; ++i) names[i] = ToName(static_cast<E>(i));
    return names;
}
constexpr auto kCategoryNames = NamesOf<ObjectCategory, allObjectCategories.size()>();
// The 4 here and the 3 below are written by hand: a member added to the enumeration needs a higher
// count, or Read refuses its name.
constexpr auto kRarenessNames = NamesOf<Rareness, 4>();
constexpr auto kSkinColorNames = NamesOf<SkinColors, 3>();

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

}  // namespace

std::span<const std::string_view> ObjectCategoryNames() { return kCategoryNames; }
std::span<const std::string_view> RarenessNames() { return kRarenessNames; }
std::span<const std::string_view> SkinColorNames() { return kSkinColorNames; }

// The first fault is the one reported for an entry, so the order of the checks decides which
// message appears.
void ObjectCatalogue::Read(const engine::Json& root) {
    std::map<std::string, std::size_t, std::less<>> seen;  // id → entry index
    data::ForEachEntry(root, "objects", "id", report, [&](data::RecordReader& r, std::size_t index) {
        UnlockableObject o;
        if (r.Text("id", o.id, data::Need::required)) {
            if (!data::IsSafeId(o.id) || o.id == "none")
                r.Fault("id", "expected ASCII text without \"/\" or \"*\", not empty and not \"none\"");
            else if (auto it = seen.find(o.id); it != seen.end())
                r.Fault("id", "\"" + o.id + "\" is already entry " + std::to_string(it->second));
        }
        r.Name("category", o.category, kCategoryNames, data::Need::required);
        if (r.Text("displayName", o.displayName, data::Need::required) && o.displayName.empty())
            r.Fault("displayName", "expected a name to show, found empty text");
        r.Name("rareness", o.rareness, kRarenessNames, data::Need::required);
        r.Bool("consumable", o.consumable);
        r.Int("quantity", o.quantity, data::Need::optional, 1, 1000000);
        // The rules below compare category, id and consumable, which may still hold defaults after
        // a failed read.
        if (!r.ok()) return false;
        // Rules the game relies on: a wheel spin is used up and names its wheel.
        if (o.category == ObjectCategory::wheelSpin) {
            // Lowercasing lets "Wheel-UltraRare" match; searching for "rare" covers "ultrarare"
            // too.
            const std::string id = Lower(o.id);
            if (!o.consumable) r.Fault("consumable", "a wheelSpin object must be consumable");
            if (id.find("common") == std::string::npos && id.find("rare") == std::string::npos)
                r.Fault("id", "a wheelSpin id must contain \"ultrarare\", \"rare\" or \"common\"");
        }
        if (o.category == ObjectCategory::skinColor && o.id != "light" && o.id != "brown" && o.id != "dark")
            r.Fault("id", "a skinColor object is \"light\", \"brown\" or \"dark\"");
        if (!r.ok()) return false;
        // Must precede the move, which may empty o.id. Dropped entries are not remembered, so a
        // later valid entry may reuse their id.
        seen.emplace(o.id, index);
        objects.push_back(std::move(o));
        return true;
    });
}

ObjectCatalogue ObjectCatalogue::FromJson(std::string_view text, std::string_view fileName) {
    ObjectCatalogue c;
    c.report.file = fileName;
    c.report.isFileRead = true;
    engine::Json root;
    if (data::ParseDataFile(text, root, c.report)) c.Read(root);
    return c;
}

ObjectCatalogue ObjectCatalogue::Load() {
    ObjectCatalogue c;
    engine::Json root;
    if (data::LoadDataFile(kFile, root, c.report)) c.Read(root);
    return c;
}

const ObjectCatalogue& ObjectCatalogue::Shared() {
    // Initialised once, even with concurrent first calls; a failed load is cached as an empty
    // catalogue and not retried.
    static const ObjectCatalogue shared = [] {
        const engine::StartupProfile::Scope profile("data");
        const auto began = std::chrono::steady_clock::now();
        ObjectCatalogue c = Load();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        engine::Log::Info(c.report.file, ": ", c.report.loaded, " objects (", std::round(ms * 100.0) / 100.0,
                          " ms)");
        return c;
    }();
    return shared;
}

// The pointer leads into this catalogue's own vector, so it must not outlive the catalogue.
const UnlockableObject* ObjectCatalogue::Find(std::string_view id) const {
    for (const UnlockableObject& o : objects)
        if (o.id == id) return &o;
    return nullptr;
}

}  // namespace game
