#pragma once
// The coach's lines of the tutorial, one series per step, read from assets/tutorial.json. A series that
// is missing, empty or holds a bad line is one line in the report and falls back to a built-in line, so
// every step still opens a panel the player can close.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataReader.h"

namespace game {

struct TutorialMessages {
    static constexpr std::string_view kFile = "tutorial.json";
    /// The members of the file, in the order of the lesson.
    static constexpr std::array<std::string_view, 8> kSeries = {
        "welcomeMessages", "completedStep1Msgs", "tryToStealMessages", "cantStealMessages",
        "stealItMsgs",     "fullShotMsgs",       "fullShotExpMsgs",    "finalMsgs"};

    std::vector<std::string> welcomeMessages, completedStep1Msgs, tryToStealMessages, cantStealMessages,
        stealItMsgs, fullShotMsgs, fullShotExpMsgs, finalMsgs;
    data::LoadReport report;

    /// Reads the series from text; fileName names it in messages. Never throws; never leaves a series empty.
    [[nodiscard]] static TutorialMessages FromJson(std::string_view text,
                                                   std::string_view fileName = "assets/tutorial.json");
    [[nodiscard]] static TutorialMessages Load();
    /// The series of the data folder, loaded at the first call.
    [[nodiscard]] static const TutorialMessages& Shared();

    /// The series named as in kSeries (index 0 … 7).
    [[nodiscard]] std::vector<std::string>& Series(std::size_t index);
};

}  // namespace game
