/*
 * Builds the item packs and team outfits from JSON, resolving the object ids they list against a
 * finished object catalogue. Read takes packs first, then teams, and finally checks that a
 * full-team pack has an outfit to give. Both lists hold plain pointers into the object catalogue,
 * which therefore has to stay alive and unchanged. DrawCapacity lets Read refuse a pack whose
 * limits leave too few objects to draw.
 */
#include "game/data/PackCatalogue.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace game {

namespace {

// The position of a name becomes the PackType value, so the order must follow the enumeration.
constexpr std::array<std::string_view, 5> kPackTypeNames{"wc6RandomItems", "wc3RandomItems", "wc2RandomItems",
                                                         "wc1RandomItems", "wcRandomFullTeam"};
// Runs parallel to kLimitedCategories: field i fills limits[i], so both lists must change
// together.
constexpr std::array<std::string_view, kLimitedCategories.size()> kLimitFields{
    "headLimit", "faceLimit", "beardLimit", "chestLimit", "legsLimit", "footLimit"};

// Face paint is worn although no pack limits it, hence the extra test.
bool IsWorn(ObjectCategory c) {
    return std::find(kLimitedCategories.begin(), kLimitedCategories.end(), c) != kLimitedCategories.end() ||
           c == ObjectCategory::facePaint;
}

/// Object ids of field resolved in objects; an unknown id or a repeat is a fault.
std::vector<const UnlockableObject*> Objects(data::RecordReader& r, std::string_view field,
                                             const ObjectCatalogue& objects, bool wornOnly) {
    std::vector<std::string> ids;
    std::vector<const UnlockableObject*> out;
    // Texts has already recorded the fault here, so the empty result needs no message of its own.
    if (!r.Texts(field, ids, data::Need::required)) return out;
    std::set<std::string> seen;
    for (const std::string& id : ids) {
        const UnlockableObject* o = objects.Find(id);
        // A bad id is skipped rather than ending the loop, so the remaining ids are still checked;
        // the recorded fault makes the caller drop the entry.
        if (o == nullptr) {
            r.Fault(field, "\"" + id + "\" names no object of objects.json");
            continue;
        }
        if (!seen.insert(id).second) {
            r.Fault(field, "\"" + id + "\" is listed twice");
            continue;
        }
        // Consumables are refused for packs and outfits alike; wornOnly additionally shuts out
        // categories such as skinColor.
        if (o->consumable || (wornOnly && !IsWorn(o->category))) {
            r.Fault(field, "\"" + id + "\" is not a piece a footballer wears");
            continue;
        }
        out.push_back(o);
    }
    return out;
}

}  // namespace

// Objects outside the limited categories count in full. With four heads limited to 1, two chests
// without a limit and three face paints, the result is 1 + 2 + 3 = 6.
int DrawCapacity(const PackDefinition& pack) {
    int capacity = 0;
    std::array<int, kLimitedCategories.size()> counts{};
    for (const UnlockableObject* o : pack.allItemsInPack) {
        const auto* at = std::find(kLimitedCategories.begin(), kLimitedCategories.end(), o->category);
        if (at == kLimitedCategories.end())
            ++capacity;
        else
            ++counts[size_t(at - kLimitedCategories.begin())];
    }
    // A limit of 0 removes its category; kNoLimit has to be tested first, since min would
    // otherwise yield -1.
    for (size_t i = 0; i < counts.size(); ++i)
        capacity += pack.limits[i] == kNoLimit ? counts[i] : std::min(counts[i], pack.limits[i]);
    return capacity;
}

void PackCatalogue::Read(const engine::Json& root, const ObjectCatalogue& objects) {
    std::set<PackType> types;
    data::ForEachEntry(root, "packs", "type", report, [&](data::RecordReader& r, std::size_t) {
        PackDefinition p;
        r.Name("type", p.type, kPackTypeNames, data::Need::required);
        r.Text("displayName", p.displayName, data::Need::required);
        if (r.ok() && p.displayName.empty()) r.Fault("displayName", "must not be empty");
        r.Int("itemsPerPack", p.itemsPerPack, data::Need::optional, 1, 20);
        // -1 is kNoLimit and 0 bars the category; an absent field keeps the default of 1.
        for (size_t i = 0; i < kLimitFields.size(); ++i)
            r.Int(kLimitFields[i], p.limits[i], data::Need::optional, -1, 20);
        p.allItemsInPack = Objects(r, "items", objects, false);
        if (!r.ok()) return false;
        // The full-team pack is exempt because it hands out an outfit instead of drawing from the
        // pool. For another pack, six heads with headLimit 1 give a capacity of 1, so itemsPerPack
        // 3 is refused.
        if (p.type != PackType::wcRandomFullTeam && DrawCapacity(p) < p.itemsPerPack) {
            r.Fault("items", "the limits leave " + std::to_string(DrawCapacity(p)) +
                                 " objects to draw, fewer than itemsPerPack " +
                                 std::to_string(p.itemsPerPack));
            return false;
        }
        // Inserted after the other checks so that a faulty pack does not claim its type; of two
        // valid packs the first one stays.
        if (!types.insert(p.type).second) {
            r.Fault("type", "a second pack of this type");
            return false;
        }
        packs.push_back(std::move(p));
        return true;
    });
    // ForEachEntry treats a missing list as a fault, so this test is what makes "teams" optional.
    if (root.contains("teams")) {
        data::ForEachEntry(root, "teams", "id", report, [&](data::RecordReader& r, std::size_t) {
            TeamOutfit t;
            r.Text("id", t.id, data::Need::required);
            r.Text("displayName", t.displayName, data::Need::required);
            if (r.ok() && !data::IsSafeId(t.id))
                r.Fault("id", "must be ASCII, not empty, without \"/\" or \"*\"");
            t.items = Objects(r, "outfit", objects, true);
            // The ok() test avoids a second fault when the outfit is empty because its ids were
            // refused.
            if (r.ok() && t.items.empty()) r.Fault("outfit", "must name at least one piece");
            if (!r.ok()) return false;
            teams.push_back(std::move(t));
            return true;
        });
    }
    // Needs both lists complete. It adds a line to the report but leaves the pack in the
    // catalogue.
    if (Find(PackType::wcRandomFullTeam) != nullptr && teams.empty())
        report.Error(report.file + ": the full-team pack has no team outfit to give");
}

PackCatalogue PackCatalogue::FromJson(std::string_view text, const ObjectCatalogue& objects,
                                      std::string_view fileName) {
    PackCatalogue c;
    c.report.file = fileName;
    c.report.isFileRead = true;
    engine::Json root;
    if (data::ParseDataFile(text, root, c.report)) c.Read(root, objects);
    return c;
}

PackCatalogue PackCatalogue::Load(const ObjectCatalogue& objects) {
    PackCatalogue c;
    engine::Json root;
    if (data::LoadDataFile(kFile, root, c.report)) c.Read(root, objects);
    return c;
}

const PackCatalogue& PackCatalogue::Shared() {
    // Calling ObjectCatalogue::Shared() in here completes that static first, so it is destroyed
    // after this one and the pointers held here stay valid until then.
    static const PackCatalogue shared = [] {
        PackCatalogue c = Load(ObjectCatalogue::Shared());
        engine::Log::Info(c.report.file, ": ", c.packs.size(), " packs, ", c.teams.size(), " team outfits");
        return c;
    }();
    return shared;
}

const PackDefinition* PackCatalogue::Find(PackType type) const {
    for (const PackDefinition& p : packs)
        if (p.type == type) return &p;
    return nullptr;
}

}  // namespace game
