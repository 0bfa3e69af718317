#pragma once
// Test file systems for the preference store.
//
// SimulatedDisk keeps files in memory and remembers what has reached the device: a file's bytes once it
// was synced, a folder's names once the folder was synced. LosePower drops everything else, as a power
// cut would (a SIGKILL keeps the page cache, so only this shows a missing or misordered sync).
//
// FaultyFileSystem sits in front of another file system: it numbers the operations, fails one of them or
// every one matching a rule, or cuts the power from one of them on. Both run on a clock the test moves.
#include <cerrno>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefsFileSystem.h"

namespace prefstest {

class SimulatedDisk final : public engine::PrefsFileSystem {
public:
    enum class Kind { regular, fifo, device };

    SimulatedDisk();

    // Setting up and looking: immediate and already on the device.
    void PutFile(const std::string& path, const std::string& bytes, Kind kind = Kind::regular);
    /// A file that refuses to be opened for reading (no permission).
    void SetReadable(const std::string& path, bool isReadable);
    [[nodiscard]] bool Has(const std::string& path) const;
    [[nodiscard]] std::string Bytes(const std::string& path) const;
    /// Every name, sorted.
    [[nodiscard]] std::vector<std::string> Names() const;
    /// Name operations made since the last folder sync (each may or may not survive a power cut).
    [[nodiscard]] size_t PendingNameChanges() const { return journal.size(); }

    /// The power goes: open files are gone, each file holds its last synced bytes, and each folder its
    /// last synced names plus the first keptNameChanges name operations made after that (a journal
    /// replays its operations in order, so any prefix of them may survive).
    void LosePower(size_t keptNameChanges = 0);

    int OpenForReading(const std::string& path, int& fd) override;
    int Inspect(int fd, FileInfo& info) override;
    int Read(int fd, char* buffer, size_t size, size_t& got) override;
    int Create(const std::string& path, int& fd) override;
    int Write(int fd, const char* bytes, size_t size, size_t& written) override;
    int Sync(int fd) override;
    int Close(int fd) override;
    int Rename(const std::string& from, const std::string& to) override;
    int Link(const std::string& from, const std::string& to) override;
    int Remove(const std::string& path) override;
    int SyncFolder(const std::string& folder) override;
    int Exists(const std::string& path, bool& exists) override;
    int List(const std::string& folder, std::vector<std::string>& names) override;
    int MakeFolders(const std::string& folder) override;
    double Now() override { return now; }
    void Pause(double seconds) override { now += seconds; }

    double now = 1000.0;

private:
    struct Inode {
        std::string bytes;
        std::string synced;
        Kind kind = Kind::regular;
        bool isReadable = true;
    };
    struct OpenFile {
        int inode = 0;
        bool isForWriting = false;
        size_t position = 0;
    };
    /// One name operation: names set to an inode (0: removed), applied together.
    struct NameChange {
        std::vector<std::pair<std::string, int>> names;
    };

    void Apply(const NameChange& change, std::map<std::string, int>& into);
    int Change(NameChange change);
    [[nodiscard]] bool HasFolder(const std::string& path) const;

    std::vector<Inode> inodes;  // 0 unused; inodes are never freed
    std::map<std::string, int> names;
    std::map<std::string, int> syncedNames;
    std::vector<NameChange> journal;
    std::set<std::string> folders;
    std::map<int, OpenFile> openFiles;
    int nextFd = 3;
};

class FaultyFileSystem final : public engine::PrefsFileSystem {
public:
    explicit FaultyFileSystem(engine::PrefsFileSystem& base) : base(base) {}

    /// Operations so far, numbered from 1 (the clock is not an operation).
    int count = 0;
    /// Operation failAt fails with failErrno, once.
    int failAt = 0;
    int failErrno = EIO;
    /// From operation cutAt on, every operation fails with EIO and reaches nothing: the power is gone.
    int cutAt = 0;
    /// Asked before each operation with its name ("open", "read", "create", "write", "sync", "close",
    /// "rename", "link", "remove", "syncfolder", "exists", "list", "mkdir", "inspect") and path (the
    /// file's path for operations on an open file; "from" for rename and link): an errno fails it.
    std::function<int(std::string_view op, const std::string& path)> failWhen;
    /// "op path" of every operation, in order.
    std::vector<std::string> trace;
    /// The clock, moved by the test and by Pause.
    double now = 1000.0;
    double paused = 0;

    int OpenForReading(const std::string& path, int& fd) override;
    int Inspect(int fd, FileInfo& info) override;
    int Read(int fd, char* buffer, size_t size, size_t& got) override;
    int Create(const std::string& path, int& fd) override;
    int Write(int fd, const char* bytes, size_t size, size_t& written) override;
    int Sync(int fd) override;
    int Close(int fd) override;
    int Rename(const std::string& from, const std::string& to) override;
    int Link(const std::string& from, const std::string& to) override;
    int Remove(const std::string& path) override;
    int SyncFolder(const std::string& folder) override;
    int Exists(const std::string& path, bool& exists) override;
    int List(const std::string& folder, std::vector<std::string>& names) override;
    int MakeFolders(const std::string& folder) override;
    double Now() override { return now; }
    void Pause(double seconds) override {
        now += seconds;
        paused += seconds;
    }

    /// Operations named op so far.
    [[nodiscard]] int Count(std::string_view op) const;

private:
    /// errno for this operation, or 0 to pass it on.
    int Fault(std::string_view op, const std::string& path);
    [[nodiscard]] std::string PathOf(int fd) const;

    engine::PrefsFileSystem& base;
    std::map<int, std::string> openPaths;
};

}  // namespace prefstest
