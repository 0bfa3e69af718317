// libFuzzer target for the JSON data files: the first byte picks a loader, the rest is the file's text.
// Every loader must refuse or accept any text with a log line at most, never crash. A loader is added
// by adding a row to kLoaders (and seeds to corpus/data_file/, each starting with the row's byte).
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/collection/FortuneWheel.h"
#include "game/collection/Shop.h"
#include "game/data/ObjectCatalogue.h"
#include "game/data/PackCatalogue.h"
#include "game/data/TrainingCatalogue.h"
#include "game/events/TeamCatalogue.h"
#include "game/match/PowerUpScriptable.h"
#include "game/match/RivalCatalogue.h"
#include "game/story/CinematicCatalogue.h"
#include "game/story/DialogCatalogue.h"
#include "game/story/SeasonCatalogue.h"
#include "game/tutorial/TutorialMessages.h"

namespace {

using Loader = void (*)(std::string_view text);

/// What every loader does first: the shared reader, then typed reads of every member, as a loader
/// taking whatever the file holds would make them.
void ReadAnyDataFile(std::string_view text) {
    engine::Json root;
    std::string error;
    // Text that doesn't parse ends here with its reason logged, so the walk below only sees a
    // complete value.
    if (!engine::ParseJson(text, root, &error)) {
        engine::Log::Error("data file: ", error);
        return;
    }
    // A lambda can't name itself, so it receives itself as self. The written return type is needed
    // because the body calls itself before a type could be deduced.
    auto visit = [](const engine::Json& j, auto& self, int depth) -> void {
        if (j.is_object()) {
            for (const auto& [key, value] : j.items()) {
                // Each member is read as all five types, whatever it holds: for {"a":"x"} the text
                // is also asked for as a number, a flag and a list. The results are dropped, as
                // only surviving the mismatch matters.
                int32_t i = 0;
                float f = 0;
                std::string s;
                bool b = false;
                std::vector<std::string> list;
                (void)engine::JsonGet(j, key, i);
                (void)engine::JsonGet(j, key, f);
                (void)engine::JsonGet(j, key, s);
                (void)engine::JsonGet(j, key, b);
                (void)engine::JsonGet(j, key, list);
                // Numbers, strings, flags and nulls match neither branch, which ends the
                // recursion.
                self(value, self, depth + 1);
            }
        } else if (j.is_array()) {
            // Array elements have no key, so they are only walked; objects among them get the
            // typed reads.
            for (const auto& e : j) self(e, self, depth + 1);
        }
    };
    visit(root, visit, 0);
}

// The result is dropped in these wrappers because refusing the text is as good an outcome as
// accepting it.
void LoadTrainings(std::string_view text) { (void)game::TrainingCatalogue::FromJson(text); }
void ReadPowerUps(std::string_view text) { (void)game::PowerUpCatalogue::FromJson(text); }
void ReadTutorialMessages(std::string_view text) { (void)game::TutorialMessages::FromJson(text); }

void ReadDialogs(std::string_view text) {
    // Built on the first call and reused for later inputs, so the time goes into the text under
    // test. An input that names "halo" can get past the reference lookup.
    static const game::ObjectCatalogue objects = game::ObjectCatalogue::FromJson(
        R"({"objects":[{"id":"halo","category":"head","displayName":"Aureola","rareness":"rare"}]})");
    (void)game::DialogCatalogue::FromJson(text, objects);
}

void ReadWheelPools(std::string_view text) {
    static const game::ObjectCatalogue objects = game::ObjectCatalogue::FromJson(
        R"({"objects":[{"id":"halo","category":"head","displayName":"Aureola","rareness":"rare"}]})");
    (void)game::WheelPools::FromJson(text, objects);
}

void ReadShop(std::string_view text) {
    static const game::ObjectCatalogue objects = game::ObjectCatalogue::FromJson(
        R"({"objects":[{"id":"halo","category":"head","displayName":"Aureola","rareness":"rare"}]})");
    // Must come after objects, which it takes as an argument: the rival's headGear names the
    // "halo" defined there.
    static const game::RivalCatalogue rivals = game::RivalCatalogue::FromJson(
        R"({"rivals":[{"name":"R","uid":"angel","headGear":"halo"}]})", objects);
    (void)game::ShopCatalogue::FromJson(text, objects, rivals);
}

void ReadCinematics(std::string_view text) {
    // This loader takes the rivals as a plain list of ids, so no rival catalogue is needed.
    static const std::vector<std::string> rivals{"rival_vikingo"};
    (void)game::CinematicCatalogue::FromJson(text, rivals);
}

/// The season's levels against the shipped objects and rivals.
void ReadSeason(std::string_view text) {
    (void)game::SeasonCatalogue::FromJson(text, game::ObjectCatalogue::Shared(),
                                          game::RivalCatalogue::Shared());
}

void ReadPacks(std::string_view text) {
    // The two raw strings join into one JSON text, so the comma that ends the first one separates
    // the two objects.
    static const game::ObjectCatalogue objects = game::ObjectCatalogue::FromJson(
        R"({"objects":[{"id":"halo","category":"head","displayName":"Aureola","rareness":"rare"},)"
        R"({"id":"shirt-white","category":"chest","displayName":"Camiseta","rareness":"common"}]})");
    (void)game::PackCatalogue::FromJson(text, objects);
}

void ReadTeams(std::string_view text) {
    static const game::ObjectCatalogue objects = game::ObjectCatalogue::FromJson(
        R"({"objects":[{"id":"shirt-white","category":"chest","displayName":"Blanca","rareness":"common"}]})");
    (void)game::TeamCatalogue::FromJson(text, objects);
}

// The order is part of the corpus format, as a seed's first byte is taken modulo the 11 rows: 4
// and 48 ('0') both pick ReadCinematics. Inserting or reordering rows gives existing seeds another
// loader. Even a row added at the end changes the modulus, so byte 11, now row 0, would pick the
// new one.
const Loader kLoaders[] = {
    ReadAnyDataFile, LoadTrainings, ReadPowerUps,         ReadDialogs,    ReadCinematics, ReadSeason,
    ReadPacks,       ReadTeams,     ReadTutorialMessages, ReadWheelPools, ReadShop,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static's initialiser runs once, on the first input, and silences the log for the whole
    // run.
    static const bool ready = [] {
        engine::Log::SetQuiet(true);
        return true;
    }();
    (void)ready;
    // An empty input has no byte to pick a loader with, and size - 1 would wrap round to a huge
    // length.
    if (size == 0) return 0;
    const Loader load = kLoaders[data[0] % std::size(kLoaders)];
    // The view points straight into the fuzzer's buffer, which has no closing zero, so loaders
    // must go by its length. A one-byte input gives its loader an empty text.
    load(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    return 0;
}
