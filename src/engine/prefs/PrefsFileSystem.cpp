/*
 * Carries out the store's file operations with POSIX calls, plus std::filesystem for making
 * folders and std::chrono for time. Each operation makes its call and hands back errno at once,
 * before another call can overwrite it; results travel through reference parameters that count
 * only when 0 comes back. The object holds no state of its own: descriptors belong to the caller,
 * who must pass each opened one to Close.
 */
#include "engine/prefs/PrefsFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

namespace engine {
namespace {

// errno means something only after a failure; a successful call may leave an old value in it, so
// success must map to 0 here.
int ErrnoOr0(int result) { return result == 0 ? 0 : errno; }

class PosixFileSystem final : public PrefsFileSystem {
public:
    int OpenForReading(const std::string& path, int& fd) override {
        // O_NONBLOCK: opening a FIFO would otherwise wait for a writer forever.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        return fd < 0 ? errno : 0;
    }

    int Inspect(int fd, FileInfo& info) override {
        struct stat st {};
        if (::fstat(fd, &st) != 0) return errno;
        info.isRegular = S_ISREG(st.st_mode);
        // A negative st_size would turn into a huge unsigned number, so it counts as 0.
        info.size = st.st_size > 0 ? uint64_t(st.st_size) : 0;
        return 0;
    }

    int Read(int fd, char* buffer, size_t size, size_t& got) override {
        const ssize_t n = ::read(fd, buffer, size);
        if (n < 0) return errno;
        // May be less than size even before the end of the file, so callers loop until got is 0.
        got = size_t(n);
        return 0;
    }

    int Create(const std::string& path, int& fd) override {
        // The 0600 mode applies only when the file is created; an existing file keeps its
        // permissions and loses its content.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0600);
        return fd < 0 ? errno : 0;
    }

    int Write(int fd, const char* bytes, size_t size, size_t& written) override {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0) return errno;
        // A write can be partial: with 100 bytes asked and 60 written, the caller must send the
        // remaining 40 itself.
        written = size_t(n);
        return 0;
    }

    int Sync(int fd) override {
#ifdef __APPLE__
        // fsync alone leaves the data in the drive's cache on Apple systems.
        if (::fcntl(fd, F_FULLFSYNC) == 0) return 0;
#endif
        return ErrnoOr0(::fsync(fd));
    }

    int Close(int fd) override { return ErrnoOr0(::close(fd)); }

    int Rename(const std::string& from, const std::string& to) override {
        return ErrnoOr0(::rename(from.c_str(), to.c_str()));
    }

    int Link(const std::string& from, const std::string& to) override {
        return ErrnoOr0(::link(from.c_str(), to.c_str()));
    }

    int Remove(const std::string& path) override { return ErrnoOr0(::unlink(path.c_str())); }

    int SyncFolder(const std::string& folder) override {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
        if (fd < 0) return errno;
        int err = 0;
        // EINTR is retried here because the descriptor is local and the caller could not resume;
        // any other error ends the loop and is returned after the close.
        while (::fsync(fd) != 0) {
            err = errno;
            if (err != EINTR) break;
            err = 0;
        }
        ::close(fd);
        return err;
    }

    int Exists(const std::string& path, bool& exists) override {
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0) {
            exists = true;
            return 0;
        }
        exists = false;
        // ENOTDIR means a parent in the path is not a folder, so nothing can have that name. On
        // other errors exists is also false, so check the result first.
        return errno == ENOENT || errno == ENOTDIR ? 0 : errno;
    }

    int List(const std::string& folder, std::vector<std::string>& names) override {
        names.clear();
        DIR* dir = ::opendir(folder.c_str());
        if (!dir) return errno;
        // readdir returns null both at the end and on an error; only an errno cleared beforehand
        // tells them apart.
        errno = 0;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..") names.emplace_back(name);
        }
        // Saved before closedir, which may change errno. On an error names may hold a partial
        // listing.
        const int err = errno;
        ::closedir(dir);
        return err;
    }

    int MakeFolders(const std::string& folder) override {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        // A folder that already exists sets no error and so counts as success.
        return ec ? (ec.value() ? ec.value() : EIO) : 0;
    }

    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    void Pause(double seconds) override {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
};

}  // namespace

PrefsFileSystem& PrefsFileSystem::Posix() {
    // Built on the first call and shared by all callers.
    static PosixFileSystem posix;
    return posix;
}

// "a/b" gives "a", "/b" gives "/" and "b" gives ".".
std::string PrefsFileSystem::FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace engine
