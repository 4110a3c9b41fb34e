// AnalyticsFile: the local analytics sink. Each event becomes one JSON line
// ({"t": UTC time, "event": name, "params": {...}}) appended to analytics.jsonl in the user data
// folder; nothing is sent anywhere. The file is bounded: past maxBytes it is renamed
// analytics.1.jsonl (replacing the older one) and a new file starts, so at most two files of
// about maxBytes each are kept. The last events are also kept in memory for the console.
// Switched off, it records nothing.
#pragma once

#include "engine/services/Analytics.h"

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

namespace engine {

class AnalyticsFile final : public AnalyticsService {
public:
    static constexpr const char* fileName = "analytics.jsonl";
    static constexpr const char* olderFileName = "analytics.1.jsonl";
    static constexpr std::size_t kDefaultMaxBytes = 256 * 1024;
    static constexpr std::size_t kRecentLines = 64;

    // An empty folder keeps the events in memory only.
    explicit AnalyticsFile(std::filesystem::path folder, std::size_t maxBytes = kDefaultMaxBytes);

    void logEvent(std::string_view name, const AnalyticsParams& params) override;
    // The opt-out: while off, events are dropped, not written.
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    // The last `count` lines recorded in this run, oldest first.
    std::deque<std::string> recent(std::size_t count) const;
    std::filesystem::path file() const;

private:
    std::filesystem::path folder_;
    std::size_t maxBytes_;
    bool enabled_ = true;
    bool reportedFailure_ = false;
    std::deque<std::string> recent_;
};

} // namespace engine
