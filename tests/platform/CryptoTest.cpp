/*
 * Checks block padding, DES in ECB mode and Base64 against fixed inputs and expected bytes.
 * Padding is tested through free functions and the ciphers through a NettleCrypto object, and the
 * DES calls take whole blocks only, so padding is a separate step. Decoding, unpadding and both
 * DES directions give an optional-like result, which the tests check before they dereference it;
 * an empty result means the input was refused. Two small helpers turn text and hex digits into the
 * byte vectors that the calls take.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Crypto.h"

namespace platform {
namespace {

// Copies the characters alone, with no terminating zero, so B("short") is exactly 5 bytes.
Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Reads two digits per byte, so "0F" becomes 15. The i + 1 bound drops an odd last digit, and
// std::stoi throws if a pair does not start with a hex digit.
Bytes Hex(std::string_view hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(uint8_t(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

TEST(Pkcs7, AlwaysPadsToTheNextWholeBlockAndStripsBack) {
    // 0 to 17 covers empty input, the exact blocks 8 and 16, and the lengths on either side of
    // them.
    for (size_t n = 0; n <= 17; ++n) {
        Bytes plain(n, 0xAB);
        Bytes padded = Pkcs7Pad(plain);
        // Never 0: n = 7 gives 1 and n = 8 gives 8, so a full block grows to 16 bytes. Unpadding
        // can therefore always read the last byte as the pad length.
        const size_t pad = 8 - n % 8;
        ASSERT_EQ(padded.size(), 8 * (n / 8 + 1)) << n;
        for (size_t i = n; i < padded.size(); ++i) EXPECT_EQ(padded[i], pad) << n;
        auto back = Pkcs7Unpad(padded);
        ASSERT_TRUE(back) << n;
        EXPECT_EQ(*back, plain);
    }
}

TEST(Pkcs7, RefusesBadPadding) {
    const Bytes cases[] = {
        {},                        // nothing to unpad
        {1, 2, 3, 4, 5, 6, 7},     // not a whole block
        {1, 2, 3, 4, 5, 6, 7, 0},  // pad of 0
        {9, 9, 9, 9, 9, 9, 9, 9},  // pad longer than a block
        {1, 2, 3, 4, 5, 6, 2, 3},  // pad bytes disagree
        {1, 2, 3, 4, 5, 3, 4, 3},  // one wrong byte inside the pad
    };
    for (const auto& c : cases) EXPECT_FALSE(Pkcs7Unpad(c)) << c.size();
    EXPECT_TRUE(Pkcs7Unpad(Bytes(8, 8)));  // a whole block of padding is the empty text
}

TEST(NettleCrypto, DesMatchesThePublishedVectorBothWays) {
    NettleCrypto crypto;
    const Bytes key = Hex("133457799BBCDFF1");
    // Two blocks go in and two come out; no padding block is added.
    auto cipher = crypto.DesEcbEncrypt(key, Hex("0123456789ABCDEF0123456789ABCDEF"));
    ASSERT_TRUE(cipher);
    // ECB: equal blocks give equal cipher blocks.
    EXPECT_EQ(*cipher, Hex("85E813540F0AB40585E813540F0AB405"));
    auto plain = crypto.DesEcbDecrypt(key, *cipher);
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, Hex("0123456789ABCDEF0123456789ABCDEF"));
}

TEST(NettleCrypto, DesRefusesWrongKeysAndPartialBlocks) {
    NettleCrypto crypto;
    const Bytes block(8, 1);
    // Keys of 5 and 9 bytes, on either side of the required 8, while the data block is valid.
    EXPECT_FALSE(crypto.DesEcbEncrypt(B("short"), block));
    EXPECT_FALSE(crypto.DesEcbEncrypt(B("ninechars"), block));
    EXPECT_FALSE(crypto.DesEcbEncrypt(Hex("0101010101010101"), block));  // weak key
    // The key has the right length from here on, so it is the data that is refused: 7 and 12 bytes
    // are not multiples of 8.
    EXPECT_FALSE(crypto.DesEcbEncrypt(B("abcdefgh"), Bytes(7, 1)));
    EXPECT_FALSE(crypto.DesEcbDecrypt(B("abcdefgh"), Bytes(12, 1)));
}

TEST(NettleCrypto, Base64StandardVectorsWithoutLineBreaks) {
    NettleCrypto crypto;
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"}};
    for (auto [plain, text] : vectors) {
        EXPECT_EQ(crypto.Base64Encode(B(plain)), text);
        auto back = crypto.Base64Decode(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, B(plain));
    }
    // These bits split into 62, 63 and 60, which are '+', '/' and '8', so both symbols of the
    // standard alphabet are reached.
    EXPECT_EQ(crypto.Base64Encode(Bytes{0xFB, 0xFF}), "+/8=");
    const std::string longText = crypto.Base64Encode(Bytes(200, 0x55));
    // 200 bytes make 66 groups of three and one of two, so 67 groups of 4 characters: 268. A line
    // break would change the length.
    EXPECT_EQ(longText.size(), 268u);
    EXPECT_EQ(longText.find('\n'), std::string::npos);
}

TEST(NettleCrypto, Base64DecodeIsStrict) {
    NettleCrypto crypto;
    // Besides missing padding and stray spaces, this holds "Zh==" and "Zm9=", whose unused low
    // bits are not zero, text after the padding, and the URL alphabet's '-' and '_'. Accepting the
    // unused bits would let two texts decode to the same bytes.
    for (const char* bad : {"Zg", "Zg=", "Zm9", "Z g==", "Zm9v\n", " Zm9v", "Zh==", "Zm9=", "Zg==Zg==",
                            "====", "Z===", "Zm9-", "Zm9_", "Zm*v", "\xC3\xB1Zm9v"})
        EXPECT_FALSE(crypto.Base64Decode(bad)) << bad;
}

}  // namespace
}  // namespace platform
