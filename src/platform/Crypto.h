#pragma once
// The published primitives behind the secure store: DES in ECB mode over whole 8-byte blocks,
// PKCS#7 padding, and standard Base64 (A–Z a–z 0–9 + /, "=" padding, no line breaks).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Bytes = std::vector<uint8_t>;

inline constexpr size_t desBlockSize = 8;
inline constexpr size_t desKeySize = 8;

class Crypto {
public:
    virtual ~Crypto() = default;

    /// Encrypts whole 8-byte blocks; nothing when the key is not 8 bytes, is a weak DES key, or the
    /// input is not a whole number of blocks.
    [[nodiscard]] virtual std::optional<Bytes> DesEcbEncrypt(std::span<const uint8_t> key,
                                                             std::span<const uint8_t> plain) const = 0;
    /// The reverse of DesEcbEncrypt, with the same refusals.
    [[nodiscard]] virtual std::optional<Bytes> DesEcbDecrypt(std::span<const uint8_t> key,
                                                             std::span<const uint8_t> cipher) const = 0;
    [[nodiscard]] virtual std::string Base64Encode(std::span<const uint8_t> bytes) const = 0;
    /// Strict: only the standard alphabet, length a multiple of 4, at most two "=" at the very end,
    /// unused trailing bits zero; no white space. Nothing on any deviation.
    [[nodiscard]] virtual std::optional<Bytes> Base64Decode(std::string_view text) const = 0;
};

/// The implementation on Nettle.
class NettleCrypto final : public Crypto {
public:
    [[nodiscard]] std::optional<Bytes> DesEcbEncrypt(std::span<const uint8_t> key,
                                                     std::span<const uint8_t> plain) const override;
    [[nodiscard]] std::optional<Bytes> DesEcbDecrypt(std::span<const uint8_t> key,
                                                     std::span<const uint8_t> cipher) const override;
    [[nodiscard]] std::string Base64Encode(std::span<const uint8_t> bytes) const override;
    [[nodiscard]] std::optional<Bytes> Base64Decode(std::string_view text) const override;
};

/// PKCS#7 always pads: n bytes become blockSize × (floor(n / blockSize) + 1) bytes.
[[nodiscard]] Bytes Pkcs7Pad(std::span<const uint8_t> bytes, size_t blockSize = desBlockSize);
/// Checks and strips PKCS#7 padding; nothing when the length is not a positive multiple of blockSize
/// or the padding bytes are wrong.
[[nodiscard]] std::optional<Bytes> Pkcs7Unpad(std::span<const uint8_t> bytes,
                                              size_t blockSize = desBlockSize);

}  // namespace platform
