#include "engine/prefs/PlayerPrefs.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <limits>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/PrefsFileSystem.h"

namespace engine {
namespace {

constexpr double kFirstRetryDelay = 0.5;  // seconds after a failed write
constexpr double kLastRetryDelay = 30.0;
constexpr double kNever = std::numeric_limits<double>::infinity();

struct Entry {
    PrefsValue value;
    bool isTouched = false;  // listed in Store::touched since the last hand-off
};

/// The changes of one or more frames, in order: a clear, then lines to set or erase.
struct Delta {
    struct Change {
        std::string key;
        std::string line;  // empty: erase
    };
    bool isCleared = false;
    std::vector<Change> changes;

    void Append(Delta& later) {
        if (later.isCleared) {
            isCleared = true;
            changes.clear();
        }
        for (auto& c : later.changes) changes.push_back(std::move(c));
        later.isCleared = false;
        later.changes.clear();
    }
};

/// The disk side: its own copy of every line, so a frame hands over only what changed. Touched by the
/// writer thread while it runs, else by the main thread.
class DiskWriter {
public:
    std::string path;
    std::string backupPath;
    std::string knownText;  // what path holds, verified; empty when path is absent or not ours
    std::map<std::string, std::string, std::less<>> lines;
    std::atomic<bool> shouldFailForTest{false};
    PrefsFileSystem* fs = &PrefsFileSystem::Posix();
    bool isBackupLocked = false;  // the backup holds bytes that were not kept: never replace it

    void SetPath(const std::string& p) {
        path = p;
        backupPath = p + ".bak";
        knownText.clear();
        lines.clear();
        isBackupLocked = false;
        isBackupOfKnown = false;
        isLastWriteOk = true;
    }

    void Apply(Delta& delta) {
        if (delta.isCleared) lines.clear();
        for (auto& c : delta.changes) {
            if (c.line.empty()) {
                lines.erase(c.key);
            } else {
                lines.insert_or_assign(std::move(c.key), std::move(c.line));
            }
        }
        delta.isCleared = false;
        delta.changes.clear();
    }

    /// Writes every line over path, after keeping the previous good content as the backup.
    bool Write(std::string* error) {
        if (shouldFailForTest.load()) {
            if (error) *error = "cannot write " + PrefsFile::TemporaryFor(path) + ": No space left on device";
            return false;
        }
        text.clear();
        text += PrefsFile::header;
        for (auto& [key, line] : lines) text += line;
        PrefsFile::Seal(text, lines.size());
        // The folder may have failed to appear at open, or gone since.
        if (!isLastWriteOk) (void)fs->MakeFolders(PrefsFileSystem::FolderOf(path));
        RefreshBackup();
        isLastWriteOk = PrefsFile::WriteAtomic(path, text, error, *fs);
        if (!isLastWriteOk) return false;
        knownText.swap(text);
        isBackupOfKnown = false;
        return true;
    }

private:
    std::string text;
    std::string scratch;
    bool isBackupOfKnown = false;  // the backup already holds knownText (a retry after a failed write)
    bool isLastWriteOk = true;

    void RefreshBackup() {
        if (knownText.empty() || isBackupOfKnown || isBackupLocked) return;
        // Back up the file only when it still holds what was written; anything else is not a good copy.
        if (PrefsFile::ReadBytes(path, scratch, nullptr, nullptr, *fs) && scratch == knownText) {
            const std::string tmp = PrefsFile::TemporaryFor(backupPath);
            (void)fs->Remove(tmp);
            if (fs->Link(path, tmp) == 0) {
                const bool isRenamed = fs->Rename(tmp, backupPath) == 0;
                // When the backup already is a name of the same file, the rename succeeds and does
                // nothing: the temporary name would stay behind.
                (void)fs->Remove(tmp);
                if (isRenamed) {
                    isBackupOfKnown = true;
                    return;
                }
            }
        }
        // No hard links on this file system, or the file changed under us: write the copy in full.
        // A backup that cannot be written leaves the older one, which is still good.
        isBackupOfKnown = PrefsFile::WriteAtomic(backupPath, knownText, nullptr, *fs);
    }
};

struct Store {
    // Main thread only.
    std::map<std::string, Entry, std::less<>> entries;
    std::vector<std::string> touched;  // keys set or deleted since the last hand-off, perhaps twice
    bool isCleared = false;
    std::string path;
    bool isDirty = false;   // something to hand over: changes, or a retry of a failed write
    bool canWrite = false;  // false: in memory, read-only, or the file could not be read or kept aside
    bool isReadOnly = false;
    bool isFailureLogged = false;  // the last write failed (and was logged)
    double retryAt = 0;            // while failing: the next write waits until then
    double retryDelay = kFirstRetryDelay;
    uint64_t scheduledGen = 0;  // the failed write the retry was timed for
    PlayerPrefs::FlushPolicy policy = PlayerPrefs::FlushPolicy::background;
    Delta frameDelta;
    uint64_t postedGen = 0;

    // Shared with the writer thread, under mutex.
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    Delta pendingDelta;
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
        Delta delta;
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return hasPending || isStopping; });
            if (!hasPending) return;
            std::swap(delta, pendingDelta);
            uint64_t gen = pendingGen;
            hasPending = false;
            lock.unlock();
            disk.Apply(delta);
            std::string error;
            bool isOk = disk.Write(&error);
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

    /// Hands this frame's changes to the disk: to the writer thread, or written before returning.
    void Post() {
        if (!canWrite) return;
        if (isFailureLogged) retryAt = kNever;  // until this retry's result is known
        frameDelta.isCleared = isCleared;
        for (auto& key : touched) {
            auto it = entries.find(key);
            if (it == entries.end()) {
                frameDelta.changes.push_back({std::move(key), {}});
            } else if (it->second.isTouched) {
                it->second.isTouched = false;
                std::string line;
                PrefsFile::AppendLine(line, key, it->second.value);
                frameDelta.changes.push_back({std::move(key), std::move(line)});
            }
        }
        touched.clear();
        isCleared = false;
        isDirty = false;
        if (policy == PlayerPrefs::FlushPolicy::onCallingThread) {
            disk.Apply(frameDelta);
            std::string error;
            bool isOk = disk.Write(&error);
            std::lock_guard lock(mutex);
            doneGen = ++postedGen;
            isLastWriteOk = isOk;
            if (!isOk) lastError = std::move(error);
            return;
        }
        StartThread();
        {
            std::lock_guard lock(mutex);
            // Changes the writer has not taken yet go first.
            pendingDelta.Append(frameDelta);
            pendingGen = ++postedGen;
            hasPending = true;
        }
        wake.notify_one();
    }

    /// Looks at the writer's results: logs a failure once, a recovery once, and times the next try.
    void CheckWrites() {
        bool isOk = true;
        bool isIdle = false;
        uint64_t gen = 0;
        std::string error;
        {
            std::lock_guard lock(mutex);
            isOk = isLastWriteOk;
            isIdle = doneGen == postedGen;
            gen = doneGen;
            if (!isOk && !isFailureLogged) error = lastError;
        }
        if (!isOk) {
            if (!isFailureLogged) {
                Log::Error("Preferences: ", error, "; values kept in memory, trying again in a while");
                isFailureLogged = true;
            }
            // A full disk is not tried again every frame: each failure doubles the wait.
            if (isIdle && gen != scheduledGen) {
                scheduledGen = gen;
                retryAt = disk.fs->Now() + retryDelay;
                retryDelay = std::min(retryDelay * 2, kLastRetryDelay);
                isDirty = true;
            }
        } else if (isIdle && isFailureLogged) {
            Log::Info("Preferences: saved again to ", path);
            isFailureLogged = false;
            retryDelay = kFirstRetryDelay;
        }
    }

    /// EndFrame's hand-off: every frame with changes, but after a failure only once the wait is over.
    void EndFrame() {
        CheckWrites();
        if (isDirty && canWrite && (!isFailureLogged || disk.fs->Now() >= retryAt)) Post();
    }

    void WaitForWrites() {
        if (!thread.joinable()) return;
        std::unique_lock lock(mutex);
        done.wait(lock, [this] { return doneGen == postedGen; });
    }

    void Save() {
        if (path.empty() || !canWrite) return;
        CheckWrites();
        if (isDirty) Post();
        WaitForWrites();
        CheckWrites();
    }

    void Reset() {
        entries.clear();
        touched.clear();
        isCleared = false;
        path.clear();
        isDirty = false;
        canWrite = false;
        isReadOnly = false;
        isFailureLogged = false;
        retryAt = 0;
        retryDelay = kFirstRetryDelay;
        std::lock_guard lock(mutex);
        scheduledGen = doneGen = postedGen;
        isLastWriteOk = true;
        lastError.clear();
    }

    void Set(const std::string& key, PrefsValue value) {
        auto it = entries.find(key);
        if (it != entries.end() && PrefsFile::SameValue(it->second.value, value)) return;
        if (it == entries.end()) it = entries.emplace(key, Entry{}).first;
        it->second.value = std::move(value);
        Touch(it);
    }

    /// Whether changes are listed for the disk (else they only live in memory).
    [[nodiscard]] bool IsTracking() const { return !path.empty() && canWrite; }

    void Touch(std::map<std::string, Entry, std::less<>>::iterator it) {
        if (IsTracking() && !it->second.isTouched) {
            it->second.isTouched = true;
            touched.push_back(it->first);
        }
        isDirty = true;
    }

    void Erase(const std::string& key) {
        auto it = entries.find(key);
        if (it == entries.end()) return;
        entries.erase(it);
        if (IsTracking()) touched.push_back(key);
        isDirty = true;
    }

    void Clear() {
        if (entries.empty()) return;
        entries.clear();
        touched.clear();
        isCleared = true;
        isDirty = true;
    }

    template <class T>
    const T* Find(const std::string& key) const {
        auto it = entries.find(key);
        return it == entries.end() ? nullptr : std::get_if<T>(&it->second.value);
    }

    void Load(const PrefsValues& values) {
        entries.clear();
        disk.lines.clear();
        for (auto& [key, value] : values) {
            entries[key].value = value;
            PrefsFile::AppendLine(disk.lines[key], key, value);
        }
    }

    /// Moves a bad file out of the way under a fresh "<file>.damaged-<n>" name; empty when it cannot.
    std::string KeepAside(const std::string& file) {
        for (int n = 1; n < 10000; ++n) {
            std::string aside = file + ".damaged-" + std::to_string(n);
            bool isTaken = false;
            if (disk.fs->Exists(aside, isTaken) != 0) return {};
            if (isTaken) continue;
            return disk.fs->Rename(file, aside) == 0 ? aside : std::string();
        }
        return {};
    }

    /// Nothing is written this session: the file holds bytes the store did not keep.
    void LockWrites(const std::string& file, const std::string& why, bool isReadOnly) {
        if (isReadOnly) {
            Log::Error("Preferences: ", file, " ", why);
        } else {
            Log::Error("Preferences: ", file, " ", why, "; it is left as it is, the game plays on values in ",
                       "memory and saves nothing until it is started again");
        }
        canWrite = false;
    }

    void Open(const std::string& newPath, bool isReadOnly) {
        path = newPath;
        disk.SetPath(newPath);
        canWrite = !newPath.empty() && !isReadOnly;
        this->isReadOnly = isReadOnly;
        if (newPath.empty()) return;
        PrefsFileSystem& fs = *disk.fs;
        if (!isReadOnly) {
            (void)fs.MakeFolders(PrefsFileSystem::FolderOf(newPath));
            PrefsFile::RemoveStaleTemporaries(path, fs);
            PrefsFile::RemoveStaleTemporaries(disk.backupPath, fs);
        }

        std::string text, error;
        PrefsValues values;
        const auto result = PrefsFile::Read(path, text, values, &error, fs);
        if (result == PrefsFile::ReadResult::ok) {
            Load(values);
            disk.knownText = std::move(text);
            return;
        }
        if (result == PrefsFile::ReadResult::unreadable) {
            LockWrites(path, "cannot be read (" + error + ")", isReadOnly);
        } else if (result == PrefsFile::ReadResult::damaged) {
            if (isReadOnly) {
                Log::Error("Preferences: ", path, " is damaged (", error, ")");
            } else if (const std::string aside = KeepAside(path); !aside.empty()) {
                Log::Error("Preferences: ", path, " is damaged (", error, "), kept as ", aside);
            } else {
                LockWrites(path, "is damaged (" + error + ") and could not be moved aside", false);
            }
        }
        const std::string& backup = disk.backupPath;
        const auto backupResult = PrefsFile::Read(backup, text, values, &error, fs);
        if (backupResult == PrefsFile::ReadResult::ok) {
            Load(values);
            isDirty = canWrite;  // the main file is rewritten from the backup at the end of this frame
            Log::Info("Preferences: starting from the backup ", backup, " (", values.size(), " keys)");
        } else if (backupResult == PrefsFile::ReadResult::damaged) {
            std::string aside;
            if (!isReadOnly) aside = KeepAside(backup);
            // A backup whose bytes were not kept is never replaced by a newer one.
            if (!isReadOnly && aside.empty()) disk.isBackupLocked = true;
            Log::Error("Preferences: backup ", backup, " is damaged (", error, "), ",
                       isReadOnly      ? std::string("left as it is")
                       : aside.empty() ? std::string("could not be moved aside")
                                       : "kept as " + aside,
                       "; starting empty");
        } else if (backupResult == PrefsFile::ReadResult::unreadable) {
            // Starting empty would put a new save above it: the next start would read that one instead.
            if (canWrite) {
                LockWrites(backup, "cannot be read (" + error + ")", isReadOnly);
            } else {
                Log::Error("Preferences: backup ", backup, " cannot be read (", error, "); starting empty");
            }
        } else if (result != PrefsFile::ReadResult::missing) {
            Log::Info("Preferences: no backup ", backup, "; starting empty");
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
    S().Open(path, false);
}

void PlayerPrefs::OpenReadOnly(const std::string& path) {
    Close();
    S().Open(path, true);
}

bool PlayerPrefs::CanSave() { return S().canWrite; }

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

void PlayerPrefs::DeleteKey(const std::string& key) { S().Erase(key); }

void PlayerPrefs::DeleteAll() { S().Clear(); }

void PlayerPrefs::Save() { S().Save(); }

void PlayerPrefs::EndFrame() {
    auto& s = S();
    if (s.path.empty()) return;
    s.EndFrame();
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
        case 0:
            return Type::string;
        case 1:
            return Type::integer;
        default:
            return Type::floating;
    }
}

void PlayerPrefs::Close() {
    auto& s = S();
    s.Save();
    if (HasUnsavedChanges() && !s.isReadOnly)
        Log::Error("Preferences: closed with changes that could not be written to ", s.path);
    s.StopThread();
    s.Reset();
    s.disk.SetPath({});
}

bool PlayerPrefs::HasUnsavedChanges() {
    auto& s = S();
    if (s.path.empty()) return false;
    if (!s.canWrite) return s.isDirty;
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

void PlayerPrefs::UseFileSystem(PrefsFileSystem* fileSystem) {
    Close();
    S().disk.fs = fileSystem ? fileSystem : &PrefsFileSystem::Posix();
}

}  // namespace engine
