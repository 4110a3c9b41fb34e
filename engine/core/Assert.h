// ENGINE_ASSERT(condition, message): for invariants only an engine bug can break (a slot table
// out of step, a component without its object, an index the engine computed itself). In debug
// and test builds a failed check logs "file:line: engine invariant broken: condition: message"
// and aborts; release builds do not evaluate the condition. Bad data (files, console input,
// scene content) is not a programmer error: it is logged and skipped (SKIP_IF in Log.h).
#pragma once

#include <string_view>

namespace engine::detail {

[[noreturn]] void assertionFailed(const char* file, int line, const char* condition,
                                  std::string_view message);

} // namespace engine::detail

#ifdef NDEBUG
#define ENGINE_ASSERT(condition, message)                                                          \
    do {                                                                                           \
        (void)sizeof(!(condition));                                                                \
    } while (false)
#else
#define ENGINE_ASSERT(condition, message)                                                          \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::engine::detail::assertionFailed(__FILE__, __LINE__, #condition, (message));          \
    } while (false)
#endif
