#pragma once
// The few file operations the preference store makes, behind one interface: the store runs on the
// real disk in the game and on a simulated one in tests, which can fail any single operation or cut
// the power between two of them. The store's clock is here too, so tests drive its retries.
//
// Every operation returns 0 or an errno value (EINTR included: the caller decides what to retry).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PrefsFileSystem {
public:
    virtual ~PrefsFileSystem() = default;

    struct FileInfo {
        bool isRegular = false;  // not a folder, FIFO, socket or device
        uint64_t size = 0;
    };

    /// Opens an existing file for reading. Never waits: a FIFO opens at once and is refused by Inspect.
    virtual int OpenForReading(const std::string& path, int& fd) = 0;
    virtual int Inspect(int fd, FileInfo& info) = 0;
    /// Reads at most size bytes; got == 0 at the end of the file.
    virtual int Read(int fd, char* buffer, size_t size, size_t& got) = 0;
    /// Creates path for writing (owner only), emptying it when it exists.
    virtual int Create(const std::string& path, int& fd) = 0;
    virtual int Write(int fd, const char* bytes, size_t size, size_t& written) = 0;
    /// Returns once the file's bytes are on the device.
    virtual int Sync(int fd) = 0;
    virtual int Close(int fd) = 0;
    /// Replaces to with from in one step.
    virtual int Rename(const std::string& from, const std::string& to) = 0;
    /// A second name for the file; EEXIST when to is taken.
    virtual int Link(const std::string& from, const std::string& to) = 0;
    virtual int Remove(const std::string& path) = 0;
    /// Returns once the folder's names (created, renamed, removed) are on the device.
    virtual int SyncFolder(const std::string& folder) = 0;
    /// Whether anything has that name, a dangling link included.
    virtual int Exists(const std::string& path, bool& exists) = 0;
    /// The names in folder (no "." or "..").
    virtual int List(const std::string& folder, std::vector<std::string>& names) = 0;
    /// Creates folder and its parents when missing.
    virtual int MakeFolders(const std::string& folder) = 0;

    /// Seconds on a clock that never goes back.
    [[nodiscard]] virtual double Now() = 0;
    /// Waits before a retry (start-up only: never on a frame).
    virtual void Pause(double seconds) = 0;

    /// The operating system's file system and clock.
    [[nodiscard]] static PrefsFileSystem& Posix();
    /// The folder holding path ("." for a bare name).
    [[nodiscard]] static std::string FolderOf(const std::string& path);
};

}  // namespace engine
