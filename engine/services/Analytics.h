// Analytics: named custom events with string parameters. The game reports through this
// interface; until a real service is plugged in, events are written to the log.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // Never blocks and never fails the game: an unavailable service only loses the event.
    virtual void logEvent(std::string_view name, const AnalyticsParams& params) = 0;
    // The player's opt-out: while off, events are dropped.
    virtual void setEnabled(bool /*enabled*/) {}
};

// The service in use (by default one that logs each event at info level).
AnalyticsService& analytics();
// Replaces the service; null restores the logging one. The service is not owned.
void setAnalyticsService(AnalyticsService* service);

} // namespace engine
