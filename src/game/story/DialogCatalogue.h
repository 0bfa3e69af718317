#pragma once
// The dialogs as authored in assets/dialogs.json: messages shown one after another in the message
// panel over a staged backdrop, each after its own delay, and the rewards granted at the end.
//
//   {"dialogs": [{"id": "seasonCompleted1", "backdrop": "podium",
//                 "messages": ["¡Enhorabuena!", "…"], "delayPerMessage": [0.5, 0],
//                 "rewards": [{"powerUp": "giantGoal"}, {"object": "cap-gold"}]}]}
//
// A missing delay counts as 0 s (a shorter `delayPerMessage` is allowed); `rewards` may be empty.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataReader.h"
#include "game/story/Reward.h"

namespace game {

class ObjectCatalogue;

/// One dialog.
struct DialogScriptable {
    std::string id;                      // unique; the season map and the stories name dialogs by it
    std::string backdrop;                // the staged set it plays over (a name of DialogBackdrops)
    std::vector<std::string> messages;   // Spanish, in order; at least one
    std::vector<float> delayPerMessage;  // seconds before each message (same index), 0–60
    std::vector<Reward> rewards;         // granted at the end; may be empty
};

class DialogCatalogue {
public:
    static constexpr std::string_view kFile = "dialogs.json";

    /// Reads dialogs from text, checking reward objects against objects. An entry with a fault is
    /// left out with one line; never throws.
    [[nodiscard]] static DialogCatalogue FromJson(std::string_view text, const ObjectCatalogue& objects,
                                                  std::string_view fileName = "assets/dialogs.json");
    /// Reads the data folder's file against the shared object catalogue.
    [[nodiscard]] static DialogCatalogue Load();
    /// The catalogue of the data folder, loaded at the first call.
    [[nodiscard]] static const DialogCatalogue& Shared();

    [[nodiscard]] std::span<const DialogScriptable> All() const { return dialogs; }
    /// The dialog with that id, or null.
    [[nodiscard]] const DialogScriptable* Find(std::string_view id) const;
    [[nodiscard]] const data::LoadReport& Report() const { return report; }

private:
    std::vector<DialogScriptable> dialogs;
    data::LoadReport report;
};

/// The staged sets a dialog can play over, as the data file names them.
[[nodiscard]] std::span<const std::string_view> DialogBackdrops();

}  // namespace game
