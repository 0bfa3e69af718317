#pragma once
// The collectable objects as authored in assets/objects.json: identifier, category, Spanish name,
// rareness, consumable flag and quantity. Loaded once per process; a shop, a save check or the
// dressing reads it without the renderer (the looks are generated from the same ids in content/).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/collection/ObjectTypes.h"
#include "game/data/DataReader.h"

namespace game {

/// One object's description.
struct UnlockableObject {
    std::string id;  // the key of everything saved about it: ASCII, no "/" or "*"
    ObjectCategory category = ObjectCategory::head;
    std::string displayName;  // Spanish
    Rareness rareness = Rareness::common;
    bool consumable = false;  // used up instead of unlocked
    int quantity = 1;         // carried by a consumable
};

class ObjectCatalogue {
public:
    /// The file's name inside the data folder.
    static constexpr std::string_view kFile = "objects.json";

    /// Reads a catalogue from text; fileName names it in messages. Entries with a fault are left out
    /// with one line each in the report; never throws.
    [[nodiscard]] static ObjectCatalogue FromJson(std::string_view text,
                                                  std::string_view fileName = "assets/objects.json");
    /// Reads the data folder's file; a missing or malformed file gives an empty catalogue and a line.
    [[nodiscard]] static ObjectCatalogue Load();
    /// The catalogue of the data folder, loaded at the first call.
    [[nodiscard]] static const ObjectCatalogue& Shared();

    /// Every object in the file's order.
    [[nodiscard]] std::span<const UnlockableObject> All() const { return objects; }
    /// The object with that id, or null.
    [[nodiscard]] const UnlockableObject* Find(std::string_view id) const;
    [[nodiscard]] const data::LoadReport& Report() const { return report; }

private:
    void Read(const engine::Json& root);

    std::vector<UnlockableObject> objects;
    data::LoadReport report;
};

/// The member names of the enumerations, indexed by value (what the data files write).
[[nodiscard]] std::span<const std::string_view> ObjectCategoryNames();
[[nodiscard]] std::span<const std::string_view> RarenessNames();
[[nodiscard]] std::span<const std::string_view> SkinColorNames();

}  // namespace game
