/*
 * Reads reward lists from data records and describes rewards for the log. ReadRewards collects
 * into a local list and keeps going after a bad element, so one pass reports the faults of the
 * whole list. The caller's vector is replaced only if the record ends up without faults.
 */
#include "game/story/Reward.h"

#include "game/data/ObjectCatalogue.h"

namespace game {

std::string Reward::Describe() const {
    std::string out;
    if (!objectId.empty()) out = "object '" + objectId + "'";
    if (powerUp != PowerUp::none) {
        // With both parts set the text reads "object 'cap-red' with power-up 'hyperSpeed'".
        if (!out.empty()) out += " with ";
        out += "power-up '" + std::string(ToName(powerUp)) + "'";
    }
    return out.empty() ? std::string("an empty reward") : out;
}

PowerUp PowerUpByName(std::string_view name) {
    // Skipping none means that a result of none says the name was not found, even for the text of
    // none itself.
    for (PowerUp p : allPowerUps)
        if (p != PowerUp::none && ToName(p) == name) return p;
    return PowerUp::none;
}

bool ReadRewards(data::RecordReader& record, std::string_view field, std::vector<Reward>& out,
                 const ObjectCatalogue* objects) {
    const engine::Json* list = nullptr;
    if (!record.Array(field, list)) return false;
    std::vector<Reward> read;
    const std::string place = std::string(field);
    for (std::size_t i = 0; i < list->size(); ++i) {
        data::RecordReader element((*list)[i], record.FieldPlace(field) + ": element " + std::to_string(i));
        const std::string name = place + "[" + std::to_string(i) + "]";
        if (!element.IsObject()) {
            record.Fault(name, R"(expected an object such as {"object": "…"} or {"powerUp": "…"})");
            continue;
        }
        Reward r;
        element.Text("object", r.objectId);
        std::string powerUpName;
        if (element.Text("powerUp", powerUpName)) {
            r.powerUp = PowerUpByName(powerUpName);
            if (r.powerUp == PowerUp::none)
                record.Fault(name,
                             "\"" + powerUpName +
                                 "\" names no power-up (hyperSpeed, freezeRival, ballTeleport, wallBlock, "
                                 "giantGoal)");
        }
        record.TakeFaults(element);
        // Tests the text as written, not r.powerUp, so a misspelt power-up is reported once above
        // and not again here as missing.
        if (r.objectId.empty() && powerUpName.empty())
            record.Fault(name, "expected \"object\" or \"powerUp\"");
        else if (!r.objectId.empty() && objects != nullptr && objects->Find(r.objectId) == nullptr)
            record.Fault(name, "\"" + r.objectId + "\" names no object of objects.json");
        read.push_back(std::move(r));
    }
    // Looks at the whole record, so a fault recorded before this call also makes it return false
    // with out unchanged.
    if (!record.ok()) return false;
    out = std::move(read);
    return true;
}

}  // namespace game
