/*
 * Turns the preference store into sorted text lines. DumpPrefs takes the list of keys, initialises
 * the secure store and passes each key except the installation number to Describe, which uses the
 * stored type and the key catalogue to choose between the plain value, the decrypted one and a
 * reason why it can't be read. Text goes through Escape, so tabs and line breaks inside a value
 * can't be mistaken for the dump's own separators.
 */
#include "game/save/SaveDump.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/save/SavedKeys.h"
#include "game/save/SecurePlayerPrefs.h"

namespace game {
namespace {

using engine::PlayerPrefs;

/// Keeps one value on one line whatever it holds.
std::string Escape(std::string_view text) {
    std::string out;
    // The unsigned type matters: as a negative char, a UTF-8 byte would pass the c < 0x20 test
    // below and be escaped.
    for (unsigned char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    // Room for the backslash, the x, two digits and the terminator, as in \x1b for
                    // byte 0x1b.
                    char hex[5];
                    std::snprintf(hex, sizeof hex, "\\x%02x", c);
                    out += hex;
                } else {
                    out += char(c);
                }
        }
    }
    return out;
}

// Appending avoids g++ 12's false -Wrestrict alarm on "literal" + std::string&&.
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (auto p : parts) out.append(p);
    return out;
}

std::string Quoted(std::string_view text) { return Join({"\"", Escape(text), "\""}); }

std::string PlainValue(const std::string& key, PlayerPrefs::Type type) {
    switch (type) {
        case PlayerPrefs::Type::integer:
            return Join({"int ", std::to_string(PlayerPrefs::GetInt(key))});
        case PlayerPrefs::Type::floating:
            return Join({"float ", SecurePlayerPrefs::FloatToText(PlayerPrefs::GetFloat(key))});
        case PlayerPrefs::Type::string:
            return Join({"text ", Quoted(PlayerPrefs::GetString(key))});
        case PlayerPrefs::Type::none:
            break;
    }
    return "missing";
}

std::pair<std::string, std::string> Describe(const std::string& key) {
    const auto type = PlayerPrefs::TypeOf(key);
    const SavedKeyPattern* row = FindSavedKeyPattern(key);
    const bool isListedSecure = row && row->store == Store::secure;
    // Secure values are stored as text, so a number under a key listed as secure is reported as
    // unreadable, with its plain value shown.
    if (type != PlayerPrefs::Type::string) {
        if (isListedSecure) return {"secure", Join({"unreadable: holds a plain ", PlainValue(key, type)})};
        return {"plain", PlainValue(key, type)};
    }
    // Decided before any decryption, so text listed as plain is shown exactly as stored.
    if (row && row->store == Store::plain) return {"plain", PlainValue(key, type)};
    const std::string stored = PlayerPrefs::GetString(key);
    std::string why;
    // Empty text skips Decrypt, which leaves why empty; the last return supplies its own reason
    // for that case.
    auto text = stored.empty() ? std::nullopt : SecurePlayerPrefs::Decrypt(stored, &why);
    if (text) return {"secure", Quoted(*text)};
    // Keys outside the catalogue (shop products) are secure exactly when they decrypt.
    if (!row) return {"plain", PlainValue(key, type)};
    return {"secure", Join({"unreadable: ", stored.empty() ? std::string_view("empty text") : why})};
}

}  // namespace

void DumpPrefs(std::ostream& out) {
    // The keys first: without a stored installation number Init draws one, which is not in the save.
    const std::vector<std::string> keys = PlayerPrefs::Keys();
    SecurePlayerPrefs::Init();
    std::vector<std::string> lines;
    for (const auto& key : keys) {
        // The key is replaced as well as the value, so neither reaches the output.
        if (key == SecurePlayerPrefs::RandKey()) {
            lines.push_back("(installation number)\tsecure\t(not shown)");
            continue;
        }
        auto [store, value] = Describe(key);
        lines.push_back(Join({Escape(key), "\t", store, "\t", value}));
    }
    // Whole lines are sorted, so the order follows the escaped key, and the installation line
    // sorts by its opening bracket.
    std::sort(lines.begin(), lines.end());
    for (const auto& line : lines) out << line << '\n';
}

}  // namespace game
