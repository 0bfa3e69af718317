/*
 * Reads the rivals from JSON, checks them against the object catalogue and builds a world template
 * for each one kept. A fault anywhere in an entry, its gear and stats included, leaves out that
 * whole rival. The quick match list is resolved after the rivals, because it is stored as
 * positions in the finished vector. Shared() keeps one catalogue per process, and
 * EnsureRivalTemplates and RivalDisplayName both draw on it.
 */
#include "game/match/RivalCatalogue.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StartupProfile.h"
#include "game/data/ObjectCatalogue.h"
#include "game/match/AIStats.h"
#include "game/match/RivalCustomizationScriptable.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 8> kDifficultyNames{
    "none", "custom", "quickButBad", "bad", "regular", "slowButGreat", "goat", "random"};
constexpr float kMaxSpeed = 100.f;  // world units per second
constexpr float kMaxDelay = 60.f;   // seconds

// Both spellings mean an empty slot, so CheckGear accepts them without a lookup.
bool IsNothing(const std::string& id) { return id.empty() || id == "none"; }

/// An object id in an outfit slot: nothing, or an object of the slot's category.
void CheckGear(data::RecordReader& r, std::string_view field, const std::string& id, ObjectCategory slot,
               const ObjectCatalogue& objects) {
    // Faults land in the rival's own reader, so a foot object named under headGear rejects the
    // rival, not just that slot.
    if (IsNothing(id)) return;
    const UnlockableObject* o = objects.Find(id);
    if (o == nullptr)
        r.Fault(field, "\"" + id + "\" names no object of " + std::string(ObjectCatalogue::kFile));
    else if (o->category != slot)
        r.Fault(field, "\"" + id + "\" is a " + std::string(ToName(o->category)) + " object, expected " +
                           std::string(ToName(slot)));
}

void ReadRange(data::RecordReader& r, std::string_view minField, std::string_view maxField, float& lo,
               float& hi) {
    r.Float(minField, lo, 0.f, kMaxDelay);
    r.Float(maxField, hi, 0.f, kMaxDelay);
    // Compares whatever the two variables hold after both reads, so a minimum is also checked
    // against a maximum the caller passed in. Equal bounds pass: 2 and 2 is accepted, 3 and 2 is a
    // fault.
    if (lo > hi) r.Fault(maxField, "expected at least " + std::string(minField));
}

void ReadStats(data::RecordReader& stats, RivalTuning& t) {
    stats.Name("difficultyType", t.difficultyType, kDifficultyNames, data::Need::required);
    stats.Float("speed", t.speed, 0.f, kMaxSpeed);
    ReadRange(stats, "minFollowDelay", "maxFollowDelay", t.minFollowDelay, t.maxFollowDelay);
    ReadRange(stats, "minGoToGoalDelay", "maxGoToGoalDelay", t.minGoToGoalDelay, t.maxGoToGoalDelay);
    ReadRange(stats, "minGoToDefendGoalDelay", "maxGoToDefendGoalDelay", t.minGoToDefendGoalDelay,
              t.maxGoToDefendGoalDelay);
    ReadRange(stats, "minDefendGoalDelay", "maxDefendGoalDelay", t.minDefendGoalDelay, t.maxDefendGoalDelay);
    stats.Float("accuracy", t.accuracy, 0.f, 1.f);
}

/// The quick match's list: uids of rivals kept, in order; an unknown or repeated uid is one line.
void ReadQuickMatchList(const engine::Json& root, const std::vector<RivalDefinition>& rivals,
                        std::vector<std::size_t>& out, data::LoadReport& report) {
    data::RecordReader r(root, report.file);
    std::vector<std::string> uids;
    // Leaving early keeps out empty, which makes QuickMatchRivals offer every rival. Any faults
    // the reader collected are still reported.
    if (!r.Has("rivalList") || !r.Texts("rivalList", uids)) {
        for (const std::string& fault : r.Faults()) report.Error(fault);
        return;
    }
    for (const std::string& uid : uids) {
        // Searches only the rivals that were kept, so the uid of a rejected entry counts as naming
        // no rival. With rivals a, b, c and the list c, x, a, c, out becomes 2, 0 and two lines
        // are reported, one for x and one for the second c.
        std::size_t i = 0;
        while (i < rivals.size() && rivals[i].uid != uid) ++i;
        if (i == rivals.size())
            report.Error(r.FieldPlace("rivalList") + ": \"" + uid + "\" names no rival; left out");
        else if (std::find(out.begin(), out.end(), i) != out.end())
            report.Error(r.FieldPlace("rivalList") + ": \"" + uid + "\" is listed twice; left out");
        else
            out.push_back(i);
    }
    // Stays quiet when no rival was loaded at all, since no list could name one then.
    if (out.empty() && !rivals.empty())
        report.Error(r.FieldPlace("rivalList") + ": names no rival; the quick match offers every rival");
}

void Read(const engine::Json& root, const ObjectCatalogue& objects, std::vector<RivalDefinition>& rivals,
          std::vector<std::size_t>& quickMatch, data::LoadReport& report) {
    std::set<std::string, std::less<>> uids, names;
    data::ForEachEntry(root, "rivals", "uid", report, [&](data::RecordReader& r, std::size_t) {
        RivalDefinition d;
        // Names must be unique because EnsureRivalTemplates finds templates by name: two rivals
        // sharing one would end up sharing a template.
        if (r.Text("name", d.name, data::Need::required)) {
            if (d.name.empty())
                r.Fault("name", "expected the template's name, found empty text");
            else if (names.count(d.name))
                r.Fault("name", "\"" + d.name + "\" is already another rival's");
        }
        if (r.Text("uid", d.uid, data::Need::required)) {
            if (!data::IsSafeId(d.uid))
                r.Fault("uid", "expected ASCII text without \"/\" or \"*\", not empty");
            else if (uids.count(d.uid))
                r.Fault("uid", "\"" + d.uid + "\" is already another rival's");
        }
        r.Text("displayName", d.displayName);
        // Ties each field to its member and the one category allowed there. The pointers lead into
        // d, so the loop over this table has to finish before d is moved into the vector.
        const struct {
            std::string_view field;
            std::string* id;
            ObjectCategory slot;
        } gear[] = {{"headGear", &d.headGear, ObjectCategory::head},
                    {"faceGear", &d.faceGear, ObjectCategory::face},
                    {"chestGear", &d.chestGear, ObjectCategory::chest},
                    {"legsGear", &d.legsGear, ObjectCategory::legs},
                    {"footGear", &d.footGear, ObjectCategory::foot}};
        for (const auto& g : gear)
            if (r.Text(g.field, *g.id)) CheckGear(r, g.field, *g.id, g.slot, objects);
        if (r.Texts("items", d.items))
            for (std::size_t i = 0; i < d.items.size(); ++i) {
                // Unlike the gear slots, an element that is empty or "none" gets no exemption here
                // and is looked up like any other id.
                const UnlockableObject* o = objects.Find(d.items[i]);
                const std::string at = "element " + std::to_string(i) + ": \"" + d.items[i] + "\"";
                if (o == nullptr)
                    r.Fault("items", at + " names no object of " + std::string(ObjectCatalogue::kFile));
                else if (o->category == ObjectCategory::background || o->category == ObjectCategory::ball ||
                         o->category == ObjectCategory::wheelSpin)
                    r.Fault("items", at + " is a " + std::string(ToName(o->category)) + " object, not worn");
            }
        r.Name("skinColor", d.skinColor, SkinColorNames());
        const engine::Json* statsJson = nullptr;
        if (r.Object("stats", statsJson)) {
            // The nested reader gathers its own faults under the place of "stats". TakeFaults
            // hands them to r, and without that step bad stats would pass the r.ok() test below.
            data::RecordReader stats(*statsJson, r.FieldPlace("stats"));
            RivalTuning t;
            ReadStats(stats, t);
            r.TakeFaults(stats);
            d.stats = t;
        }
        // The name and uid are recorded only for an accepted rival, so a rejected one reserves
        // neither. They are copied into the sets before d is moved from.
        if (!r.ok()) return false;
        names.insert(d.name);
        uids.insert(d.uid);
        rivals.push_back(std::move(d));
        return true;
    });
    // Has to come after all rivals are in place. The stored positions stay right only while the
    // vector is not sorted or thinned out afterwards.
    ReadQuickMatchList(root, rivals, quickMatch, report);
}

}  // namespace

// The view refers to an array with static storage, so callers may keep it.
std::span<const std::string_view> RivalDifficultyNames() { return kDifficultyNames; }

RivalCatalogue RivalCatalogue::FromJson(std::string_view text, const ObjectCatalogue& objects,
                                        std::string_view fileName) {
    RivalCatalogue c;
    c.report.file = fileName;
    c.report.isFileRead = true;
    engine::Json root;
    if (data::ParseDataFile(text, root, c.report)) Read(root, objects, c.rivals, c.quickMatch, c.report);
    return c;
}

RivalCatalogue RivalCatalogue::Load() {
    const ObjectCatalogue& objects = ObjectCatalogue::Shared();
    RivalCatalogue c;
    engine::Json root;
    if (data::LoadDataFile(kFile, root, c.report)) Read(root, objects, c.rivals, c.quickMatch, c.report);
    return c;
}

const RivalCatalogue& RivalCatalogue::Shared() {
    static const RivalCatalogue shared = [] {
        const engine::StartupProfile::Scope profile("data");
        const auto began = std::chrono::steady_clock::now();
        RivalCatalogue c = Load();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        // Rounds to two decimals: 12.3456 becomes 1234.56, then 1235, then 12.35.
        engine::Log::Info(c.report.file, ": ", c.report.loaded, " rivals (", std::round(ms * 100.0) / 100.0,
                          " ms)");
        return c;
    }();
    return shared;
}

const RivalDefinition* RivalCatalogue::FindByUid(std::string_view uid) const {
    for (const RivalDefinition& r : rivals)
        if (r.uid == uid) return &r;
    return nullptr;
}

// The pointers lead into this catalogue's own vector, so they must not outlive it; those taken
// from Shared() last until the program ends.
std::vector<const RivalDefinition*> RivalCatalogue::QuickMatchRivals() const {
    std::vector<const RivalDefinition*> out;
    for (std::size_t i : quickMatch) out.push_back(&rivals[i]);
    if (out.empty())
        for (const RivalDefinition& r : rivals) out.push_back(&r);
    return out;
}

std::vector<engine::GameObject*> EnsureRivalTemplates(engine::World& world) {
    std::vector<engine::GameObject*> out;
    for (const RivalDefinition& d : RivalCatalogue::Shared().All()) {
        engine::GameObject* made = nullptr;
        // Needs both the name and the component, so an unrelated template that happens to share
        // the name is not mistaken for the rival. An existing match is reused unchanged, which
        // lets this run repeatedly on one world.
        for (engine::GameObject* t : world.Templates())
            if (t->name == d.name && t->GetComponent<RivalCustomizationScriptable>()) made = t;
        out.push_back(made ? made : &CreateRivalTemplate(world, d));
    }
    return out;
}

std::string RivalDisplayName(const RivalCustomizationScriptable& fit) {
    // Tries the catalogue's display name first, then the name of the owning object, and last the
    // uid for a component that has no owner.
    if (const RivalDefinition* d = RivalCatalogue::Shared().FindByUid(fit.uid))
        if (!d->displayName.empty()) return d->displayName;
    return fit.HasOwner() ? fit.gameObject().name : fit.uid;
}

engine::GameObject& CreateRivalTemplate(engine::World& world, const RivalDefinition& d) {
    engine::GameObject& r = world.CreateTemplate(d.name);
    auto& fit = r.AddComponent<RivalCustomizationScriptable>();
    fit.uid = d.uid;
    fit.headGear = d.headGear;
    fit.faceGear = d.faceGear;
    fit.chestGear = d.chestGear;
    fit.legsGear = d.legsGear;
    fit.footGear = d.footGear;
    fit.items = d.items;
    fit.skinColor = d.skinColor;
    // A rival without a "stats" object gets no AIStats component at all, so code using these
    // templates must expect it to be absent.
    if (d.stats) {
        const RivalTuning& t = *d.stats;
        auto& stats = r.AddComponent<AIStats>();
        stats.difficultyType = t.difficultyType;
        stats.speed = t.speed;
        stats.minFollowDelay = t.minFollowDelay, stats.maxFollowDelay = t.maxFollowDelay;
        stats.minGoToGoalDelay = t.minGoToGoalDelay, stats.maxGoToGoalDelay = t.maxGoToGoalDelay;
        stats.minGoToDefendGoalDelay = t.minGoToDefendGoalDelay;
        stats.maxGoToDefendGoalDelay = t.maxGoToDefendGoalDelay;
        stats.minDefendGoalDelay = t.minDefendGoalDelay, stats.maxDefendGoalDelay = t.maxDefendGoalDelay;
        stats.accuracy = t.accuracy;
    }
    return r;
}

}  // namespace game
