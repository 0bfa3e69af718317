#pragma once
// A fresh in-memory preference store and a secure store with known key parts and installation number.
#include <gtest/gtest.h>
#include <nettle/base64.h>
#include <nettle/des.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/save/SecurePlayerPrefs.h"

namespace game::testing {

inline const SecurePlayerPrefs::Settings testSettings{"Ab12", "xyz", "q",
                                                      "TestRandKey0123456789abcdefghijKLM"};
inline constexpr int testNumber = 417;
inline const std::string testBootstrapKey = "Ab12xyzq";
inline const std::string testWorkingKey = "Ab12417q";

class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::PlayerPrefs::Open("");
        SecurePlayerPrefs::ResetToDefaults();
        ASSERT_TRUE(SecurePlayerPrefs::UseSettings(testSettings));
        SecurePlayerPrefs::UseNumberSource([this](int lo, int hi) {
            ++draws;
            EXPECT_EQ(lo, 100);
            EXPECT_EQ(hi, 999);
            return nextNumber;
        });
        SecurePlayerPrefs::UseNumberLocale(std::locale::classic());
    }
    void TearDown() override {
        SecurePlayerPrefs::ResetToDefaults();
        engine::PlayerPrefs::Open("");
        engine::Log::SetQuiet(false);
    }
    /// As after a restart of the game: the preference store kept, the class state gone.
    void Restart() { ASSERT_TRUE(SecurePlayerPrefs::UseSettings(testSettings)); }

    int nextNumber = testNumber;
    int draws = 0;
};

/// DES-ECB with PKCS#7 and Base64, straight from Nettle: an encryption independent of the store's.
inline std::string ReferenceEncrypt(const std::string& keyText, const std::string& text) {
    std::string padded = text;
    const size_t pad = 8 - text.size() % 8;
    padded.append(pad, char(pad));
    des_ctx ctx;
    des_set_key(&ctx, reinterpret_cast<const uint8_t*>(keyText.data()));
    std::string cipher(padded.size(), '\0');
    des_encrypt(&ctx, padded.size(), reinterpret_cast<uint8_t*>(cipher.data()),
                reinterpret_cast<const uint8_t*>(padded.data()));
    std::string out(BASE64_ENCODE_RAW_LENGTH(cipher.size()), '\0');
    base64_encode_raw(out.data(), cipher.size(), reinterpret_cast<const uint8_t*>(cipher.data()));
    return out;
}

/// Encrypts raw bytes (already padded or not) under a key, for damaged-value cases.
inline std::string ReferenceEncryptRaw(const std::string& keyText, const std::string& blocks) {
    des_ctx ctx;
    des_set_key(&ctx, reinterpret_cast<const uint8_t*>(keyText.data()));
    std::string cipher(blocks.size(), '\0');
    des_encrypt(&ctx, blocks.size(), reinterpret_cast<uint8_t*>(cipher.data()),
                reinterpret_cast<const uint8_t*>(blocks.data()));
    std::string out(BASE64_ENCODE_RAW_LENGTH(cipher.size()), '\0');
    base64_encode_raw(out.data(), cipher.size(), reinterpret_cast<const uint8_t*>(cipher.data()));
    return out;
}

}  // namespace game::testing
