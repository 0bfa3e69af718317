// libFuzzer target: any text given to ParseJson is refused or parsed, never a crash or a stack
// overflow, and what it parses dumps to a text that parses back to the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Json value;
    std::string error;
    if (!engine::ParseJson(text, value, &error)) {
        if (error.empty()) std::abort();  // every refusal says why
        return 0;
    }
    const std::string dumped = engine::DumpJson(value);
    engine::Json back;
    if (!engine::ParseJson(dumped, back) || back != value) std::abort();
    // The typed reads a loader makes never throw, whatever the member holds.
    int32_t i = 0;
    float f = 0;
    std::string s;
    std::vector<int> v;
    bool b = false;
    for (const char* key : {"id", "name", "duration", "items", "flag"}) {
        (void)engine::JsonGet(value, key, i);
        (void)engine::JsonGet(value, key, f);
        (void)engine::JsonGet(value, key, s);
        (void)engine::JsonGet(value, key, v);
        (void)engine::JsonGet(value, key, b);
    }
    return 0;
}
