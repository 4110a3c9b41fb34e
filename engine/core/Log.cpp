// Log sinks and line formatting.
#include "engine/core/Log.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

// Formats each message into one line and passes it to standard error and the registered sinks. All
// state sits in one shared instance behind state(). write copies the sink list and the stderr flag
// under the lock and calls the sinks after releasing it, so a sink can add or remove sinks without
// deadlocking. LogCapture registers itself as such a sink and stores lines while it lives.
struct LogState {
    std::mutex mutex; // the main loop is single-threaded; the lock only guards against tool threads
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    LogLevel minimum = LogLevel::Info;
    bool stderrEnabled = true;
};

LogState& state() {
    // Built on first use, so static initialisers elsewhere can already log.
    static LogState s;
    return s;
}

} // namespace

std::string_view logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view message) {
    LogState& s = state();
    // Levels rise from Debug to Error, so the default minimum of Info drops only Debug.
    if (level < s.minimum) return;
    const Time* time = Time::current();
    // With a current Time a line reads like "[warning] f=12 t=0.500 message"; without one, frame
    // and time are left out.
    LogLine line{level, time ? fmt::format("[{}] f={} t={:.3f} {}", logLevelName(level),
                                           time->frameCount(), time->time(), message)
                             : fmt::format("[{}] {}", logLevelName(level), message)};
    std::vector<Sink> sinks;
    bool toStderr = false;
    {
        std::lock_guard lock(s.mutex);
        toStderr = s.stderrEnabled;
        for (auto& entry : s.sinks)
            sinks.push_back(entry.second);
    }
    if (toStderr) std::fprintf(stderr, "%s\n", line.text.c_str());
    for (auto& sink : sinks)
        sink(line);
}

void Log::setMinimumLevel(LogLevel level) {
    state().minimum = level;
}
LogLevel Log::minimumLevel() {
    return state().minimum;
}

void Log::setStderrEnabled(bool enabled) {
    std::lock_guard lock(state().mutex);
    state().stderrEnabled = enabled;
}

int Log::addSink(Sink sink) {
    std::lock_guard lock(state().mutex);
    // Ids count up from 1 and are not handed out again after a removal.
    int id = state().nextId++;
    state().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    std::lock_guard lock(state().mutex);
    auto& sinks = state().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(),
                               [id](const auto& entry) { return entry.first == id; }),
                sinks.end());
}

LogCapture::LogCapture(bool silenceStderr) {
    sinkId_ = Log::addSink([this](const LogLine& line) { lines_.push_back(line); });
    if (silenceStderr) {
        std::lock_guard lock(state().mutex);
        // Remembers whether stderr was on, so a capture nested inside a silenced one does not
        // switch it back on when it ends.
        restoreStderr_ = state().stderrEnabled;
        state().stderrEnabled = false;
    }
}

LogCapture::~LogCapture() {
    Log::removeSink(sinkId_);
    if (restoreStderr_) Log::setStderrEnabled(true);
}

std::vector<LogLine> LogCapture::take() {
    std::vector<LogLine> taken;
    taken.swap(lines_);
    return taken;
}

bool LogCapture::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

int LogCapture::count(std::string_view fragment) const {
    // Counts lines, not occurrences: a line holding the fragment twice counts once, and an empty
    // fragment matches every line.
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

} // namespace engine
