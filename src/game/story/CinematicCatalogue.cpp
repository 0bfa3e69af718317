/*
 * Turns the cinematics' JSON into checked records and looks them up by id. Both FromJson and Load
 * end in Read, which builds one entry at a time and hands its panels, questions and match to
 * helpers. Each helper reads with a reader of its own and passes the faults up with TakeFaults, so
 * a fault deep in a question rejects the whole cinematic. Load takes the permitted rivals from the
 * rival catalogue, and Shared keeps one loaded copy for the whole run.
 */
#include "game/story/CinematicCatalogue.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/core/Log.h"
#include "game/match/RivalCatalogue.h"

namespace game {

namespace {

// The order must follow the enumerators' values (noAnim is third and has value 2), as the reader
// is given nothing else to link a name to its value. The same holds for kPostWrongNames and
// PostWrongAction.
constexpr std::array<std::string_view, 3> kAnimNames{"leftToRight", "rightToLeft", "noAnim"};
constexpr std::array<std::string_view, 3> kPostWrongNames{"repeatPart", "repeatCinematic", "justContinue"};
constexpr std::array<std::string_view, 5> kMatchTypeNames{"undefined", "quickMatch", "storyMatch", "worldCup",
                                                          "storyModeMatch"};

// False means either no question or a faulty one; a faulty one also hands its faults to `part`,
// which is how the caller's result tells them apart.
bool ReadQuestion(data::RecordReader& part, QuestionScriptable& q) {
    const engine::Json* member = nullptr;
    if (!part.Object("question", member)) return false;
    data::RecordReader r(*member, part.FieldPlace("question"));
    r.Text("question", q.question, data::Need::required);
    // The count is checked only when the list itself was read, so one mistake is not reported
    // twice. Three answers pass, but rightAnswer may still name only the first two, 0 or 1.
    if (r.Texts("answers", q.answers, data::Need::required) && q.answers.size() < 2)
        r.Fault("answers", "expected two answers");
    r.Int("rightAnswer", q.rightAnswer, data::Need::required, 0, 1);
    r.Text("messageAfterWrong", q.messageAfterWrong, data::Need::required);
    r.Name("postWrongAction", q.postWrongAction, kPostWrongNames, data::Need::required);
    part.TakeFaults(r);
    return r.ok();
}

bool ReadPart(data::RecordReader& entry, const engine::Json& value, std::size_t index, CinematicPart& p) {
    // Panels are counted from 0 in the messages, so "panel 2" is the third one.
    data::RecordReader r(value, entry.FieldPlace("parts") + ": panel " + std::to_string(index));
    if (!r.IsObject()) {
        entry.Fault("parts", "panel " + std::to_string(index) + ": expected an object");
        return false;
    }
    r.Text("message", p.message, data::Need::required);
    r.Text("backgroundImg", p.backgroundImg, data::Need::required);
    r.Texts("imgItems", p.imgItems);
    r.Name("anim", p.anim, kAnimNames);
    r.Float("animDuration", p.animDuration, 0.f, 120.f);
    r.Float("messageDelay", p.messageDelay, 0.f, 60.f);
    QuestionScriptable q;
    // A faulty question is not stored, but its faults are already in `r`, so the panel fails as
    // well.
    if (ReadQuestion(r, q)) p.question = std::move(q);
    entry.TakeFaults(r);
    return r.ok();
}

bool ReadMatch(data::RecordReader& entry, std::span<const std::string> knownRivals, CinematicMatch& m) {
    const engine::Json* member = nullptr;
    if (!entry.Object("match", member)) return false;
    data::RecordReader r(*member, entry.FieldPlace("match"));
    // An empty list of rivals turns this check off, so text can be read without a rival catalogue.
    // A rival that could not be read is not looked up.
    if (r.Text("rival", m.rival, data::Need::required) && !knownRivals.empty() &&
        std::find(knownRivals.begin(), knownRivals.end(), m.rival) == knownRivals.end())
        r.Fault("rival", "\"" + m.rival + "\" is no rival uid of rivals.json");
    r.Int("goalsToWin", m.goalsToWin, data::Need::optional, 1, 99);
    // The start goals end at 98, one below the highest goalsToWin of 99.
    r.Int("playerStartGoals", m.playerStartGoals, data::Need::optional, 0, 98);
    r.Int("aiStartGoals", m.aiStartGoals, data::Need::optional, 0, 98);
    r.Bool("timedMatch", m.timedMatch);
    r.Int("secondsLeft", m.secondsLeft, data::Need::optional, 1, 3600);
    r.Text("fixedWinner", m.fixedWinner);
    r.Name("matchType", m.matchType, kMatchTypeNames);
    r.Text("storyId", m.storyId);
    entry.TakeFaults(r);
    return r.ok();
}

void Read(const engine::Json& root, std::span<const std::string> knownRivals,
          std::vector<CinematicScriptable>& out, data::LoadReport& report) {
    // Maps each accepted id to its entry's index, for the duplicate message.
    std::map<std::string, std::size_t, std::less<>> seen;
    data::ForEachEntry(root, "cinematics", "id", report, [&](data::RecordReader& r, std::size_t index) {
        CinematicScriptable c;
        if (r.Text("id", c.id, data::Need::required)) {
            if (!data::IsSafeId(c.id))
                r.Fault("id", "expected ASCII text without \"/\" or \"*\", not empty");
            else if (auto it = seen.find(c.id); it != seen.end())
                r.Fault("id", "\"" + c.id + "\" is already entry " + std::to_string(it->second));
        }
        const engine::Json* parts = nullptr;
        // The loop goes on after a bad panel, so one load reports the faults of all the panels.
        if (r.Array("parts", parts, data::Need::required))
            for (std::size_t i = 0; i < parts->size(); ++i) {
                CinematicPart p;
                if (ReadPart(r, (*parts)[i], i, p)) c.parts.push_back(std::move(p));
            }
        CinematicMatch m;
        if (ReadMatch(r, knownRivals, m)) c.match = std::move(m);
        if (!r.ok()) return false;
        // Only accepted entries claim their id: if entry 0 is faulty, entry 1 may use the same id;
        // if entry 0 is good, entry 1 is rejected. The id is copied here before the next line
        // moves `c` away.
        seen.emplace(c.id, index);
        out.push_back(std::move(c));
        return true;
    });
}

}  // namespace

// The span views an array with static storage, so callers may keep it.
std::span<const std::string_view> CinematicAnimationNames() { return kAnimNames; }
std::span<const std::string_view> PostWrongActionNames() { return kPostWrongNames; }

CinematicCatalogue CinematicCatalogue::FromJson(std::string_view text,
                                                std::span<const std::string> knownRivals,
                                                std::string_view fileName) {
    CinematicCatalogue c;
    c.report.file = fileName;
    // The text is already in hand, so the file counts as read even if parsing then fails and the
    // catalogue stays empty.
    c.report.isFileRead = true;
    engine::Json root;
    if (data::ParseDataFile(text, root, c.report)) Read(root, knownRivals, c.cinematics, c.report);
    return c;
}

CinematicCatalogue CinematicCatalogue::Load() {
    std::vector<std::string> rivals;
    // The uids are copied because the check takes a span of strings.
    for (const RivalDefinition& d : RivalCatalogue::Shared().All()) rivals.push_back(d.uid);
    CinematicCatalogue c;
    engine::Json root;
    if (data::LoadDataFile(kFile, root, c.report)) Read(root, rivals, c.cinematics, c.report);
    return c;
}

const CinematicCatalogue& CinematicCatalogue::Shared() {
    // Loaded and logged on the first call only; later changes to the file are not picked up.
    static const CinematicCatalogue shared = [] {
        CinematicCatalogue c = Load();
        engine::Log::Info(c.report.file, ": ", c.report.loaded, " cinematics");
        return c;
    }();
    return shared;
}

// Returns a pointer into the catalogue's own list, so it must not outlive the catalogue; an
// unknown id gives null. Read lets no id in twice, so the first match is the only one.
const CinematicScriptable* CinematicCatalogue::Find(std::string_view id) const {
    for (const CinematicScriptable& c : cinematics)
        if (c.id == id) return &c;
    return nullptr;
}

}  // namespace game
