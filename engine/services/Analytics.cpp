// The logging stand-in for the analytics service.
#include "engine/services/Analytics.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// Gives callers one current analytics service, falling back to a function-local one that writes
// each event to the log with its parameters as key=value pairs. Whoever installs a service must
// replace it or set null before destroying it, since analytics() dereferences the stored pointer.
class LogAnalytics final : public AnalyticsService {
public:
    void logEvent(std::string_view name, const AnalyticsParams& params) override {
        std::string text;
        for (const auto& [key, value] : params)
            text += fmt::format(" {}={}", key, value);
        Log::info("analytics: {}{}", name, text);
    }
};

LogAnalytics& logAnalytics() {
    static LogAnalytics service;
    return service;
}

AnalyticsService* current = nullptr;

} // namespace

AnalyticsService& analytics() {
    return current ? *current : logAnalytics();
}

void setAnalyticsService(AnalyticsService* service) {
    current = service;
}

} // namespace engine
