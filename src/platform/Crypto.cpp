/*
 * Implements DES-ECB and Base64 on Nettle, with PKCS#7 padding as free functions. The ciphers take
 * whole blocks only, so data of any other length goes through Pkcs7Pad before DesEcbEncrypt and
 * through Pkcs7Unpad after DesEcbDecrypt. Refused input comes back as an empty optional, whereas
 * empty input to the ciphers or Base64 is valid and gives an empty result.
 */
#include "platform/Crypto.h"

#include <nettle/base64.h>
#include <nettle/des.h>

namespace platform {
namespace {

bool IsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// The length is checked first because des_set_key takes a bare pointer and reads 8 bytes from it.
std::optional<des_ctx> MakeContext(std::span<const uint8_t> key) {
    if (key.size() != desKeySize) return std::nullopt;
    des_ctx ctx{};
    // Nettle fills the schedule even for a weak key; refuse those as other DES libraries do.
    if (!des_set_key(&ctx, key.data())) return std::nullopt;
    return ctx;
}

}  // namespace

std::optional<Bytes> NettleCrypto::DesEcbEncrypt(std::span<const uint8_t> key,
                                                 std::span<const uint8_t> plain) const {
    auto ctx = MakeContext(key);
    if (!ctx || plain.size() % desBlockSize != 0) return std::nullopt;
    Bytes out(plain.size());
    // Nettle's DES runs block by block with no chaining: that is ECB.
    if (!plain.empty()) des_encrypt(&*ctx, plain.size(), out.data(), plain.data());
    return out;
}

std::optional<Bytes> NettleCrypto::DesEcbDecrypt(std::span<const uint8_t> key,
                                                 std::span<const uint8_t> cipher) const {
    auto ctx = MakeContext(key);
    if (!ctx || cipher.size() % desBlockSize != 0) return std::nullopt;
    Bytes out(cipher.size());
    if (!cipher.empty()) des_decrypt(&*ctx, cipher.size(), out.data(), cipher.data());
    return out;
}

std::string NettleCrypto::Base64Encode(std::span<const uint8_t> bytes) const {
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    if (!bytes.empty()) base64_encode_raw(out.data(), bytes.size(), bytes.data());
    return out;
}

std::optional<Bytes> NettleCrypto::Base64Decode(std::string_view text) const {
    // Nettle skips white space and accepts unpadded text: check the strict form first.
    if (text.size() % 4 != 0) return std::nullopt;
    // Counts at most two "=" at the end; a third one falls into the letter check below and is
    // refused, as in "A===".
    size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    for (size_t i = 0; i + padding < text.size(); ++i)
        if (!IsBase64Letter(text[i])) return std::nullopt;

    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    // The spare byte keeps the buffer non-empty even for empty text. For "QQ==" the buffer has 4
    // bytes, of which length reports 1 as written.
    Bytes out(BASE64_DECODE_LENGTH(text.size()) + 1);
    size_t length = 0;
    if (!base64_decode_update(&ctx, &length, out.data(), text.size(), text.data())) return std::nullopt;
    if (!base64_decode_final(&ctx)) return std::nullopt;
    out.resize(length);
    // Unused trailing bits must be zero, so that every byte string has exactly one text.
    if (Base64Encode(out) != text) return std::nullopt;
    return out;
}

Bytes Pkcs7Pad(std::span<const uint8_t> bytes, size_t blockSize) {
    // blockSize must be 1 to 255, since the count is stored in one byte. With blocks of 8, 5 bytes
    // get three bytes of value 3, and 8 bytes get a further block of eight 8s.
    const size_t pad = blockSize - bytes.size() % blockSize;
    Bytes out(bytes.begin(), bytes.end());
    out.insert(out.end(), pad, uint8_t(pad));
    return out;
}

std::optional<Bytes> Pkcs7Unpad(std::span<const uint8_t> bytes, size_t blockSize) {
    if (bytes.empty() || bytes.size() % blockSize != 0) return std::nullopt;
    const size_t pad = bytes.back();
    if (pad == 0 || pad > blockSize) return std::nullopt;
    // pad is at most blockSize and the length at least blockSize, so the start index cannot drop
    // below zero.
    for (size_t i = bytes.size() - pad; i < bytes.size(); ++i)
        if (bytes[i] != pad) return std::nullopt;
    return Bytes(bytes.begin(), bytes.end() - std::ptrdiff_t(pad));
}

}  // namespace platform
