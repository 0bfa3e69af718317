#pragma once
// The cinematics as authored in assets/cinematics.json: comic-like panels, each a background picture
// that pans, a row of character pictures, a message after a delay and maybe a two-answer question;
// after the last panel an optional match. Pictures are named; the scene draws them (StoryPictures).
//
//   {"cinematics": [{"id": "…", "parts": [{"message": "…", "backgroundImg": "barrio",
//       "imgItems": ["nino", "abuelo"], "anim": "leftToRight", "animDuration": 3, "messageDelay": 1,
//       "question": {"question": "…", "answers": ["…", "…"], "rightAnswer": 0,
//                    "messageAfterWrong": "…", "postWrongAction": "repeatPart"}}],
//     "match": {"rival": "<uid of rivals.json>", "goalsToWin": 3, "storyId": "…"}}]}
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataReader.h"
#include "game/match/MatchTypes.h"

namespace game {

enum class CinematicAnimation { leftToRight = 0, rightToLeft = 1, noAnim = 2 };
enum class PostWrongAction { repeatPart = 0, repeatCinematic = 1, justContinue = 2 };

struct QuestionScriptable {
    std::string question;
    std::vector<std::string> answers;  // the first two are shown
    int rightAnswer = 0;
    std::string messageAfterWrong;
    PostWrongAction postWrongAction = PostWrongAction::repeatPart;
};

struct CinematicPart {
    std::string message;
    std::string backgroundImg;          // a picture name
    std::vector<std::string> imgItems;  // picture names, in order; the first is mirrored
    CinematicAnimation anim = CinematicAnimation::noAnim;
    float animDuration = 3.f;  // seconds of the pan
    float messageDelay = 0.f;  // seconds from the panel's start to its message
    std::optional<QuestionScriptable> question;
    bool showedQuestion = false;  // run time: the question is on screen or was answered
};

/// The match a cinematic ends in (the copied members of an authored match definition).
struct CinematicMatch {
    std::string rival;  // uid of a rival of rivals.json
    int goalsToWin = 3;
    int playerStartGoals = 0;
    int aiStartGoals = 0;
    bool timedMatch = false;
    int secondsLeft = 60;
    std::string fixedWinner;  // "ai" or empty
    MatchType matchType = MatchType::storyMatch;
    std::string storyId;
};

struct CinematicScriptable {
    std::string id;
    std::vector<CinematicPart> parts;  // in playing order
    std::optional<CinematicMatch> match;
};

class CinematicCatalogue {
public:
    static constexpr std::string_view kFile = "cinematics.json";

    /// Reads cinematics from text; knownRivals (when not empty) are the uids a match may name. An
    /// entry with a fault is left out with one line; never throws.
    [[nodiscard]] static CinematicCatalogue FromJson(std::string_view text,
                                                     std::span<const std::string> knownRivals = {},
                                                     std::string_view fileName = "assets/cinematics.json");
    /// Reads the data folder's file against the shared rival catalogue.
    [[nodiscard]] static CinematicCatalogue Load();
    [[nodiscard]] static const CinematicCatalogue& Shared();

    [[nodiscard]] std::span<const CinematicScriptable> All() const { return cinematics; }
    [[nodiscard]] const CinematicScriptable* Find(std::string_view id) const;
    [[nodiscard]] const data::LoadReport& Report() const { return report; }

private:
    std::vector<CinematicScriptable> cinematics;
    data::LoadReport report;
};

[[nodiscard]] std::span<const std::string_view> CinematicAnimationNames();
[[nodiscard]] std::span<const std::string_view> PostWrongActionNames();

}  // namespace game
