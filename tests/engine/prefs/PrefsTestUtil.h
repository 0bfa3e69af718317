#pragma once
// Small helpers shared by the preference store tests.
#include <cstdint>
#include <string>

namespace prefstest {

/// The key of the n-th float entry ("f<n>"). Built by append: g++ 12 warns falsely (-Wrestrict) on
/// "literal" + std::string.
inline std::string FloatKey(uint64_t n) {
    std::string key = "f";
    key += std::to_string(n);
    return key;
}

}  // namespace prefstest
