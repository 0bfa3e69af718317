#pragma once
// JSON for plain records: members are kept in the order they were written, and reads never throw.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

using Json = nlohmann::ordered_json;

/// What ParseJson accepts. The nesting is bounded because a parsed value is copied and destroyed
/// recursively: a few thousand levels of "[[[" would overflow the stack.
struct JsonLimits {
    size_t maxBytes = size_t{4} << 20;
    int maxDepth = 64;  // arrays and objects inside one another; a match description needs 3
};

/// Parses text into out; malformed text, text over limits.maxBytes or nested deeper than
/// limits.maxDepth (checked before parsing) gives false, leaves out untouched and, when error is given,
/// describes the fault there. Never throws.
bool ParseJson(std::string_view text, Json& out, std::string* error = nullptr, const JsonLimits& limits = {});

/// Compact (indent < 0) or indented text; invalid UTF-8 in strings is replaced, never thrown.
[[nodiscard]] std::string DumpJson(const Json& value, int indent = -1);

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
bool JsonRead(const Json& j, T& out);

template <class I>
bool JsonReadInteger(const Json& j, I& out) {
    // Out-of-range numbers are refused rather than wrapped; floats are not integers.
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<I>::max())) return false;
        out = static_cast<I>(v);
        return true;
    }
    if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        if constexpr (std::is_unsigned_v<I>) {
            if (v < 0 || static_cast<uint64_t>(v) > std::numeric_limits<I>::max()) return false;
        } else {
            if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max()) return false;
        }
        out = static_cast<I>(v);
        return true;
    }
    return false;
}

template <class T>
bool JsonRead(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, Json>) {
        out = j;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!JsonReadInteger(j, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return JsonReadInteger(j, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return false;
        // Narrowing a double beyond T's range is undefined behaviour, so such a number is refused.
        auto v = j.get<double>();
        if (std::isfinite(v) &&
            (v > double(std::numeric_limits<T>::max()) || v < double(std::numeric_limits<T>::lowest()))) {
            return false;
        }
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        out = j.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return false;
        T items;
        items.reserve(j.size());
        for (const auto& e : j) {
            typename T::value_type item{};
            if (!JsonRead(e, item)) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "JsonGet: unsupported type");
        return false;
    }
}
}  // namespace detail

/// Reads member key of object into out. A missing member, a non-object, or a value of the wrong type
/// (or out of T's range) gives false and leaves out untouched. Enumerations are read as numbers; a
/// vector only when every element has the right type.
template <class T>
bool JsonGet(const Json& object, std::string_view key, T& out) {
    if (!object.is_object()) return false;
    auto it = object.find(key);
    if (it == object.end()) return false;
    return detail::JsonRead(*it, out);
}

/// The member's value, or fallback when JsonGet would refuse it.
template <class T>
[[nodiscard]] T JsonGetOr(const Json& object, std::string_view key, T fallback) {
    JsonGet(object, key, fallback);
    return fallback;
}

}  // namespace engine
