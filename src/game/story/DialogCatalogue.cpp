/*
 * Turns the dialogs JSON into a list of DialogScriptable, keeping the entries that pass the checks
 * and noting faults in a LoadReport. FromJson and Load differ in where the text and the object
 * catalogue come from; both hand the parsed root to Read. Shared keeps one loaded catalogue, and
 * Find returns pointers into its list.
 */
#include "game/story/DialogCatalogue.h"

#include <array>
#include <map>

#include "engine/core/Log.h"
#include "game/data/ObjectCatalogue.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 3> kBackdrops{"podium", "locker", "pitch"};
constexpr float kMaxDelay = 60.f;

// A fault does not end the checks on an entry; r.ok() decides at the end whether it is kept.
// Returning false from the callback leaves it out and the loop goes on.
void Read(const engine::Json& root, const ObjectCatalogue& objects, std::vector<DialogScriptable>& out,
          data::LoadReport& report) {
    std::map<std::string, std::size_t, std::less<>> seen;
    data::ForEachEntry(root, "dialogs", "id", report, [&](data::RecordReader& r, std::size_t index) {
        DialogScriptable d;
        if (r.Text("id", d.id, data::Need::required)) {
            if (!data::IsSafeId(d.id))
                r.Fault("id", "expected ASCII text without \"/\" or \"*\", not empty");
            else if (auto it = seen.find(d.id); it != seen.end())
                r.Fault("id", "\"" + d.id + "\" is already entry " + std::to_string(it->second));
        }
        if (r.Text("backdrop", d.backdrop, data::Need::required)) {
            bool known = false;
            for (std::string_view b : kBackdrops) known = known || b == d.backdrop;
            if (!known) r.Fault("backdrop", "expected one of podium, locker, pitch");
        }
        if (r.Texts("messages", d.messages, data::Need::required) && d.messages.empty())
            r.Fault("messages", "expected at least one message");
        const engine::Json* delays = nullptr;
        if (r.Array("delayPerMessage", delays)) {
            for (std::size_t i = 0; i < delays->size(); ++i) {
                const engine::Json& v = (*delays)[i];
                // A value that is not a number becomes -1 and so fails the range check below. That
                // check is written as a negation so that NaN, which compares false with
                // everything, is refused too.
                const double s = v.is_number() ? v.get<double>() : -1.0;
                if (!(s >= 0.0 && s <= double(kMaxDelay))) {
                    r.Fault("delayPerMessage",
                            "element " + std::to_string(i) + ": expected seconds from 0 to 60");
                    break;
                }
                d.delayPerMessage.push_back(float(s));
            }
            // With 2 messages, 1 delay passes and 3 are a fault. An empty message list has been
            // reported above and is not reported twice.
            if (d.delayPerMessage.size() > d.messages.size() && !d.messages.empty())
                r.Fault("delayPerMessage", "more delays than messages");
        }
        ReadRewards(r, "rewards", d.rewards, &objects);
        if (!r.ok()) return false;
        // Ids are recorded for accepted entries, so a faulty entry does not block a later one with
        // its id. This must come before the move, which takes the id out of d.
        seen.emplace(d.id, index);
        out.push_back(std::move(d));
        return true;
    });
}

}  // namespace

std::span<const std::string_view> DialogBackdrops() { return kBackdrops; }

DialogCatalogue DialogCatalogue::FromJson(std::string_view text, const ObjectCatalogue& objects,
                                          std::string_view fileName) {
    DialogCatalogue c;
    c.report.file = fileName;
    c.report.isFileRead = true;
    engine::Json root;
    if (data::ParseDataFile(text, root, c.report)) Read(root, objects, c.dialogs, c.report);
    return c;
}

DialogCatalogue DialogCatalogue::Load() {
    DialogCatalogue c;
    engine::Json root;
    if (data::LoadDataFile(kFile, root, c.report)) Read(root, ObjectCatalogue::Shared(), c.dialogs, c.report);
    return c;
}

const DialogCatalogue& DialogCatalogue::Shared() {
    // Initialised once, at the first call; changes to the file after that are not picked up.
    static const DialogCatalogue shared = [] {
        DialogCatalogue c = Load();
        engine::Log::Info(c.report.file, ": ", c.report.loaded, " dialogs");
        return c;
    }();
    return shared;
}

const DialogScriptable* DialogCatalogue::Find(std::string_view id) const {
    for (const DialogScriptable& d : dialogs)
        if (d.id == id) return &d;
    return nullptr;
}

}  // namespace game
