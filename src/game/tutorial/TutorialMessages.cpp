/*
 * Fills the eight message series of the tutorial from JSON and makes sure that each ends up with
 * at least one line. FromJson starts from a text and Load from the data file; both let Read copy
 * over the series that pass its checks, then run FillGaps on those still empty. kSeries,
 * kFallbacks and the pointer table in Series share one index order, so a change to one must be
 * made in all three.
 */
#include "game/tutorial/TutorialMessages.h"

#include "engine/core/Log.h"

namespace game {

namespace {

constexpr std::size_t kMaxLine = 400;  // characters; a longer line would not fit the panel

/// What a step says when its series could not be read: enough to go on.
constexpr std::array<std::string_view, 8> kFallbacks = {"¡Hola! Vamos a aprender a jugar.",
                                                        "¡Muy bien!",
                                                        "Intenta quitarle el balón al rival.",
                                                        "No se puede robar así. ¡Barre!",
                                                        "¡Ahora róbale el balón!",
                                                        "Mantén pulsado TIRAR para chutar fuerte.",
                                                        "¡Qué disparo!",
                                                        "¡Ya estás listo! ¡A jugar!"};

void Read(const engine::Json& root, TutorialMessages& m) {
    for (std::size_t i = 0; i < TutorialMessages::kSeries.size(); ++i) {
        const std::string_view name = TutorialMessages::kSeries[i];
        // A fresh reader for each series keeps its faults apart, so one bad series does not reject
        // the next.
        data::RecordReader r(root, m.report.file);
        std::vector<std::string> lines;
        if (r.Texts(name, lines, data::Need::required)) {
            if (lines.empty()) r.Fault(name, "expected at least one message, found none");
            for (const std::string& line : lines)
                if (line.empty() || line.size() > kMaxLine) {
                    // The text spells out the value of kMaxLine, so change the two together.
                    r.Fault(name, "expected messages of 1 to 400 characters");
                    break;
                }
        }
        if (r.ok()) {
            // Stored only when the whole series passed; a rejected one stays empty, which is the
            // mark FillGaps looks for.
            m.Series(i) = std::move(lines);
            ++m.report.loaded;
        } else {
            ++m.report.skipped;
            m.report.Error(r.Faults().front() + "; a built-in message stands in");
        }
    }
}

// Runs after a failed parse too; all eight series then get their built-in line.
void FillGaps(TutorialMessages& m) {
    for (std::size_t i = 0; i < TutorialMessages::kSeries.size(); ++i)
        if (m.Series(i).empty()) m.Series(i) = {std::string(kFallbacks[i])};
}

}  // namespace

std::vector<std::string>& TutorialMessages::Series(std::size_t index) {
    std::vector<std::string>* all[] = {&welcomeMessages,   &completedStep1Msgs, &tryToStealMessages,
                                       &cantStealMessages, &stealItMsgs,        &fullShotMsgs,
                                       &fullShotExpMsgs,   &finalMsgs};
    // An index past the end gives the first series, so the reference is always valid.
    return *all[index < kSeries.size() ? index : 0];
}

TutorialMessages TutorialMessages::FromJson(std::string_view text, std::string_view fileName) {
    TutorialMessages m;
    m.report.file = fileName;
    m.report.isFileRead = true;
    engine::Json root;
    if (data::ParseDataFile(text, root, m.report)) Read(root, m);
    FillGaps(m);
    return m;
}

TutorialMessages TutorialMessages::Load() {
    TutorialMessages m;
    engine::Json root;
    if (data::LoadDataFile(kFile, root, m.report)) Read(root, m);
    FillGaps(m);
    return m;
}

const TutorialMessages& TutorialMessages::Shared() {
    // Initialised at the first call only, so the log line is written once.
    static const TutorialMessages shared = [] {
        TutorialMessages m = Load();
        engine::Log::Info(m.report.file, ": ", m.report.loaded, " message series");
        return m;
    }();
    return shared;
}

}  // namespace game
