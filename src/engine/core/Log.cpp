/*
 * Sends each log line to standard error, to an optional file and to registered sinks. One mutex
 * guards the file handle and the sink list, which are shared by the whole process. Write prints
 * under that lock, then calls the sinks from a copy of the list. LogCapture is one such sink,
 * registered for as long as it lives.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <utility>

namespace engine {
namespace {
std::mutex gMutex;
std::FILE* gFile = nullptr;
bool gQuiet = false;
int gNextSink = 1;
std::vector<std::pair<int, Log::Sink>>& Sinks() {
    static std::vector<std::pair<int, Log::Sink>> sinks;
    return sinks;
}
}  // namespace

void Log::OpenFile(const std::string& dir) {
    std::lock_guard lock(gMutex);
    if (gFile) std::fclose(gFile);
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path path = fs::path(dir) / "manoamano.log";
    // The old log is moved aside first, because mode "w" would empty it.
    if (fs::exists(path, ec)) fs::rename(path, fs::path(dir) / "manoamano.prev.log", ec);
    gFile = std::fopen(path.string().c_str(), "w");
}

void Log::CloseFile() {
    std::lock_guard lock(gMutex);
    if (gFile) std::fclose(gFile);
    gFile = nullptr;
}

void Log::SetQuiet(bool quiet) { gQuiet = quiet; }

void Log::Write(bool isError, std::string_view line) {
    // Sinks run after the lock is released; gMutex is not recursive, so a sink that logs or
    // removes itself would otherwise deadlock.
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(gMutex);
        const char* prefix = isError ? "ERROR " : "";
        if (!gQuiet) std::fprintf(stderr, "%s%.*s\n", prefix, int(line.size()), line.data());
        if (gFile) {
            std::fprintf(gFile, "%s%.*s\n", prefix, int(line.size()), line.data());
            // Flushing per line keeps the lines already written if the program crashes.
            std::fflush(gFile);
        }
        for (auto& [id, s] : Sinks()) sinks.push_back(s);
    }
    for (auto& s : sinks) s(isError, line);
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(gMutex);
    int id = gNextSink++;
    Sinks().emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(gMutex);
    auto& s = Sinks();
    std::erase_if(s, [id](auto& p) { return p.first == id; });
}

LogCapture::LogCapture() {
    // The sink holds this, so the destructor must remove it.
    id = Log::AddSink([this](bool isError, std::string_view line) {
        lines.emplace_back(line);
        if (isError) ++errors;
    });
}
LogCapture::~LogCapture() { Log::RemoveSink(id); }

bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& l : lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
