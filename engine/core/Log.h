// Log: one line per message, tagged with the frame and game time, sent to every sink.
// The default sink writes to standard error; tests and the console attach a capture sink.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view logLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text; // the whole formatted line, without the trailing newline
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void write(LogLevel level, std::string_view message);

    template <typename... Args>
    static void debug(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void info(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void warning(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void error(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    // Messages below this level are dropped (default: Info).
    static void setMinimumLevel(LogLevel level);
    static LogLevel minimumLevel();

    // The standard-error sink can be silenced (tests that expect errors keep their output clean).
    static void setStderrEnabled(bool enabled);

    // Adds a sink and returns its id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
};

// Keeps every line logged while it lives; used by tests and the console's `log` command.
class LogCapture {
public:
    explicit LogCapture(bool silenceStderr = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    // Lines logged since the last take, removed from the capture.
    std::vector<LogLine> take();
    bool contains(std::string_view fragment) const;
    int count(std::string_view fragment) const;

private:
    std::vector<LogLine> lines_;
    int sinkId_ = 0;
    bool restoreStderr_ = false;
};

} // namespace engine

// Game logic never throws: a failed precondition is logged with where it happened and the
// operation is skipped. Use as `SKIP_IF(target == nullptr, "no target");` (returns void) or
// `SKIP_IF_RETURN(cond, value, "message")`.
#define SKIP_IF(cond, message)                                                                     \
    do {                                                                                           \
        if (cond) {                                                                                \
            ::engine::Log::warning("{} ({}:{}): {}", __func__, __FILE__, __LINE__, message);       \
            return;                                                                                \
        }                                                                                          \
    } while (false)

#define SKIP_IF_RETURN(cond, value, message)                                                       \
    do {                                                                                           \
        if (cond) {                                                                                \
            ::engine::Log::warning("{} ({}:{}): {}", __func__, __FILE__, __LINE__, message);       \
            return value;                                                                          \
        }                                                                                          \
    } while (false)
