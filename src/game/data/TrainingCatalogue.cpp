/*
 * Reads the training exercises and the scenes they are played in, checking each against the other.
 * Read goes through the praise words, then the scenes, then the trainings, because a training is
 * kept only if its scene was kept and is for the same exercise. The helpers above it read the
 * members one kind of course needs and record faults in the entry's reader, whose state then
 * decides whether the entry stays. Shared loads the data once for the process, and the two finders
 * return pointers into its lists.
 */
#include "game/data/TrainingCatalogue.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/StartupProfile.h"

namespace game {

namespace {

// Indexed by TrainingType: the reader casts a name's position to the enumeration, and the mismatch
// message in Read looks names up the other way. The order must follow the enumeration.
constexpr std::array<std::string_view, 6> kTypeNames{"coneSkip",       "longShot",         "juggle",
                                                     "movingLongshot", "defendedLongshot", "passing"};
// Position gives the MinOrMax value, so "min" has to stay first as long as that member is 0.
constexpr std::array<std::string_view, 2> kMinOrMaxNames{"min", "max"};
constexpr float kFar = 1000.f;  // any position or threshold beyond this is a typing slip

/// A point on the ground written [x, z].
bool ReadPoint(const engine::Json& j, engine::Vec2& out) {
    // The size is tested before the elements are indexed. On failure out keeps its old value, and
    // the caller words the fault.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    const float x = j[0].get<float>(), z = j[1].get<float>();
    // The finite test is needed beside the range test, because comparing NaN with kFar is false
    // and would let it pass.
    if (!std::isfinite(x) || !std::isfinite(z) || std::abs(x) > kFar || std::abs(z) > kFar) return false;
    out = engine::Vec2(x, z);
    return true;
}

// Returns true only when a point was read. An absent optional member leaves out at the default the
// caller put there, while a malformed one is a fault even when optional.
bool Point(data::RecordReader& r, std::string_view field, engine::Vec2& out, data::Need need) {
    const engine::Json* j = nullptr;
    if (!r.Has(field) && need == data::Need::optional) return false;
    if (!r.Array(field, j, need)) return false;
    if (ReadPoint(*j, out)) return true;
    r.Fault(field, "expected a point [x, z] of two numbers within ±1000");
    return false;
}

/// Reads each object of the array member field with read(inner reader); faults are taken over.
template <class F>
void Objects(data::RecordReader& r, std::string_view field, F&& read) {
    const engine::Json* list = nullptr;
    // The list is optional: when it is absent nothing is read and no fault arises, so a caller
    // that needs elements has to check the count afterwards.
    if (!r.Array(field, list)) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Places the inner reader inside the outer one, so messages about the second gate start
        // with the entry followed by: field "gates"[1].
        data::RecordReader inner((*list)[i], r.FieldPlace(field) + "[" + std::to_string(i) + "]");
        if (!inner.IsObject()) {
            r.Fault(field, "element " + std::to_string(i) + " is not an object");
            continue;
        }
        read(inner);
        // Without this the element's faults would vanish with inner, and r.ok() would still accept
        // the entry.
        r.TakeFaults(inner);
    }
}

// Elements are appended even when one of their members was faulty. That does no harm, because the
// fault reaches r and Read then drops the whole scene.
void ReadConeCourse(data::RecordReader& r, TrainingSceneDefinition& s) {
    (void)Point(r, "player", s.playerStart, data::Need::required);
    (void)Point(r, "ball", s.ballStart, data::Need::required);
    if (const engine::Json* cones = nullptr; r.Array("cones", cones)) {
        for (const engine::Json& c : *cones) {
            engine::Vec2 p{0.f};
            if (!ReadPoint(c, p)) {
                r.Fault("cones", "expected points [x, z] of two numbers within ±1000");
                // Stops at the first bad point, so a badly written list gives one fault instead of
                // one for each cone.
                break;
            }
            s.cones.push_back(p);
        }
    }
    Objects(r, "gates", [&](data::RecordReader& g) {
        ConeGate gate;
        (void)Point(g, "at", gate.position, data::Need::required);
        // Width and yaw are optional and keep ConeGate's defaults when absent; a value outside the
        // bounds is a fault and is not clamped.
        g.Float("width", gate.width, 0.5f, 20.f);
        g.Float("yaw", gate.yaw, -360.f, 360.f);
        s.gates.push_back(gate);
    });
    Objects(r, "movers", [&](data::RecordReader& m) {
        ConeMover mover;
        (void)Point(m, "at", mover.position, data::Need::required);
        // An absent axis means movement along z; another text than "x" or "z" is a fault.
        std::string axis = "z";
        if (m.Text("axis", axis) && axis != "x" && axis != "z") m.Fault("axis", "expected \"x\" or \"z\"");
        mover.alongX = axis == "x";
        m.Float("min", mover.minPoint, -kFar, kFar, data::Need::required);
        m.Float("max", mover.maxPoint, -kFar, kFar, data::Need::required);
        m.Float("seconds", mover.seconds, 0.2f, 60.f);
        s.movers.push_back(mover);
    });
    // Gates come through the optional list reader, so an absent or empty list is caught here.
    if (s.gates.empty()) r.Fault("gates", "a cone course needs at least one gate (the last one finishes it)");
}

/// An area written [[x, z], [x, z]] (two corners, in any order), at least a metre each way.
bool Area(data::RecordReader& r, std::string_view field, TrainingArea& out) {
    // Unlike Point, this has no optional form: a missing area is a fault.
    const engine::Json* j = nullptr;
    if (!r.Array(field, j, data::Need::required)) return false;
    engine::Vec2 a{0.f}, b{0.f};
    if (j->size() != 2 || !ReadPoint((*j)[0], a) || !ReadPoint((*j)[1], b)) {
        r.Fault(field, "expected two corners [[x, z], [x, z]] within ±1000");
        return false;
    }
    // Sorting each coordinate separately lets any two opposite corners be written. [5, -2] and [1,
    // 3] become min (1, -2) and max (5, 3), an area 4 by 5. The y component of these vectors holds
    // the file's z.
    out = {glm::min(a, b), glm::max(a, b)};
    // out has already been overwritten at this point, so on false its content must not be used.
    if (out.max.x - out.min.x < 1.f || out.max.y - out.min.y < 1.f) {
        r.Fault(field, "expected an area at least 1 wide each way");
        return false;
    }
    return true;
}

/// The shooting and passing courses: the footballer's start, its area, the receiver's area and the
/// defenders, as each exercise needs them.
void ReadShotCourse(data::RecordReader& r, TrainingSceneDefinition& s) {
    // A defended long shot starts from a given point, so "player" is required and no area is read.
    // The other exercises need an area and may leave "player" out.
    const bool fixedStart = s.exercise == TrainingType::defendedLongshot;
    // Set before the read so that it remains as the start when an optional "player" is absent.
    s.playerStart = engine::Vec2(-6.f, 0.f);
    (void)Point(r, "player", s.playerStart, fixedStart ? data::Need::required : data::Need::optional);
    if (!fixedStart) (void)Area(r, "area", s.area);
    if (s.exercise == TrainingType::passing) (void)Area(r, "passArea", s.passArea);
    // longShot and movingLongshot end here, so a "defenders" list in such a scene is not looked
    // at.
    if (s.exercise != TrainingType::passing && s.exercise != TrainingType::defendedLongshot) return;
    Objects(r, "defenders", [&](data::RecordReader& d) {
        TrainingDefender defender;
        (void)Point(d, "at", defender.position, data::Need::required);
        d.Float("speed", defender.moveSpeed, 0.5f, 12.f);
        s.defenders.push_back(defender);
    });
    // Passing may do without defenders; the defended long shot may not.
    if (fixedStart && s.defenders.empty())
        r.Fault("defenders", "a defended long shot needs at least one defender");
}

}  // namespace

std::span<const std::string_view> TrainingTypeNames() { return kTypeNames; }
std::span<const std::string_view> MinOrMaxNames() { return kMinOrMaxNames; }

// With max the limits rise from three stars to one, so 10, 15, 20 passes and 20, 15, 10 fails;
// with min it is the reverse. Equal neighbours are allowed, and a value that is not finite fails
// in both directions.
bool AreThresholdsOrdered(MinOrMax direction, float three, float two, float one) {
    if (!std::isfinite(three) || !std::isfinite(two) || !std::isfinite(one)) return false;
    return direction == MinOrMax::max ? three <= two && two <= one : three >= two && two >= one;
}

void TrainingCatalogue::Read(const engine::Json& root) {
    // Praise words are optional: a missing or wrongly typed list is passed over, and so are empty
    // or non-text elements, without a line in the report.
    if (auto words = root.find("praiseWords"); words != root.end() && words->is_array())
        for (const engine::Json& w : *words)
            if (w.is_string() && !w.get_ref<const std::string&>().empty())
                praiseWords.push_back(w.get<std::string>());

    // A scene's id → its entry in the file (for messages) and its place among the scenes kept (an entry
    // left out shifts the later ones, so the two differ).
    struct SeenScene {
        std::size_t entry, kept;
    };
    std::map<std::string, SeenScene, std::less<>> seenScenes;
    // Scenes must be complete before the trainings below are read, since those look their scene up
    // in seenScenes.
    data::ForEachEntry(root, "scenes", "id", report, [&](data::RecordReader& r, std::size_t index) {
        TrainingSceneDefinition s;
        if (r.Text("id", s.id, data::Need::required)) {
            if (!data::IsSafeId(s.id))
                r.Fault("id", "expected ASCII text without \"/\" or \"*\", not empty");
            else if (auto it = seenScenes.find(s.id); it != seenScenes.end())
                r.Fault("id", "\"" + s.id + "\" is already entry " + std::to_string(it->second.entry));
        }
        r.Name("exercise", s.exercise, kTypeNames, data::Need::required);
        // The exercise selects which members are read next. After a failed read it would still
        // hold its default and might lead to the wrong course.
        if (!r.ok()) return false;
        if (s.exercise == TrainingType::coneSkip) ReadConeCourse(r, s);
        if (s.exercise == TrainingType::longShot || s.exercise == TrainingType::movingLongshot ||
            s.exercise == TrainingType::passing || s.exercise == TrainingType::defendedLongshot)
            ReadShotCourse(r, s);
        // Juggling has no course to read, just two optional tuning values.
        if (s.exercise == TrainingType::juggle) {
            r.Float("footRadius", s.footRadius, 0.15f, 0.6f);
            r.Float("ballBounciness", s.ballBounciness, 0.f, 0.95f);
        }
        if (!r.ok()) return false;
        // Done before the push and the move: scenes.size() is then the index this scene is about
        // to get, and s.id is still intact. If entry 1 of three was dropped, entry 2 is stored
        // with kept 1.
        seenScenes.emplace(s.id, SeenScene{index, scenes.size()});
        scenes.push_back(std::move(s));
        return true;
    });

    // Training ids have their own map, so a training and a scene may share an id.
    std::map<std::string, std::size_t, std::less<>> seen;
    data::ForEachEntry(
        root, "trainings", "trainingId", report, [&](data::RecordReader& r, std::size_t index) {
            TrainingDefinition t;
            if (r.Text("trainingId", t.trainingId, data::Need::required)) {
                if (!data::IsSafeId(t.trainingId))
                    r.Fault("trainingId", "expected ASCII text without \"/\" or \"*\", not empty");
                else if (auto it = seen.find(t.trainingId); it != seen.end())
                    r.Fault("trainingId",
                            "\"" + t.trainingId + "\" is already entry " + std::to_string(it->second));
            }
            r.Text("sceneId", t.sceneId);
            r.Name("trainingType", t.trainingType, kTypeNames, data::Need::required);
            // An absent or empty field is accepted; a written one must match an element of
            // kPitches exactly.
            if (r.Text("field", t.field) && !t.field.empty() &&
                std::find(std::begin(kPitches), std::end(kPitches), t.field) == std::end(kPitches))
                r.Fault("field", "\"" + t.field + "\" names no pitch (TrainingPitch)");
            r.Name("minOrMax", t.minOrMax, kMinOrMaxNames, data::Need::required);
            if (r.Text("successMeasure", t.successMeasure, data::Need::required) && t.successMeasure.empty())
                r.Fault("successMeasure", "expected the unit word, found empty text");
            // The star limits may reach ten times kFar either way, so from -10000 to 10000.
            r.Float("threeStarsMoM", t.threeStarsMoM, -kFar * 10, kFar * 10, data::Need::required);
            r.Float("twoStarsMoM", t.twoStarsMoM, -kFar * 10, kFar * 10, data::Need::required);
            r.Float("oneStarMoM", t.oneStarMoM, -kFar * 10, kFar * 10, data::Need::required);
            r.Text("trainingTip", t.trainingTip);
            // The checks below compare several members with each other, which makes sense only
            // once all the required ones were read.
            if (!r.ok()) return false;
            if (!AreThresholdsOrdered(t.minOrMax, t.threeStarsMoM, t.twoStarsMoM, t.oneStarMoM))
                r.Fault("threeStarsMoM", t.minOrMax == MinOrMax::max
                                             ? "thresholds out of order: for max, three ≤ two ≤ one stars"
                                             : "thresholds out of order: for min, three ≥ two ≥ one stars");
            const std::string& sceneId = t.ResolvedSceneId();
            const auto scene = seenScenes.find(sceneId);
            // A scene dropped for a fault is not in seenScenes, so trainings that use it are
            // dropped as well. The fault names "trainingId" when the entry wrote no "sceneId".
            if (scene == seenScenes.end())
                r.Fault(t.sceneId.empty() ? "trainingId" : "sceneId",
                        "no props group \"TrainingScene-" + sceneId + "\" in \"scenes\"");
            else if (scenes[scene->second.kept].exercise != t.trainingType)
                r.Fault("trainingType",
                        "the props group \"TrainingScene-" + sceneId + "\" is for " +
                            std::string(kTypeNames[std::size_t(scenes[scene->second.kept].exercise)]));
            if (!r.ok()) return false;
            // Copies the id before t is moved from. Trainings that were refused do not reserve
            // their id.
            seen.emplace(t.trainingId, index);
            trainings.push_back(std::move(t));
            return true;
        });
}

// No file is opened here, so the report's name and isFileRead are filled in by hand. Text that
// does not parse leaves the lists empty, with a line in the report.
TrainingCatalogue TrainingCatalogue::FromJson(std::string_view text, std::string_view fileName) {
    TrainingCatalogue c;
    c.report.file = fileName;
    c.report.isFileRead = true;
    engine::Json root;
    if (data::ParseDataFile(text, root, c.report)) c.Read(root);
    return c;
}

TrainingCatalogue TrainingCatalogue::Load() {
    TrainingCatalogue c;
    engine::Json root;
    if (data::LoadDataFile(kFile, root, c.report)) c.Read(root);
    return c;
}

const TrainingCatalogue& TrainingCatalogue::Shared() {
    // The lambda runs at the first call and the result stays for the whole process, even when
    // loading failed and left it empty.
    static const TrainingCatalogue shared = [] {
        const engine::StartupProfile::Scope profile("data");
        const auto began = std::chrono::steady_clock::now();
        TrainingCatalogue c = Load();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        // Multiplying by 100, rounding and dividing again keeps two decimals: 3.14159 ms is logged
        // as 3.14.
        engine::Log::Info(c.report.file, ": ", c.report.loaded, " trainings and props groups (",
                          std::round(ms * 100.0) / 100.0, " ms)");
        return c;
    }();
    return shared;
}

// A linear search in file order. Read refuses repeated ids, so at most one training can match.
const TrainingDefinition* TrainingCatalogue::Find(std::string_view trainingId) const {
    for (const TrainingDefinition& t : trainings)
        if (t.trainingId == trainingId) return &t;
    return nullptr;
}

// Expects the scene's own id. A training that leaves "sceneId" out has to be looked up through its
// ResolvedSceneId(), as Read does.
const TrainingSceneDefinition* TrainingCatalogue::FindScene(std::string_view sceneId) const {
    for (const TrainingSceneDefinition& s : scenes)
        if (s.id == sceneId) return &s;
    return nullptr;
}

}  // namespace game
