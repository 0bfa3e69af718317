/*
 * Models a disk in two layers: names maps each path to an index into inodes as callers see it now,
 * while syncedNames and each inode's synced bytes hold what a power cut leaves. Name operations go
 * through Change, which updates names at once and queues the step in journal until SyncFolder or
 * LosePower settles it. File operations return 0 or an errno. The second class keeps no files: it
 * asks Fault first and forwards to base on 0, except Close, which forwards regardless.
 */
#include "engine/prefs/SimulatedDisk.h"

#include <algorithm>
#include <cstring>

namespace prefstest {

using engine::PrefsFileSystem;

// Slot 0 is a dummy: index 0 means a removed name in a NameChange, so the first file gets index 1.
SimulatedDisk::SimulatedDisk() : inodes(1) {}

// Gives the path a new inode even if it had one, so other names linked to the old inode keep the
// old bytes. Nothing enters the journal, so the file needs no sync to survive.
void SimulatedDisk::PutFile(const std::string& path, const std::string& bytes, Kind kind) {
    Inode inode;
    inode.bytes = inode.synced = bytes;
    inode.kind = kind;
    inodes.push_back(std::move(inode));
    names[path] = syncedNames[path] = int(inodes.size() - 1);
    folders.insert(FolderOf(path));
}

void SimulatedDisk::SetReadable(const std::string& path, bool isReadable) {
    if (auto it = names.find(path); it != names.end()) inodes[size_t(it->second)].isReadable = isReadable;
}

bool SimulatedDisk::Has(const std::string& path) const { return names.count(path) != 0; }

std::string SimulatedDisk::Bytes(const std::string& path) const {
    auto it = names.find(path);
    return it == names.end() ? std::string() : inodes[size_t(it->second)].bytes;
}

std::vector<std::string> SimulatedDisk::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, inode] : names) out.push_back(name);
    return out;
}

void SimulatedDisk::LosePower(size_t keptNameChanges) {
    names = syncedNames;
    for (size_t i = 0; i < keptNameChanges && i < journal.size(); ++i) Apply(journal[i], names);
    syncedNames = names;
    journal.clear();
    // A new file whose name survived but whose bytes were never synced comes back empty; one
    // truncated by Create gets its old synced bytes back.
    for (auto& inode : inodes) inode.bytes = inode.synced;
    openFiles.clear();
}

void SimulatedDisk::Apply(const NameChange& change, std::map<std::string, int>& into) {
    for (const auto& [name, inode] : change.names) {
        if (inode == 0) {
            into.erase(name);
        } else {
            into[name] = inode;
        }
    }
}

int SimulatedDisk::Change(NameChange change) {
    Apply(change, names);
    journal.push_back(std::move(change));
    return 0;
}

bool SimulatedDisk::HasFolder(const std::string& path) const { return folders.count(FolderOf(path)) != 0; }

// The descriptor holds the inode, not the path, so a later Rename or Remove does not disturb it. A
// missing file gives ENOENT in a known folder, ENOTDIR otherwise.
int SimulatedDisk::OpenForReading(const std::string& path, int& fd) {
    auto it = names.find(path);
    if (it == names.end()) return HasFolder(path) ? ENOENT : ENOTDIR;
    if (!inodes[size_t(it->second)].isReadable) return EACCES;
    // Numbers are not reused, even after LosePower, so a stale descriptor gets EBADF instead of
    // another file.
    fd = nextFd++;
    openFiles[fd] = OpenFile{it->second, false, 0};
    return 0;
}

int SimulatedDisk::Inspect(int fd, FileInfo& info) {
    auto it = openFiles.find(fd);
    if (it == openFiles.end()) return EBADF;
    const Inode& inode = inodes[size_t(it->second.inode)];
    info.isRegular = inode.kind == Kind::regular;
    info.size = inode.kind == Kind::regular ? inode.bytes.size() : 0;
    return 0;
}

int SimulatedDisk::Read(int fd, char* buffer, size_t size, size_t& got) {
    auto it = openFiles.find(fd);
    if (it == openFiles.end() || it->second.isForWriting) return EBADF;
    const Inode& inode = inodes[size_t(it->second.inode)];
    if (inode.kind == Kind::device) {  // /dev/zero: never ends
        std::memset(buffer, 0, size);
        got = size;
        return 0;
    }
    if (inode.kind == Kind::fifo) return EAGAIN;  // opened without waiting, nobody writes
    // Create may have truncated the file below this position; the clamp then gives got = 0, which
    // is also how the end of the file reads. Ten bytes read with size 4 come as 4, 4, 2, 0.
    const size_t at = std::min(it->second.position, inode.bytes.size());
    got = std::min(size, inode.bytes.size() - at);
    std::memcpy(buffer, inode.bytes.data() + at, got);
    it->second.position = at + got;
    return 0;
}

int SimulatedDisk::Create(const std::string& path, int& fd) {
    if (!HasFolder(path)) return ENOENT;
    auto it = names.find(path);
    int inode = 0;
    if (it != names.end()) {
        // The existing inode is emptied but its synced bytes stay, and no name change is queued:
        // until Sync, a power cut restores the old content.
        inode = it->second;
        if (inodes[size_t(inode)].kind != Kind::regular) return EACCES;
        inodes[size_t(inode)].bytes.clear();
    } else {
        inodes.emplace_back();
        inode = int(inodes.size() - 1);
        Change({{{path, inode}}});
    }
    fd = nextFd++;
    openFiles[fd] = OpenFile{inode, true, 0};
    return 0;
}

int SimulatedDisk::Write(int fd, const char* bytes, size_t size, size_t& written) {
    auto it = openFiles.find(fd);
    if (it == openFiles.end() || !it->second.isForWriting) return EBADF;
    // Writing appends to the inode and is never partial; position serves reads only.
    inodes[size_t(it->second.inode)].bytes.append(bytes, size);
    written = size;
    return 0;
}

int SimulatedDisk::Sync(int fd) {
    auto it = openFiles.find(fd);
    if (it == openFiles.end()) return EBADF;
    Inode& inode = inodes[size_t(it->second.inode)];
    inode.synced = inode.bytes;
    return 0;
}

int SimulatedDisk::Close(int fd) { return openFiles.erase(fd) ? 0 : EBADF; }

int SimulatedDisk::Rename(const std::string& from, const std::string& to) {
    auto it = names.find(from);
    if (it == names.end()) return ENOENT;
    if (!HasFolder(to)) return ENOENT;
    // POSIX: two names of one file: nothing happens, and it is a success.
    if (auto target = names.find(to); target != names.end() && target->second == it->second) return 0;
    // One change carries both names, so LosePower keeps or drops them together unless SyncFolder
    // has split them. An existing target name is moved to this inode. Equal paths have returned
    // above; here the second entry would erase the file.
    return Change({{{to, it->second}, {from, 0}}});
}

int SimulatedDisk::Link(const std::string& from, const std::string& to) {
    auto it = names.find(from);
    if (it == names.end()) return ENOENT;
    if (names.count(to)) return EEXIST;
    if (!HasFolder(to)) return ENOENT;
    return Change({{{to, it->second}}});
}

// Drops only the name: open descriptors still reach the inode, and the name can return after a
// power cut until the folder is synced.
int SimulatedDisk::Remove(const std::string& path) {
    if (!names.count(path)) return ENOENT;
    return Change({{{path, 0}}});
}

int SimulatedDisk::SyncFolder(const std::string& folder) {
    if (!folders.count(folder)) return ENOENT;
    // Only this folder's names reach the device; the others stay pending, in order.
    std::vector<NameChange> pending;
    // A rename across folders is split: after a/x moves to b/y, syncing b makes b/y durable while
    // the removal of a/x stays queued, so a power cut can leave both names.
    for (auto& change : journal) {
        NameChange here, elsewhere;
        for (auto& entry : change.names)
            (FolderOf(entry.first) == folder ? here : elsewhere).names.push_back(entry);
        Apply(here, syncedNames);
        if (!elsewhere.names.empty()) pending.push_back(std::move(elsewhere));
    }
    journal = std::move(pending);
    return 0;
}

int SimulatedDisk::Exists(const std::string& path, bool& exists) {
    exists = names.count(path) != 0 || folders.count(path) != 0;
    return 0;
}

int SimulatedDisk::List(const std::string& folder, std::vector<std::string>& out) {
    if (!folders.count(folder)) return ENOENT;
    out.clear();
    // Lists files only, in sorted order, without subfolders. A name with no slash is kept whole,
    // since npos + 1 wraps to 0.
    for (const auto& [name, inode] : names)
        if (FolderOf(name) == folder) out.push_back(name.substr(name.rfind('/') + 1));
    return 0;
}

int SimulatedDisk::MakeFolders(const std::string& folder) {
    folders.insert(folder);
    return 0;
}

// FaultyFileSystem

int FaultyFileSystem::Fault(std::string_view op, const std::string& path) {
    ++count;
    std::string line(op);
    line += ' ';
    line += path;
    trace.push_back(std::move(line));
    // The cut wins over failAt, and both win over failWhen, which is then not asked. Zero turns
    // either number off, since count is at least 1 here.
    if (cutAt > 0 && count >= cutAt) return EIO;
    if (count == failAt) return failErrno;
    return failWhen ? failWhen(op, path) : 0;
}

std::string FaultyFileSystem::PathOf(int fd) const {
    auto it = openPaths.find(fd);
    return it == openPaths.end() ? std::string("?") : it->second;
}

int FaultyFileSystem::Count(std::string_view op) const {
    int n = 0;
    // The space after op must match too, so "sync" does not count "syncfolder" lines.
    for (const auto& line : trace)
        n += line.starts_with(op) && line.size() > op.size() && line[op.size()] == ' ';
    return n;
}

int FaultyFileSystem::OpenForReading(const std::string& path, int& fd) {
    if (int err = Fault("open", path)) return err;
    const int err = base.OpenForReading(path, fd);
    // This is the path given at opening; a later Rename does not change it, so the trace of this
    // descriptor keeps the old name.
    if (!err) openPaths[fd] = path;
    return err;
}

int FaultyFileSystem::Inspect(int fd, FileInfo& info) {
    if (int err = Fault("inspect", PathOf(fd))) return err;
    return base.Inspect(fd, info);
}

int FaultyFileSystem::Read(int fd, char* buffer, size_t size, size_t& got) {
    if (int err = Fault("read", PathOf(fd))) return err;
    return base.Read(fd, buffer, size, got);
}

int FaultyFileSystem::Create(const std::string& path, int& fd) {
    if (int err = Fault("create", path)) return err;
    const int err = base.Create(path, fd);
    if (!err) openPaths[fd] = path;
    return err;
}

int FaultyFileSystem::Write(int fd, const char* bytes, size_t size, size_t& written) {
    if (int err = Fault("write", PathOf(fd))) return err;
    return base.Write(fd, bytes, size, written);
}

int FaultyFileSystem::Sync(int fd) {
    if (int err = Fault("sync", PathOf(fd))) return err;
    return base.Sync(fd);
}

int FaultyFileSystem::Close(int fd) {
    // Looked up before the erase, or the trace would show "?".
    const std::string path = PathOf(fd);
    openPaths.erase(fd);
    // A close that fails still releases the descriptor, as POSIX has it.
    const int err = Fault("close", path);
    const int baseErr = base.Close(fd);
    return err ? err : baseErr;
}

int FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
    if (int err = Fault("rename", from)) return err;
    return base.Rename(from, to);
}

int FaultyFileSystem::Link(const std::string& from, const std::string& to) {
    if (int err = Fault("link", from)) return err;
    return base.Link(from, to);
}

int FaultyFileSystem::Remove(const std::string& path) {
    if (int err = Fault("remove", path)) return err;
    return base.Remove(path);
}

int FaultyFileSystem::SyncFolder(const std::string& folder) {
    if (int err = Fault("syncfolder", folder)) return err;
    return base.SyncFolder(folder);
}

int FaultyFileSystem::Exists(const std::string& path, bool& exists) {
    if (int err = Fault("exists", path)) return err;
    return base.Exists(path, exists);
}

int FaultyFileSystem::List(const std::string& folder, std::vector<std::string>& names) {
    if (int err = Fault("list", folder)) return err;
    return base.List(folder, names);
}

int FaultyFileSystem::MakeFolders(const std::string& folder) {
    if (int err = Fault("mkdir", folder)) return err;
    return base.MakeFolders(folder);
}

}  // namespace prefstest
