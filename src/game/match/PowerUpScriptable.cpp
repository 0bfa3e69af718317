/*
 * Turns the authored power-up data into a sorted catalogue, then into one definition template per
 * power-up in a given world. An entry is kept only if its reader collected no fault, so a bad one
 * drops out while the rest still load. Shared() holds the catalogue for the whole process, and
 * EnsurePowerUpTemplates copies its definitions into the world it is handed. Lookups by type give
 * null when nothing matches.
 */
#include "game/match/PowerUpScriptable.h"

#include <algorithm>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

namespace {

constexpr float kMaxDuration = 600.f;  // seconds; a rival's permanent effect is not authored here

void Read(const engine::Json& root, std::vector<PowerUpDefinition>& out, data::LoadReport& report) {
    std::set<PowerUp> seen;
    data::ForEachEntry(root, "powerUps", "id", report, [&](data::RecordReader& r, std::size_t) {
        PowerUpDefinition d;
        if (r.Text("id", d.id, data::Need::required)) {
            d.type = PowerUpFromName(d.id);
            // The literal text "none" is refused just like an unknown name, because
            // PowerUpFromName answers none for both.
            if (d.type == PowerUp::none)
                r.Fault("id", "expected one of hyperSpeed, freezeRival, ballTeleport, wallBlock, giantGoal");
            else if (seen.count(d.type))
                r.Fault("id", "\"" + d.id + "\" is already another entry's");
        }
        if (r.Text("displayName", d.displayName, data::Need::required) && d.displayName.empty())
            r.Fault("displayName", "expected the Spanish name, found empty text");
        r.Text("description", d.description, data::Need::required);
        if (r.Float("duration", d.duration, 0.f, kMaxDuration, data::Need::required) && d.duration <= 0.f)
            r.Fault("duration", "expected seconds above 0");
        // Tested only after all fields were read, so one pass reports every fault of the entry.
        // The type is marked as seen past this point, so a rejected entry does not block a later
        // correct one with the same id.
        if (!r.ok()) return false;
        seen.insert(d.type);
        out.push_back(std::move(d));
        return true;
    });
    // File order does not matter: giantGoal (5) written before hyperSpeed (1) comes out after it.
    std::stable_sort(out.begin(), out.end(),
                     [](const PowerUpDefinition& a, const PowerUpDefinition& b) { return a.type < b.type; });
}

}  // namespace

PowerUp PowerUpFromName(std::string_view name) {
    for (PowerUp p : allPowerUps)
        if (p != PowerUp::none && ToName(p) == name) return p;
    return PowerUp::none;
}

PowerUpCatalogue PowerUpCatalogue::FromJson(std::string_view text, std::string_view fileName) {
    PowerUpCatalogue c;
    c.report.file = fileName;
    c.report.isFileRead = true;
    engine::Json root;
    if (data::ParseDataFile(text, root, c.report)) Read(root, c.powerUps, c.report);
    return c;
}

PowerUpCatalogue PowerUpCatalogue::Load() {
    PowerUpCatalogue c;
    engine::Json root;
    if (data::LoadDataFile(kFile, root, c.report)) Read(root, c.powerUps, c.report);
    return c;
}

const PowerUpCatalogue& PowerUpCatalogue::Shared() {
    static const PowerUpCatalogue shared = [] {
        PowerUpCatalogue c = Load();
        engine::Log::Info(c.report.file, ": ", c.report.loaded, " power-ups");
        return c;
    }();
    return shared;
}

const PowerUpDefinition* PowerUpCatalogue::Find(PowerUp type) const {
    for (const PowerUpDefinition& d : powerUps)
        if (d.type == type) return &d;
    return nullptr;
}

std::vector<PowerUpScriptable*> EnsurePowerUpTemplates(
    engine::World& world, const std::function<engine::Sprite(std::string_view id)>& icon) {
    std::vector<PowerUpScriptable*> out;
    for (const PowerUpDefinition& d : PowerUpCatalogue::Shared().All()) {
        const std::string name = "PowerUp_" + d.id;
        PowerUpScriptable* made = nullptr;
        // The scan does not stop at a match, so the last template with this name and the component
        // wins. A template found here is returned as it stands: its fields are not refreshed and
        // icon is not called.
        for (engine::GameObject* t : world.Templates())
            if (t->name == name)
                if (auto* s = t->GetComponent<PowerUpScriptable>()) made = s;
        if (!made) {
            made = &world.CreateTemplate(name).AddComponent<PowerUpScriptable>();
            made->id = d.id;
            made->type = d.type;
            made->displayName = d.displayName;
            made->description = d.description;
            made->duration = d.duration;
            if (icon) made->displayImg = icon(d.id);
        }
        out.push_back(made);
    }
    return out;
}

PowerUpScriptable* FindPowerUp(std::span<const engine::Ref<PowerUpScriptable>> list, PowerUp type) {
    // Empty references in the list are skipped, not treated as the end.
    for (const auto& p : list)
        if (p && p->type == type) return p.get();
    return nullptr;
}

}  // namespace game
