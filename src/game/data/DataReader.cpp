/*
 * Reads game data from JSON and gathers problems as readable lines instead of stopping at the
 * first one. LoadDataFile reads and parses a file, then ForEachEntry wraps each list element in a
 * RecordReader and passes it to a callback, which pulls out typed fields. A field that fails adds
 * a fault carrying its place, and an entry with any fault is left out while the others still load.
 * The LoadReport runs through all steps and needs its file name set first, since each message
 * starts with it.
 */
#include "game/data/DataReader.h"

#include <cmath>
#include <cstdint>
#include <sstream>

#include "engine/assets/AssetFolder.h"
#include "engine/core/Log.h"

namespace game::data {

using engine::Json;

namespace {

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

/// "string", "number"... as JSON names its types.
std::string_view TypeName(const Json& j) {
    // The JSON library keeps 5 and 5.0 apart, so 5.0 is called a decimal number here and Int
    // refuses it.
    if (j.is_number_integer() || j.is_number_unsigned()) return "a whole number";
    if (j.is_number_float()) return "a decimal number";
    if (j.is_string()) return "text";
    if (j.is_boolean()) return "true/false";
    if (j.is_array()) return "a list";
    if (j.is_object()) return "an object";
    return "null";
}

}  // namespace

// A value that is not an object gets this one fault; Member then stays silent, so the log is not
// filled with a "missing" for each required field.
RecordReader::RecordReader(const Json& value_, std::string where_) : value(value_), where(std::move(where_)) {
    if (!value.is_object()) RecordFault("expected an object, found " + std::string(TypeName(value)));
}

bool RecordReader::Has(std::string_view field) const {
    return value.is_object() && value.find(field) != value.end();
}

std::string RecordReader::FieldPlace(std::string_view field) const {
    return where + ": field " + Quoted(field);
}

void RecordReader::Fault(std::string_view field, std::string_view what) {
    faults.push_back(FieldPlace(field) + ": " + std::string(what));
}

void RecordReader::RecordFault(std::string_view what) { faults.push_back(where + ": " + std::string(what)); }

// Copies a nested reader's faults behind this one's own, so a problem deep inside also counts
// against the outer entry. The inner places are kept as they were written.
void RecordReader::TakeFaults(const RecordReader& inner) {
    faults.insert(faults.end(), inner.faults.begin(), inner.faults.end());
}

void RecordReader::Expected(std::string_view field, std::string_view what, const Json& found) {
    faults.push_back(FieldPlace(field) + " has the wrong type: expected " + std::string(what) + ", found " +
                     std::string(TypeName(found)));
}

// Null means absent or not an object. A field present with the value null is returned, so it ends
// as a wrong type and not as missing, even when optional.
const Json* RecordReader::Member(std::string_view field, Need need) {
    if (!value.is_object()) return nullptr;
    auto it = value.find(field);
    if (it == value.end()) {
        if (need == Need::required) Fault(field, "missing");
        return nullptr;
    }
    return &*it;
}

// As in the other field readers, out is written only on success, so a default set beforehand
// survives. False alone does not tell an absent optional field from a faulty one; the fault list
// does.
bool RecordReader::Text(std::string_view field, std::string& out, Need need) {
    const Json* m = Member(field, need);
    if (m == nullptr) return false;
    if (!m->is_string()) {
        Expected(field, "text", *m);
        return false;
    }
    out = m->get_ref<const std::string&>();
    return true;
}

bool RecordReader::Bool(std::string_view field, bool& out, Need need) {
    const Json* m = Member(field, need);
    if (m == nullptr) return false;
    if (!m->is_boolean()) {
        Expected(field, "true or false", *m);
        return false;
    }
    out = m->get<bool>();
    return true;
}

bool RecordReader::Int(std::string_view field, int& out, Need need, int lo, int hi, bool clamp) {
    const Json* m = Member(field, need);
    if (m == nullptr) return false;
    int64_t v = 0;
    // Unsigned is tested first because the library counts unsigned numbers as integers too. Values
    // above INT64_MAX are capped there, as a plain conversion could turn them negative and pass
    // them off as too low.
    if (m->is_number_unsigned()) {
        const auto u = m->get<uint64_t>();
        v = u > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(u);
    } else if (m->is_number_integer()) {
        v = m->get<int64_t>();
    } else {
        Expected(field, "a whole number", *m);
        return false;
    }
    if (v < lo || v > hi) {
        if (!clamp) {
            Fault(field, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                             ", found " + std::to_string(v));
            return false;
        }
        // With a range of 0 to 10, 12 becomes 10 and -3 becomes 0, with no fault recorded.
        v = v < lo ? lo : hi;
    }
    // The value now lies between two ints, so the narrowing loses nothing.
    out = int(v);
    return true;
}

bool RecordReader::Float(std::string_view field, float& out, float lo, float hi, Need need) {
    const Json* m = Member(field, need);
    if (m == nullptr) return false;
    if (!m->is_number()) {
        Expected(field, "a number", *m);
        return false;
    }
    const double v = m->get<double>();
    // Whole numbers are accepted too. The range, ends included, is checked in double before
    // narrowing, and NaN needs its own test because it compares false with both limits.
    if (!std::isfinite(v) || v < double(lo) || v > double(hi)) {
        // A stream keeps small values legible where std::to_string would print 0.000001 and less
        // as zeros after six decimals.
        std::ostringstream s;
        s << "expected a number from " << lo << " to " << hi << ", found " << v;
        Fault(field, s.str());
        return false;
    }
    out = float(v);
    return true;
}

// Empty names hold a place without being selectable: with "red", "", "blue", the text "blue" gives
// 2 and an empty text is a fault. A value that is not text gets the same fault, listing the
// choices.
bool RecordReader::NameIndex(std::string_view field, std::span<const std::string_view> names,
                             std::size_t& index, Need need) {
    const Json* m = Member(field, need);
    if (m == nullptr) return false;
    if (m->is_string()) {
        const std::string& s = m->get_ref<const std::string&>();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (!names[i].empty() && names[i] == s) {
                index = i;
                return true;
            }
    }
    std::string list;
    for (std::string_view n : names) {
        if (n.empty()) continue;
        if (!list.empty()) list += ", ";
        list += n;
    }
    Fault(field, "expected one of " + list);
    return false;
}

bool RecordReader::Texts(std::string_view field, std::vector<std::string>& out, Need need) {
    const Json* m = Member(field, need);
    if (m == nullptr) return false;
    if (!m->is_array()) {
        Expected(field, "a list of texts", *m);
        return false;
    }
    // Items are collected aside, so a bad element leaves out as it was and not half filled.
    std::vector<std::string> items;
    items.reserve(m->size());
    for (std::size_t i = 0; i < m->size(); ++i) {
        const Json& e = (*m)[i];
        if (!e.is_string()) {
            Fault(field,
                  "element " + std::to_string(i) + ": expected text, found " + std::string(TypeName(e)));
            return false;
        }
        items.push_back(e.get<std::string>());
    }
    out = std::move(items);
    return true;
}

bool RecordReader::Array(std::string_view field, const Json*& out, Need need) {
    const Json* m = Member(field, need);
    if (m == nullptr) return false;
    if (!m->is_array()) {
        Expected(field, "a list", *m);
        return false;
    }
    // The pointer leads into the reader's JSON and must not outlive it; Object hands out its
    // pointer in the same way.
    out = m;
    return true;
}

bool RecordReader::Object(std::string_view field, const Json*& out, Need need) {
    const Json* m = Member(field, need);
    if (m == nullptr) return false;
    if (!m->is_object()) {
        Expected(field, "an object", *m);
        return false;
    }
    out = m;
    return true;
}

void LoadReport::Error(std::string line) {
    // Logging comes first because the next line moves the text away.
    engine::Log::Error(line);
    errors.push_back(std::move(line));
}

// root is replaced only after both checks pass; on failure it keeps its old content.
bool ParseDataFile(std::string_view text, Json& root, LoadReport& report) {
    std::string why;
    Json parsed;
    if (!engine::ParseJson(text, parsed, &why)) {
        report.Error(report.file + ": not valid JSON (" + why + "); nothing loaded from it");
        return false;
    }
    if (!parsed.is_object()) {
        report.Error(report.file + ": expected an object at the top, found " + std::string(TypeName(parsed)) +
                     "; nothing loaded from it");
        return false;
    }
    root = std::move(parsed);
    return true;
}

bool LoadDataFile(std::string_view relative, Json& root, LoadReport& report) {
    report.file = "assets/" + std::string(relative);
    std::string why;
    const auto text = engine::AssetFolder::ReadText(relative, &why);
    if (!text) {
        report.Error(report.file + ": cannot be read: " + why + "; the game runs without its entries");
        return false;
    }
    // Set before parsing, so it stays true for a file that was read but is not valid JSON.
    report.isFileRead = true;
    return ParseDataFile(*text, root, report);
}

void ForEachEntry(const Json& root, std::string_view list, std::string_view idField, LoadReport& report,
                  const std::function<bool(RecordReader&, std::size_t)>& read) {
    auto it = root.is_object() ? root.find(list) : root.end();
    if (it == root.end() || !it->is_array()) {
        report.Error(report.file + ": field " + Quoted(list) + ": expected the list of entries, found " +
                     (it == root.end() ? std::string("nothing") : std::string(TypeName(*it))));
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& entry = (*it)[i];
        std::string where = report.file + ": entry " + std::to_string(i);
        // The id only makes messages easier to trace; a missing or non-text one is no fault here
        // and is left to the callback.
        if (entry.is_object())
            if (auto id = entry.find(idField); id != entry.end() && id->is_string())
                where += " (" + Quoted(id->get_ref<const std::string&>()) + ")";
        RecordReader reader(entry, std::move(where));
        // The callback runs even for an entry that is not an object, and its true does not
        // outweigh a fault. One that stores the entry itself must look at the faults before doing
        // so.
        const bool kept = read(reader, i) && reader.ok();
        if (kept) {
            ++report.loaded;
            continue;
        }
        ++report.skipped;
        if (reader.ok()) continue;  // left out on purpose, without a fault
        // One line per entry: with three faults the first is shown, followed by "(and 2 more in
        // this entry)".
        std::string line = reader.Faults().front();
        if (reader.Faults().size() > 1)
            line += " (and " + std::to_string(reader.Faults().size() - 1) + " more in this entry)";
        report.Error(line + "; entry left out");
    }
}

bool IsSafeId(std::string_view id) {
    if (id.empty()) return false;
    for (char c : id) {
        // Plain char may be signed, so a byte such as 0xC3 could read as -61; converted it is 195
        // and falls under the non-ASCII test.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 128 || u < 32 || c == '/' || c == '*') return false;
    }
    return true;
}

}  // namespace game::data
