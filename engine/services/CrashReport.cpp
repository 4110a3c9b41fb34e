// CrashReport: the signal handler and the start-up look for an earlier run's report.
#include "engine/services/CrashReport.h"

#include "engine/core/Log.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <vector>

namespace engine {
namespace {

// Writes a report when a fatal signal arrives and points to it on a later start. install fills
// fixed buffers with the paths and the header, then registers onFatalSignal, which writes the
// report and the pending mark, puts the earlier action back and raises the signal again.
// noticePrevious looks for that mark at start-up and trims old reports. The signal table, its
// names and the saved actions are matched by index, so they must keep the same order and length.
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGILL, SIGFPE};
constexpr const char* kSignalNames[] = {"SIGSEGV (segmentation fault)", "SIGABRT (abort)",
                                        "SIGBUS (bus error)", "SIGILL (illegal instruction)",
                                        "SIGFPE (floating-point fault)"};
constexpr std::size_t kSignalCount = sizeof kSignals / sizeof kSignals[0];

// Everything the handler writes but the signal and the backtrace, made at install time: the
// handler may not allocate or format.
char reportPath[4096];
char pendingPath[4096];
char header[1024];
struct sigaction previous[kSignalCount];
bool installed = false;
// The handler's own stack, so that a stack overflow can still be reported.
alignas(16) char alternateStack[64 * 1024];

// write may take fewer bytes than asked, so the loop goes on from where it stopped. A result of
// zero or less ends it with the rest unwritten.
void writeAll(int fd, const char* text, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, text, length);
        if (n <= 0) return;
        text += n;
        length -= static_cast<std::size_t>(n);
    }
}

void writeText(int fd, const char* text) {
    writeAll(fd, text, std::strlen(text));
}

void onFatalSignal(int sig) {
    const int fd = ::open(reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        writeText(fd, header);
        writeText(fd, "signal: ");
        const char* name = "unknown";
        for (std::size_t i = 0; i < kSignalCount; ++i)
            if (kSignals[i] == sig) name = kSignalNames[i];
        writeText(fd, name);
        writeText(fd, "\nbacktrace:\n");
        void* frames[64];
        const int count = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, count, fd);
        ::fsync(fd);
        ::close(fd);
        // The mark is made only after the report has been opened, written, synced and closed, so a
        // run that could not open its report leaves no mark.
        const int mark = ::open(pendingPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (mark >= 0) {
            writeText(mark, reportPath);
            ::close(mark);
        }
    }
    // Die of the signal as the process would have without us.
    for (std::size_t i = 0; i < kSignalCount; ++i)
        if (kSignals[i] == sig) ::sigaction(sig, &previous[i], nullptr);
    ::raise(sig);
}

std::string utcStamp(const char* format) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[40];
    std::strftime(text, sizeof text, format, &tm);
    return text;
}

// Cuts the text to size - 1 bytes and always ends it with a null: a size of 4 turns "abcdef" into
// "abc". The size must be at least 1, or the subtraction wraps round.
void copyInto(char* target, std::size_t size, const std::string& text) {
    const std::size_t n = std::min(size - 1, text.size());
    std::memcpy(target, text.data(), n);
    target[n] = '\0';
}

} // namespace

void CrashReport::install(const std::filesystem::path& dataFolder, const std::string& version,
                          std::uint64_t seed) {
    const std::filesystem::path folder = dataFolder / "crashes";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::warning("crash reports: cannot make {}: {}", folder.string(), ec.message());
        return;
    }
    // The stamp's fields have fixed widths, largest unit first, so sorting names as text sorts
    // them by time. The process id added below separates runs started in the same second.
    const std::string stamp = utcStamp("%Y%m%dT%H%M%SZ");
    copyInto(reportPath, sizeof reportPath,
             (folder / ("crash-" + stamp + "-" + std::to_string(::getpid()) + ".txt")).string());
    copyInto(pendingPath, sizeof pendingPath, (folder / "pending").string());
    copyInto(header, sizeof header,
             fmt::format("Vorhask's Farm crash report\nversion: {}\nseed: {}\nstarted: {}\n",
                         version, seed, utcStamp("%Y-%m-%dT%H:%M:%SZ")));
    // A second call stops here with the buffers refreshed. Registering again would save
    // onFatalSignal itself into previous, and the handler's final raise would then come back to it
    // instead of ending the process.
    if (installed) return;
    // The unwinder loads its library on first use, which is not safe inside the handler.
    void* warmUp[4];
    ::backtrace(warmUp, 4);
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    // Without SA_NODEFER the signal stays blocked while its handler runs, so the raise at the end
    // waits until the handler returns and then meets the restored action.
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &action, &previous[i]);
    installed = true;
}

void CrashReport::uninstall() {
    // Before any install, previous holds only zeros, and writing those back would overwrite the
    // handlers in place.
    if (!installed) return;
    for (std::size_t i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &previous[i], nullptr);
    installed = false;
}

std::filesystem::path CrashReport::noticePrevious(const std::filesystem::path& dataFolder) {
    namespace fs = std::filesystem;
    const fs::path folder = dataFolder / "crashes";
    std::error_code ec;
    std::vector<fs::path> reports;
    // With an error code, a missing folder gives an empty loop instead of an exception, so a first
    // run passes through.
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file(ec) && name.rfind("crash-", 0) == 0 && e.path().extension() == ".txt")
            reports.push_back(e.path());
    }
    // Names begin with the start time, so their order is the runs' order.
    std::sort(reports.begin(), reports.end());
    // With seven reports and a limit of five, the two oldest go. The entry leaves the list even if
    // its file could not be removed, so the loop always ends.
    while (reports.size() > static_cast<std::size_t>(kKeptReports)) {
        fs::remove(reports.front(), ec);
        reports.erase(reports.begin());
    }
    const fs::path pending = folder / "pending";
    if (!fs::exists(pending, ec)) return {};
    // The mark is removed before returning, so one crash is announced by one start only.
    fs::remove(pending, ec);
    if (reports.empty()) return {};
    Log::warning("the last run crashed; its report is {}", reports.back().string());
    return reports.back();
}

} // namespace engine
