/*
 * Reads the season's JSON into levels, kept in authored order, and two awarding dialogs, checking
 * reward and rival names against the catalogues passed in. FromJson and Load each start from an
 * empty catalogue and hand the parsed root to Read; Shared keeps one loaded copy for the process.
 * A fault in a level's own fields rejects that level, while a fault inside its match or reward is
 * read by a separate reader and costs just that part. Problems are collected as lines in report,
 * and reading goes on with the next part.
 */
#include "game/story/SeasonCatalogue.h"

#include <array>
#include <map>

#include "engine/core/Log.h"
#include "game/content/Sounds.h"
#include "game/data/ObjectCatalogue.h"
#include "game/match/RivalCatalogue.h"

namespace game {

namespace {

// The order must follow LevelType's values 0, 1 and 2, because LevelTypeNames hands this table out
// to be indexed by the enum.
constexpr std::array<std::string_view, 3> kLevelTypeNames{"match", "training", "special"};

/// {"powerUp": "hyperSpeed"} or {"object": "crown"}; false (with the reader's fault) otherwise.
bool ReadReward(data::RecordReader& r, const ObjectCatalogue& objects, Reward& out) {
    // The reward is built in a local and moved to out on success, so a failed read leaves the
    // caller's reward empty as it was; Read passes the level's own field here.
    Reward reward;
    std::string objectId, powerUp;
    // The power-up is looked for first and the object sits in the else branch, so an entry that
    // names both gives just the power-up.
    if (r.Text("powerUp", powerUp)) {
        reward.powerUp = PowerUpByName(powerUp);
        if (reward.powerUp == PowerUp::none) {
            r.Fault("powerUp", "expected one of the five power-ups, found \"" + powerUp + "\"");
            return false;
        }
    } else if (r.Text("object", objectId, data::Need::optional)) {
        const UnlockableObject* o = objects.Find(objectId);
        if (!o) {
            r.Fault("object", "\"" + objectId + "\" names no object of objects.json");
            return false;
        }
        if (o->consumable) {
            r.Fault("object", "\"" + objectId + "\" is consumable: a level reward is unlocked for good");
            return false;
        }
        reward.objectId = objectId;
    } else {
        // A false return must have recorded a fault first: DropPart and ReadDialog take
        // Faults().front(), which needs a list that is not empty.
        r.RecordFault("expected a member \"powerUp\" or \"object\"");
        return false;
    }
    out = std::move(reward);
    return true;
}

// Reads a match in two passes, first types and ranges of single fields, then the rules between
// fields. The result goes to out only when both pass, so a half-read match never reaches a level.
bool ReadMatch(data::RecordReader& r, const RivalCatalogue& rivals, SeasonMatch& out) {
    SeasonMatch m;
    r.Text("rival", m.rival);
    r.Texts("rivals", m.rivals);
    r.Int("goalsPerRival", m.goalsPerRival, data::Need::optional, 0, 99);
    r.Int("goalsToWin", m.goalsToWin, data::Need::optional, 1, 99);
    r.Int("playerStartGoals", m.playerStartGoals, data::Need::optional, 0, 98);
    r.Int("aiStartGoals", m.aiStartGoals, data::Need::optional, 0, 98);
    r.Bool("timedMatch", m.timedMatch);
    r.Int("secondsLeft", m.secondsLeft, data::Need::optional, 1, 3600);
    // Stops before the cross checks, which would otherwise compare defaults standing in for fields
    // that failed to read and add misleading faults.
    if (!r.ok()) return false;
    if (m.rival.empty() && m.rivals.empty()) r.RecordFault("expected a \"rival\" or \"rivals\"");
    if (!m.rival.empty() && !rivals.FindByUid(m.rival))
        r.Fault("rival", "\"" + m.rival + "\" names no rival of rivals.json");
    for (const std::string& uid : m.rivals)
        if (!rivals.FindByUid(uid)) r.Fault("rivals", "\"" + uid + "\" names no rival of rivals.json");
    // goalsPerRival defaults to 0, so a list of rivals without that field is refused here.
    if (!m.rivals.empty() && m.goalsPerRival < 1)
        r.Fault("goalsPerRival", "several rivals need goalsPerRival of 1 or more");
    // With goalsToWin at its default of 3, a start of 2 goals is accepted and a start of 3 is
    // refused, since that side would have won before kick-off. A timed match skips the test.
    if (!m.timedMatch && (m.playerStartGoals >= m.goalsToWin || m.aiStartGoals >= m.goalsToWin))
        r.RecordFault("a side starts with the goals that win the match");
    if (!r.ok()) return false;
    out = std::move(m);
    return true;
}

/// A part of a level that has a fault: one line, and the level goes on without it.
void DropPart(data::LoadReport& report, const data::RecordReader& inner, std::string_view what) {
    // Just the first fault is reported, even when ReadMatch recorded several, to keep one line per
    // lost part.
    report.Error(inner.Faults().front() + "; the level keeps its place without its " + std::string(what));
}

void ReadDialog(const engine::Json* json, const ObjectCatalogue& objects, std::string where,
                data::LoadReport& report, DialogScriptable& out) {
    if (!json) {
        report.Error(where + ": missing; the season's award is shown without words");
        return;
    }
    data::RecordReader r(*json, where);
    DialogScriptable d;
    // Read has already set the id and backdrop in out. They are carried over because out is
    // replaced as a whole at the end.
    d.id = out.id;
    d.backdrop = out.backdrop;
    r.Texts("messages", d.messages, data::Need::required);
    const engine::Json* delays = nullptr;
    // An entry that is no number, or is negative, becomes 0 instead of being skipped, so the
    // delays after it keep their index: 1.5, "x", -2 is stored as 1.5, 0, 0.
    if (r.Array("delayPerMessage", delays))
        for (const engine::Json& v : *delays)
            d.delayPerMessage.push_back(v.is_number() ? std::max(0.f, v.get<float>()) : 0.f);
    const engine::Json* rewards = nullptr;
    if (r.Array("rewards", rewards))
        for (std::size_t i = 0; i < rewards->size(); ++i) {
            // Each reward gets its own reader. A bad one is logged and left out without marking r
            // as faulty, so the dialog keeps its messages and its other rewards.
            data::RecordReader rr((*rewards)[i], r.FieldPlace("rewards") + ": element " + std::to_string(i));
            Reward reward;
            if (ReadReward(rr, objects, reward))
                d.rewards.push_back(std::move(reward));
            else
                report.Error(rr.Faults().front() + "; reward left out");
        }
    // A fault in the dialog's own fields, such as absent messages, discards what was read and
    // leaves out with just its id and backdrop.
    if (!r.ok()) {
        report.Error(r.Faults().front());
        return;
    }
    out = std::move(d);
}

}  // namespace

std::span<const std::string_view> LevelTypeNames() { return kLevelTypeNames; }

void SeasonCatalogue::Read(const engine::Json& root, const ObjectCatalogue& objects,
                           const RivalCatalogue& rivals) {
    std::map<std::string, std::size_t, std::less<>> seen;
    data::ForEachEntry(root, "levels", "id", report, [&](data::RecordReader& r, std::size_t index) {
        SeasonLevel l;
        if (r.Text("id", l.id, data::Need::required)) {
            // "none" is refused as an id because StoryModeManager reads that value, in the stored
            // last played level, as no level at all.
            if (!data::IsSafeId(l.id) || l.id == "none")
                r.Fault("id", "expected ASCII text without \"/\" or \"*\", not empty and not \"none\"");
            else if (auto it = seen.find(l.id); it != seen.end())
                r.Fault("id", "\"" + l.id + "\" is already entry " + std::to_string(it->second));
        }
        r.Name("type", l.type, kLevelTypeNames, data::Need::required);
        r.Text("levelMusic", l.levelMusic);
        const engine::Json* match = nullptr;
        const engine::Json* reward = nullptr;
        r.Object("match", match);
        r.Text("training", l.trainingId);
        r.Object("reward", reward);
        // Nothing has been added to levels yet, so a false return drops the entry whole, and the
        // next accepted level takes the index it would have had.
        if (!r.ok()) return false;
        if (match) {
            data::RecordReader m(*match, r.FieldPlace("match"));
            SeasonMatch read;
            if (ReadMatch(m, rivals, read))
                l.match = std::move(read);
            else
                DropPart(report, m, "match");
        }
        // The test is on the match that was read, not on the JSON member, so a level whose match
        // was just dropped can still keep its training.
        if (l.match && !l.trainingId.empty()) {
            report.Error(r.FieldPlace("training") +
                         ": a level is a match or a training; the training is dropped");
            l.trainingId.clear();
        }
        if (!l.trainingId.empty() && !data::IsSafeId(l.trainingId)) {
            report.Error(r.FieldPlace("training") + ": not a safe id; the level keeps its place without it");
            l.trainingId.clear();
        }
        // Runs after the parts above had their chance to be dropped, so it judges what is left of
        // the level.
        if (!l.match && l.trainingId.empty())
            report.Error(r.Where() + ": neither a match nor a training; the level shows as not playable");
        if (reward) {
            data::RecordReader rr(*reward, r.FieldPlace("reward"));
            if (!ReadReward(rr, objects, l.reward)) DropPart(report, rr, "reward");
        }
        if (!l.levelMusic.empty() && !Sounds::IsMusic(l.levelMusic)) {
            report.Error(r.FieldPlace("levelMusic") + ": \"" + l.levelMusic +
                         "\" is no music loop; the level plays the default music");
            l.levelMusic.clear();
        }
        // The id is recorded before the level is moved away, since l.id can't be relied on
        // afterwards. Rejected entries never get here, so they do not reserve their id.
        seen.emplace(l.id, index);
        levels.push_back(std::move(l));
        return true;
    });
    const engine::Json* dialogs = nullptr;
    if (root.is_object())
        if (auto it = root.find("awardingDialogs"); it != root.end() && it->is_object()) dialogs = &*it;
    auto member = [&](const char* name) -> const engine::Json* {
        if (!dialogs) return nullptr;
        auto it = dialogs->find(name);
        return it != dialogs->end() ? &*it : nullptr;
    };
    // Set before ReadDialog runs, so a dialog that is missing or faulty still carries its id and
    // backdrop.
    basicDialog.id = "season1Basic";
    allStarsDialog.id = "season1AllStars";
    basicDialog.backdrop = allStarsDialog.backdrop = "podium";
    ReadDialog(member("basic"), objects, report.file + ": awardingDialogs.basic", report, basicDialog);
    ReadDialog(member("allStars"), objects, report.file + ": awardingDialogs.allStars", report,
               allStarsDialog);
}

SeasonCatalogue SeasonCatalogue::FromJson(std::string_view text, const ObjectCatalogue& objects,
                                          const RivalCatalogue& rivals, std::string_view fileName) {
    SeasonCatalogue c;
    c.report.file = fileName;
    c.report.isFileRead = true;
    engine::Json root;
    // When parsing fails, Read is not run: the catalogue is returned with no levels and the cause
    // in its report.
    if (data::ParseDataFile(text, root, c.report)) c.Read(root, objects, rivals);
    return c;
}

SeasonCatalogue SeasonCatalogue::Load() {
    SeasonCatalogue c;
    engine::Json root;
    if (data::LoadDataFile(kFile, root, c.report))
        c.Read(root, ObjectCatalogue::Shared(), RivalCatalogue::Shared());
    return c;
}

const SeasonCatalogue& SeasonCatalogue::Shared() {
    // A function-local static is initialised once, even with several threads calling, so the file
    // is loaded and the line logged a single time.
    static const SeasonCatalogue shared = [] {
        SeasonCatalogue c = Load();
        engine::Log::Info(c.report.file, ": ", c.report.loaded, " levels");
        return c;
    }();
    return shared;
}

}  // namespace game
