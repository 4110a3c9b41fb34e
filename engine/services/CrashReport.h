// CrashReport: a handler for fatal signals (segmentation fault, abort, bus error, illegal
// instruction, floating-point fault) that writes a short report into the data folder: the
// signal, a backtrace, the build's version, the run's seed and when the run started. The handler
// only uses async-signal-safe calls (open, write, close, the unwinder's fd writer): everything
// it writes besides the signal and the backtrace is prepared when it is installed. It then
// lets the signal do what it would have done (the process still dies with it).
//
// A report is crashes/crash-<start time>.txt; the handler also leaves crashes/pending, which
// the next start finds, logs the report's path and removes. At most kKeptReports are kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

class CrashReport {
public:
    static constexpr int kKeptReports = 5;

    // Installs the handler for this process (once; a second call only updates the details).
    static void install(const std::filesystem::path& dataFolder, const std::string& version,
                        std::uint64_t seed);
    // Restores the signals' earlier handlers.
    static void uninstall();
    // If an earlier run left a report, logs where it is, forgets the mark and returns its path
    // (empty when there is none). Also removes the oldest reports beyond kKeptReports.
    static std::filesystem::path noticePrevious(const std::filesystem::path& dataFolder);
};

} // namespace engine
