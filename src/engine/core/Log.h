#pragma once
// Plain log lines, ordinary and error, to standard error and to a log file.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    /// Opens "<dir>/manoamano.log" for appending lines; the previous run's file is kept as
    /// manoamano.prev.log.
    static void OpenFile(const std::string& dir);
    static void CloseFile();
    /// Silences standard error (tests); the file and the capture hooks still receive lines.
    static void SetQuiet(bool quiet);

    template <class... A>
    static void Info(const A&... parts) {
        Write(false, Join(parts...));
    }
    template <class... A>
    static void Error(const A&... parts) {
        Write(true, Join(parts...));
    }

    static void Write(bool isError, std::string_view line);

    /// Test hook: every line also goes to the capture while it is installed.
    using Sink = std::function<void(bool isError, std::string_view line)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    template <class... A>
    static std::string Join(const A&... parts) {
        std::ostringstream s;
        (s << ... << parts);
        return s.str();
    }
};

/// Collects log lines while alive (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    [[nodiscard]] bool Contains(std::string_view fragment) const;
    [[nodiscard]] int ErrorCount() const { return errors; }
    std::vector<std::string> lines;

private:
    int id = 0;
    int errors = 0;
};

}  // namespace engine
