// The failure path of ENGINE_ASSERT: one log line with the place, then abort.
#include "engine/core/Assert.h"

#include "engine/core/Log.h"

#include <cstdlib>

namespace engine::detail {

void assertionFailed(const char* file, int line, const char* condition, std::string_view message) {
    Log::setStderrEnabled(true); // even under a test's log capture: this is the last word
    Log::error("{}:{}: engine invariant broken: {}: {}", file, line, condition, message);
    std::abort();
}

} // namespace engine::detail
