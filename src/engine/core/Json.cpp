/*
 * Converts between text and Json values, reporting failure through return values instead of the
 * library's exceptions. ParseJson rejects oversized text first, then scans the raw bytes for
 * bracket depth, and only then runs the parser. DumpJson goes the other way.
 */
#include "engine/core/Json.h"

#include <exception>
#include <string>

namespace engine {

namespace {

/// The first byte where brackets outside strings nest deeper than maxDepth, or npos.
size_t TooDeepAt(std::string_view text, int maxDepth) {
    // With maxDepth 2, "[[[" returns 2, the index of the third bracket. Kinds of bracket are not
    // matched here; the parser does that.
    int depth = 0;
    bool isInString = false;
    bool isEscaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isInString) {
            // The byte after a backslash is skipped, so \" does not end the string.
            if (isEscaped) {
                isEscaped = false;
            } else if (c == '\\') {
                isEscaped = true;
            } else if (c == '"') {
                isInString = false;
            }
            continue;
        }
        if (c == '"') {
            isInString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stray closers stop at zero; a negative depth would let later nesting go
            // undercounted.
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string* error, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        if (error)
            *error = "JSON text of " + std::to_string(text.size()) + " bytes is over the limit of " +
                     std::to_string(limits.maxBytes);
        return false;
    }
    if (const size_t at = TooDeepAt(text, limits.maxDepth); at != std::string_view::npos) {
        if (error)
            *error = "JSON nested deeper than " + std::to_string(limits.maxDepth) + " levels (at byte " +
                     std::to_string(at) + ")";
        return false;
    }
    try {
        // Parsing into a local means a throw leaves out as it was.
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
