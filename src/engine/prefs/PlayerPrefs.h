#pragma once
// The preference store: texts, 32-bit ints and floats under text keys, one value of one type per key.
// Reading a key as another type gives the caller's default. Changes reach the disk by the end of the
// frame in which they happened (EndFrame), atomically; a damaged file is kept aside and the last good
// copy is used. A file the store could not read, or not keep aside, is never written over: the game
// then plays on values in memory.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PrefsFileSystem;

class PlayerPrefs {
public:
    /// Opens (or creates) the store at path; an empty path keeps it in memory only (tests).
    /// A store already open is saved and closed first. A damaged or unreadable file is renamed
    /// "<path>.damaged-<n>", logged, and the store starts from "<path>.bak" when that is good, else empty.
    /// A file that cannot be read (I/O errors past the retries, no permission, not a regular file, too
    /// large) or a damaged one that cannot be moved aside is logged and left as it is: the store starts
    /// from the backup or empty, in memory only (CanSave is false until the next Open).
    static void Open(const std::string& path);
    /// Reads the store at path as Open does, but never writes: nothing is created, moved aside or
    /// rewritten, and changes stay in memory (the save dump).
    static void OpenReadOnly(const std::string& path);
    /// False when changes cannot reach the disk whatever happens: an in-memory or read-only store, or a
    /// file Open could not read or keep aside.
    [[nodiscard]] static bool CanSave();
    /// Path of the store file; empty when in memory.
    [[nodiscard]] static const std::string& Path();

    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);
    [[nodiscard]] static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    [[nodiscard]] static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    [[nodiscard]] static float GetFloat(const std::string& key, float defaultValue = 0.f);
    [[nodiscard]] static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Writes pending changes now (blocking): returns once they are on the disk or the write has failed.
    static void Save();
    /// Called by the engine at the end of every frame: writes pending changes (by the flush policy).
    /// After a failed write (full disk) the next tries wait 0.5 s, then twice as long each time, up to
    /// 30 s; Save and Close try at once. Without changes it costs a few nanoseconds.
    static void EndFrame();
    /// Every key, sorted (the save dump).
    [[nodiscard]] static std::vector<std::string> Keys();

    enum class Type { none, string, integer, floating };
    [[nodiscard]] static Type TypeOf(const std::string& key);

    /// Saves, stops the writer and leaves an empty in-memory store (quit, suspend, tests).
    static void Close();
    /// True while some change has not reached the disk (a write pending, in flight or failed).
    [[nodiscard]] static bool HasUnsavedChanges();

    /// background: EndFrame hands a snapshot to a writer thread, so the frame never waits for the disk.
    /// onCallingThread: EndFrame writes before returning (targets without threads; deterministic tests).
    enum class FlushPolicy { background, onCallingThread };
    static void SetFlushPolicy(FlushPolicy policy);

    /// Test hook: while set, every write fails as a full disk would.
    static void SetWriteFailureForTest(bool shouldFail);
    /// The file system (and clock) the store uses from the next Open; nullptr restores the system's.
    /// Closes the store first. Not owned.
    static void UseFileSystem(PrefsFileSystem* fileSystem);
};

}  // namespace engine
