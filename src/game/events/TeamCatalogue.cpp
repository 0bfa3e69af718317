/*
 * Turns the JSON text of the World Cup teams into a checked list that can be searched by id.
 * FromJson and Load both parse into a root and hand it to Read, which builds one team per entry
 * and keeps it when its reader holds no fault. Nested flag faults are passed up to the entry's
 * reader, so a bad flag refuses the whole team. Group sizes are counted last, over the teams that
 * were kept.
 */
#include "game/events/TeamCatalogue.h"

#include <array>
#include <map>

#include "engine/core/Log.h"
#include "game/data/ObjectCatalogue.h"
#include "game/match/RivalCatalogue.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 3> kSkins{"lightSkin", "brownSkin", "darkSkin"};
constexpr std::array<std::string_view, 2> kLayouts{"horizontal", "vertical"};

// Accepts exactly seven characters and writes out only on success. Each hex digit shifts the value
// by four bits: in "#75AADB" the first two digits give 7 * 16 + 5 = 117, which is 0x75.
bool ParseColor(const std::string& text, uint32_t& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    uint32_t v = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const char c = text[i];
        const int d = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
        if (d < 0) return false;
        v = v * 16u + uint32_t(d);
    }
    out = v;
    return true;
}

bool IsWorn(ObjectCategory c) {
    return c == ObjectCategory::head || c == ObjectCategory::face || c == ObjectCategory::chest ||
           c == ObjectCategory::legs || c == ObjectCategory::foot;
}

void ReadFlag(data::RecordReader& r, FlagDesign& flag) {
    const engine::Json* f = nullptr;
    if (!r.Object("flag", f, data::Need::required)) return;
    data::RecordReader fr(*f, r.FieldPlace("flag"));
    int layout = 0;
    if (fr.Name("layout", layout, kLayouts, data::Need::required)) flag.isVertical = layout == 1;
    std::vector<std::string> colors;
    if (fr.Texts("colors", colors, data::Need::required)) {
        // A wrong count is a fault but does not stop the loop below, so a bad colour in the same
        // list is reported too.
        if (colors.empty() || colors.size() > 4) fr.Fault("colors", "expected 1 to 4 colours");
        for (const std::string& c : colors) {
            uint32_t v = 0;
            if (!ParseColor(c, v)) {
                fr.Fault("colors", "expected \"#RRGGBB\", not \"" + c + "\"");
                break;
            }
            flag.colors.push_back(v);
        }
    }
    std::string emblem;
    if (fr.Text("emblem", emblem)) {
        flag.hasEmblem = ParseColor(emblem, flag.emblem);
        if (!flag.hasEmblem) fr.Fault("emblem", "expected \"#RRGGBB\"");
    }
    // Without this the faults found inside the flag would stay in fr, and Read would see r as ok
    // and keep the team.
    r.TakeFaults(fr);
}

void Read(const engine::Json& root, const ObjectCatalogue& objects, std::vector<TeamDefinition>& out,
          data::LoadReport& report) {
    // Maps an id to the index of the entry that holds it. Refused entries are not added, so a
    // later entry may still use their id.
    std::map<std::string, std::size_t, std::less<>> seen;
    data::ForEachEntry(root, "teams", "id", report, [&](data::RecordReader& r, std::size_t index) {
        TeamDefinition t;
        if (r.Text("id", t.id, data::Need::required)) {
            if (!data::IsSafeId(t.id))
                r.Fault("id", "expected ASCII text without \"/\" or \"*\", not empty");
            else if (auto it = seen.find(t.id); it != seen.end())
                r.Fault("id", "\"" + t.id + "\" is already entry " + std::to_string(it->second));
        }
        if (r.Text("displayName", t.displayName, data::Need::required) && t.displayName.empty())
            r.Fault("displayName", "expected a name");
        r.Int("group", t.group, data::Need::required, 1, TeamCatalogue::kGroups);
        ReadFlag(r, t.flag);
        if (r.Texts("kit", t.kit, data::Need::required)) {
            bool hasChest = false;
            for (const std::string& id : t.kit) {
                const UnlockableObject* o = objects.Find(id);
                if (!o || !IsWorn(o->category)) {
                    r.Fault("kit", "\"" + id + "\" is not a worn object of objects.json");
                    break;
                }
                hasChest = hasChest || o->category == ObjectCategory::chest;
            }
            if (!hasChest) r.Fault("kit", "expected a shirt (chest) among the pieces");
        }
        r.Name("skinColor", t.skinColor, kSkins);
        r.Name("difficulty", t.difficulty, RivalDifficultyNames(), data::Need::required);
        // The checks above do not stop at the first faulty field, so one pass can collect several
        // faults before the entry is dropped here.
        if (!r.ok()) return false;
        // Must come before the move below, which takes the id out of t.
        seen.emplace(t.id, index);
        out.push_back(std::move(t));
        return true;
    });
    std::array<int, TeamCatalogue::kGroups> sizes{};
    // Kept teams have passed the range check of 1 to kGroups, so group 1 counts in slot 0 and
    // group 8 in slot 7. A refused team leaves its group short, which adds an error for that group
    // as well.
    for (const TeamDefinition& t : out) ++sizes[std::size_t(t.group - 1)];
    for (std::size_t g = 0; g < sizes.size(); ++g)
        if (sizes[g] != 4)
            report.Error(report.file + ": group " + std::to_string(g + 1) + " has " +
                         std::to_string(sizes[g]) + " teams, expected 4");
}

}  // namespace

TeamCatalogue TeamCatalogue::FromJson(std::string_view text, const ObjectCatalogue& objects,
                                      std::string_view fileName) {
    TeamCatalogue c;
    c.report.file = fileName;
    c.report.isFileRead = true;
    engine::Json root;
    if (data::ParseDataFile(text, root, c.report)) Read(root, objects, c.teams, c.report);
    return c;
}

TeamCatalogue TeamCatalogue::Load() {
    TeamCatalogue c;
    engine::Json root;
    if (data::LoadDataFile(kFile, root, c.report)) Read(root, ObjectCatalogue::Shared(), c.teams, c.report);
    return c;
}

const TeamCatalogue& TeamCatalogue::Shared() {
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const TeamCatalogue shared = Load();
    return shared;
}

// The pointer leads into the teams vector, so it is valid only as long as this catalogue lives and
// its list is unchanged.
const TeamDefinition* TeamCatalogue::Find(std::string_view id) const {
    for (const TeamDefinition& t : teams)
        if (t.id == id) return &t;
    return nullptr;
}

}  // namespace game
