#include "engine/core/Json.h"

#include <exception>

namespace engine {

bool ParseJson(std::string_view text, Json& out, std::string* error) {
    try {
        Json parsed = Json::parse(text.begin(), text.end());
        out = std::move(parsed);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    }
    return false;
}

std::string DumpJson(const Json& value, int indent) {
    try {
        return value.dump(indent, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception&) {
        // Only allocation failure is left; an empty text reads back as malformed, never as a record.
        return {};
    }
}

}  // namespace engine
