#pragma once
// Reading authored data files and JSON records by field, typed and without exceptions. Every fault is
// one line naming where it sits, the field and what was expected:
//   assets/objects.json: entry 12 ("cap-red"): field "rareness": expected one of common, rare, ultraRare,
//   special
// A catalogue skips an entry with a fault (one line for it) and keeps the rest; a record (the match
// description) decides for itself what a fault costs.
#include <climits>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace game::data {

/// What a missing member means to a reader.
enum class Need { optional, required };

/// Reads the members of one JSON value that should be an object. A getter returns true when the
/// member was there and read into out; a missing optional member returns false with out untouched,
/// and a missing required member or a member of the wrong type or range records a fault. Never throws.
class RecordReader {
public:
    /// where names the record in messages (e.g. `assets/rivals.json: entry 2 ("rival_lento")`).
    RecordReader(const engine::Json& value, std::string where);

    [[nodiscard]] bool IsObject() const { return value.is_object(); }
    [[nodiscard]] bool Has(std::string_view field) const;

    bool Text(std::string_view field, std::string& out, Need need = Need::optional);
    bool Bool(std::string_view field, bool& out, Need need = Need::optional);
    /// A whole number; outside [lo, hi] it is clamped when clamp, else refused with a fault.
    bool Int(std::string_view field, int& out, Need need = Need::optional, int lo = INT_MIN, int hi = INT_MAX,
             bool clamp = false);
    /// Any finite number in [lo, hi].
    bool Float(std::string_view field, float& out, float lo, float hi, Need need = Need::optional);
    /// A text that is one of names; out is the enumeration member whose value is its index.
    template <class E>
    bool Name(std::string_view field, E& out, std::span<const std::string_view> names,
              Need need = Need::optional) {
        std::size_t index = 0;
        if (!NameIndex(field, names, index, need)) return false;
        out = static_cast<E>(index);
        return true;
    }
    /// An enumeration written as its number, 0 … last.
    template <class E>
    bool Number(std::string_view field, E& out, int last, Need need = Need::optional) {
        int v = 0;
        if (!Int(field, v, need, 0, last)) return false;
        out = static_cast<E>(v);
        return true;
    }
    /// Texts; an element of another type is a fault and leaves out untouched.
    bool Texts(std::string_view field, std::vector<std::string>& out, Need need = Need::optional);
    /// The member itself when it is an array / an object (a pointer into the value read).
    bool Array(std::string_view field, const engine::Json*& out, Need need = Need::optional);
    bool Object(std::string_view field, const engine::Json*& out, Need need = Need::optional);

    /// Records a fault of this record's field in the usual form (a rule the caller checks itself).
    void Fault(std::string_view field, std::string_view what);
    /// Records a fault of the record as a whole.
    void RecordFault(std::string_view what);
    /// Takes over the faults of a reader of a member of this record (placed at FieldPlace(member)).
    void TakeFaults(const RecordReader& inner);

    /// Where field sits, as messages write it: `<where>: field "<field>"`.
    [[nodiscard]] std::string FieldPlace(std::string_view field) const;
    [[nodiscard]] const std::string& Where() const { return where; }
    [[nodiscard]] bool ok() const { return faults.empty(); }
    [[nodiscard]] const std::vector<std::string>& Faults() const { return faults; }

private:
    const engine::Json* Member(std::string_view field, Need need);
    bool NameIndex(std::string_view field, std::span<const std::string_view> names, std::size_t& index,
                   Need need);
    void Expected(std::string_view field, std::string_view what, const engine::Json& found);

    const engine::Json& value;
    std::string where;
    std::vector<std::string> faults;
};

/// What loading one data file found: each fault one line (also written to the log as an error).
struct LoadReport {
    std::string file;  // as messages name it, e.g. "assets/objects.json"
    std::vector<std::string> errors;
    int loaded = 0;   // entries kept
    int skipped = 0;  // entries left out for a fault
    bool isFileRead = false;

    void Error(std::string line);
};

/// The root of a data file's text, or null with one line in report (malformed JSON, not an object).
[[nodiscard]] bool ParseDataFile(std::string_view text, engine::Json& root, LoadReport& report);

/// Reads file `relative` of the data folder into root; missing, unreadable or malformed gives false
/// with one line in report. report.file is set to "assets/<relative>".
[[nodiscard]] bool LoadDataFile(std::string_view relative, engine::Json& root, LoadReport& report);

/// Calls read(reader, index) for each element of the array member `list` of root, each with a reader
/// placed at `<file>: entry <index> ("<id>")` (the id from member idField, when it is text). An entry
/// whose reader holds faults afterwards is counted as skipped and its first fault reported; read
/// returns whether the entry was kept. A missing or non-array list is one fault and no entries.
void ForEachEntry(const engine::Json& root, std::string_view list, std::string_view idField,
                  LoadReport& report, const std::function<bool(RecordReader&, std::size_t)>& read);

/// Whether text is a safe identifier for the secure store: ASCII, not empty, no "/" and no "*".
[[nodiscard]] bool IsSafeId(std::string_view id);

}  // namespace game::data
