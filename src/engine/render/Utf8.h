#pragma once
// UTF-8 decoding for text drawing and measurement.
#include <cstddef>
#include <string_view>

namespace engine::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

/// Decodes the code point starting at byte i and advances i past it; a malformed sequence yields
/// U+FFFD and advances by one byte, so decoding always terminates.
[[nodiscard]] char32_t Next(std::string_view text, std::size_t& i);
[[nodiscard]] std::size_t CountCodepoints(std::string_view text);

}  // namespace engine::utf8
