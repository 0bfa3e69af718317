#include "engine/prefs/PlayerPrefs.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsFile.h"

namespace engine {
namespace {

struct Entry {
    PrefsValue value;
    std::string line;  // the value's encoded file line, kept so a flush only concatenates
};

/// The disk side: touched by the writer thread while it runs, else by the main thread.
class DiskWriter {
public:
    std::string path;
    std::string backupPath;
    std::string knownText;  // what path holds, verified; empty when path is absent or not ours
    std::atomic<bool> shouldFailForTest{false};

    void SetPath(const std::string& p) {
        path = p;
        backupPath = p + ".bak";
        knownText.clear();
    }

    /// Writes a sealed text over path, after keeping the previous good content as the backup.
    bool Write(std::string& text, std::string* error) {
        if (shouldFailForTest.load()) {
            if (error) *error = "cannot write " + path + ".tmp: No space left on device";
            return false;
        }
        RefreshBackup();
        if (!PrefsFile::WriteAtomic(path, text, error)) return false;
        knownText.swap(text);
        return true;
    }

private:
    std::string scratch;

    void RefreshBackup() {
        if (knownText.empty()) return;
        // Back up the file only when it still holds what was written; anything else is not a good copy.
        if (PrefsFile::ReadBytes(path, scratch, nullptr) && scratch == knownText) {
            std::string tmp = backupPath + ".tmp";
            ::unlink(tmp.c_str());
            if (::link(path.c_str(), tmp.c_str()) == 0) {
                if (::rename(tmp.c_str(), backupPath.c_str()) == 0) return;
                ::unlink(tmp.c_str());
            }
        }
        // No hard links on this file system, or the file changed under us: write the copy in full.
        // A backup that cannot be written leaves the older one, which is still good.
        (void)PrefsFile::WriteAtomic(backupPath, knownText, nullptr);
    }
};

struct Store {
    // Main thread only.
    std::map<std::string, Entry, std::less<>> entries;
    std::string path;
    bool isDirty = false;
    bool isFailureLogged = false;
    PlayerPrefs::FlushPolicy policy = PlayerPrefs::FlushPolicy::background;
    std::string frameText;
    uint64_t postedGen = 0;

    // Shared with the writer thread, under mutex.
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::string pendingText;
    size_t pendingCount = 0;
    bool hasPending = false;
    bool isStopping = false;
    uint64_t pendingGen = 0;
    uint64_t doneGen = 0;
    bool isLastWriteOk = true;
    std::string lastError;

    std::thread thread;
    DiskWriter disk;

    ~Store() {
        // Process exit without Close: write what is left, silently (the log may already be gone).
        if (!path.empty() && isDirty) Post();
        StopThread();
    }

    void WriterLoop() {
        std::string text;
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return hasPending || isStopping; });
            if (!hasPending) return;
            text.swap(pendingText);
            size_t count = pendingCount;
            uint64_t gen = pendingGen;
            hasPending = false;
            lock.unlock();
            PrefsFile::Seal(text, count);
            std::string error;
            bool isOk = disk.Write(text, &error);
            lock.lock();
            doneGen = gen;
            isLastWriteOk = isOk;
            if (!isOk) lastError = std::move(error);
            done.notify_all();
        }
    }

    void StartThread() {
        if (thread.joinable()) return;
        {
            std::lock_guard lock(mutex);
            isStopping = false;
        }
        thread = std::thread([this] { WriterLoop(); });
    }

    void StopThread() {
        if (!thread.joinable()) return;
        {
            std::lock_guard lock(mutex);
            isStopping = true;
        }
        wake.notify_all();
        thread.join();
    }

    /// Hands the current values to the disk: to the writer thread, or written before returning.
    void Post() {
        frameText.clear();
        frameText += PrefsFile::header;
        for (auto& [key, entry] : entries) frameText += entry.line;
        isDirty = false;
        if (policy == PlayerPrefs::FlushPolicy::onCallingThread) {
            PrefsFile::Seal(frameText, entries.size());
            std::string error;
            bool isOk = disk.Write(frameText, &error);
            std::lock_guard lock(mutex);
            doneGen = ++postedGen;
            isLastWriteOk = isOk;
            if (!isOk) lastError = std::move(error);
            return;
        }
        StartThread();
        {
            std::lock_guard lock(mutex);
            // A snapshot the writer has not taken yet is older than this one: replace it.
            frameText.swap(pendingText);
            pendingCount = entries.size();
            pendingGen = ++postedGen;
            hasPending = true;
        }
        wake.notify_one();
    }

    /// Looks at the writer's results: logs a failure once, a recovery once, and asks for a retry.
    void CheckWrites() {
        bool isOk = true;
        bool isIdle = false;
        std::string error;
        {
            std::lock_guard lock(mutex);
            isOk = isLastWriteOk;
            isIdle = doneGen == postedGen;
            if (!isOk && !isFailureLogged) error = lastError;
        }
        if (!isOk) {
            if (!isFailureLogged) {
                Log::Error("Preferences: ", error, "; values kept in memory, retrying every frame");
                isFailureLogged = true;
            }
            if (isIdle) isDirty = true;
        } else if (isIdle && isFailureLogged) {
            Log::Info("Preferences: saved again to ", path);
            isFailureLogged = false;
        }
    }

    void WaitForWrites() {
        if (!thread.joinable()) return;
        std::unique_lock lock(mutex);
        done.wait(lock, [this] { return doneGen == postedGen; });
    }

    void Save() {
        if (path.empty()) return;
        CheckWrites();
        if (isDirty) Post();
        WaitForWrites();
        CheckWrites();
    }

    void Reset() {
        entries.clear();
        path.clear();
        isDirty = false;
        isFailureLogged = false;
        std::lock_guard lock(mutex);
        doneGen = postedGen;
        isLastWriteOk = true;
        lastError.clear();
    }

    void Set(const std::string& key, PrefsValue value) {
        auto it = entries.find(key);
        if (it != entries.end() && PrefsFile::SameValue(it->second.value, value)) return;
        if (it == entries.end()) it = entries.emplace(key, Entry{}).first;
        it->second.value = std::move(value);
        it->second.line.clear();
        PrefsFile::AppendLine(it->second.line, key, it->second.value);
        isDirty = true;
    }

    template <class T> const T* Find(const std::string& key) const {
        auto it = entries.find(key);
        return it == entries.end() ? nullptr : std::get_if<T>(&it->second.value);
    }

    void Load(const PrefsValues& values) {
        entries.clear();
        for (auto& [key, value] : values) {
            Entry& e = entries[key];
            e.value = value;
            PrefsFile::AppendLine(e.line, key, value);
        }
    }

    /// Moves a bad file out of the way under a fresh "<file>.damaged-<n>" name; empty when it cannot.
    static std::string KeepAside(const std::string& file) {
        namespace fs = std::filesystem;
        std::error_code ec;
        for (int n = 1; n < 10000; ++n) {
            std::string aside = file + ".damaged-" + std::to_string(n);
            if (fs::exists(aside, ec) || fs::is_symlink(aside, ec)) continue;
            fs::rename(file, aside, ec);
            return ec ? std::string() : aside;
        }
        return {};
    }

    static std::string AsideText(const std::string& aside) {
        return aside.empty() ? std::string("could not be moved aside") : "kept as " + aside;
    }

    void Open(const std::string& newPath) {
        path = newPath;
        disk.SetPath(newPath);
        if (newPath.empty()) return;
        std::error_code ec;
        auto parent = std::filesystem::path(newPath).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);

        std::string text, error;
        PrefsValues values;
        auto result = PrefsFile::Read(path, text, values, &error);
        if (result == PrefsFile::ReadResult::ok) {
            Load(values);
            disk.knownText = std::move(text);
            return;
        }
        if (result == PrefsFile::ReadResult::damaged) {
            Log::Error("Preferences: ", path, " is damaged (", error, "), ", AsideText(KeepAside(path)));
        }
        const std::string& backup = disk.backupPath;
        auto backupResult = PrefsFile::Read(backup, text, values, &error);
        if (backupResult == PrefsFile::ReadResult::ok) {
            Load(values);
            isDirty = true;  // the main file is rewritten from the backup at the end of this frame
            Log::Info("Preferences: starting from the backup ", backup, " (", values.size(), " keys)");
        } else if (backupResult == PrefsFile::ReadResult::damaged) {
            Log::Error("Preferences: backup ", backup, " is damaged (", error, "), ", AsideText(KeepAside(backup)),
                       "; starting empty");
        } else if (result == PrefsFile::ReadResult::damaged) {
            Log::Error("Preferences: no backup ", backup, "; starting empty");
        }
    }
};

Store& S() {
    static Store store;
    return store;
}

}  // namespace

void PlayerPrefs::Open(const std::string& path) {
    Close();
    S().Open(path);
}

const std::string& PlayerPrefs::Path() { return S().path; }

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { S().Set(key, value); }
void PlayerPrefs::SetInt(const std::string& key, int32_t value) { S().Set(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { S().Set(key, value); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const auto* v = S().Find<std::string>(key);
    return v ? *v : defaultValue;
}

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    const auto* v = S().Find<int32_t>(key);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const auto* v = S().Find<float>(key);
    return v ? *v : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) { return S().entries.find(key) != S().entries.end(); }

void PlayerPrefs::DeleteKey(const std::string& key) {
    auto& s = S();
    auto it = s.entries.find(key);
    if (it == s.entries.end()) return;
    s.entries.erase(it);
    s.isDirty = true;
}

void PlayerPrefs::DeleteAll() {
    auto& s = S();
    if (s.entries.empty()) return;
    s.entries.clear();
    s.isDirty = true;
}

void PlayerPrefs::Save() { S().Save(); }

void PlayerPrefs::EndFrame() {
    auto& s = S();
    if (s.path.empty()) return;
    s.CheckWrites();
    if (s.isDirty) s.Post();
}

std::vector<std::string> PlayerPrefs::Keys() {
    std::vector<std::string> keys;
    keys.reserve(S().entries.size());
    for (auto& [key, entry] : S().entries) keys.push_back(key);
    return keys;
}

PlayerPrefs::Type PlayerPrefs::TypeOf(const std::string& key) {
    auto it = S().entries.find(key);
    if (it == S().entries.end()) return Type::none;
    switch (it->second.value.index()) {
        case 0: return Type::string;
        case 1: return Type::integer;
        default: return Type::floating;
    }
}

void PlayerPrefs::Close() {
    auto& s = S();
    s.Save();
    s.StopThread();
    s.Reset();
    s.disk.SetPath({});
}

bool PlayerPrefs::HasUnsavedChanges() {
    auto& s = S();
    if (s.path.empty()) return false;
    if (s.isDirty) return true;
    std::lock_guard lock(s.mutex);
    return s.doneGen != s.postedGen || !s.isLastWriteOk;
}

void PlayerPrefs::SetFlushPolicy(FlushPolicy policy) {
    auto& s = S();
    if (policy == s.policy) return;
    s.WaitForWrites();
    s.StopThread();
    s.policy = policy;
}

void PlayerPrefs::SetWriteFailureForTest(bool shouldFail) { S().disk.shouldFailForTest = shouldFail; }

}  // namespace engine
