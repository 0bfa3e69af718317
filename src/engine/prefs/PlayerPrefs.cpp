// In-memory stand-in until the disk-backed store lands.
#include "engine/prefs/PlayerPrefs.h"

#include <map>
#include <variant>

namespace engine {
namespace {
using Value = std::variant<std::string, int32_t, float>;
std::map<std::string, Value>& Store() {
    static std::map<std::string, Value> s;
    return s;
}
std::string gPath;
}  // namespace

void PlayerPrefs::Open(const std::string& path) {
    gPath = path;
    Store().clear();
}
const std::string& PlayerPrefs::Path() { return gPath; }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store()[key] = value; }
void PlayerPrefs::SetInt(const std::string& key, int32_t value) { Store()[key] = value; }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store()[key] = value; }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& d) {
    auto it = Store().find(key);
    if (it == Store().end()) return d;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return d;
}
int32_t PlayerPrefs::GetInt(const std::string& key, int32_t d) {
    auto it = Store().find(key);
    if (it == Store().end()) return d;
    if (auto* s = std::get_if<int32_t>(&it->second)) return *s;
    return d;
}
float PlayerPrefs::GetFloat(const std::string& key, float d) {
    auto it = Store().find(key);
    if (it == Store().end()) return d;
    if (auto* s = std::get_if<float>(&it->second)) return *s;
    return d;
}
bool PlayerPrefs::HasKey(const std::string& key) { return Store().count(key) != 0; }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().erase(key); }
void PlayerPrefs::DeleteAll() { Store().clear(); }
void PlayerPrefs::Save() {}
void PlayerPrefs::EndFrame() {}
std::vector<std::string> PlayerPrefs::Keys() {
    std::vector<std::string> k;
    for (auto& [key, v] : Store()) k.push_back(key);
    return k;
}
PlayerPrefs::Type PlayerPrefs::TypeOf(const std::string& key) {
    auto it = Store().find(key);
    if (it == Store().end()) return Type::none;
    switch (it->second.index()) {
        case 0: return Type::string;
        case 1: return Type::integer;
        default: return Type::floating;
    }
}

}  // namespace engine
