// AnalyticsFile: JSON lines in the data folder, rotated when too long.
#include "engine/services/AnalyticsFile.h"

#include "engine/core/Log.h"

#include <chrono>
#include <ctime>
#include <fstream>

namespace engine {
namespace {

// A JSON string literal of `s` (quotes, backslashes and control characters escaped).
std::string jsonString(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                out += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
            else
                out += c;
        }
    }
    return out + "\"";
}

std::string utcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    // The _r form fills the caller's tm instead of a buffer shared by the whole process.
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

} // namespace

AnalyticsFile::AnalyticsFile(std::filesystem::path folder, std::size_t maxBytes)
    : folder_(std::move(folder)), maxBytes_(maxBytes) {}

std::filesystem::path AnalyticsFile::file() const {
    return folder_.empty() ? std::filesystem::path() : folder_ / fileName;
}

void AnalyticsFile::logEvent(std::string_view name, const AnalyticsParams& params) {
    if (!enabled_) return;
    std::string line = std::string("{\"t\":") + jsonString(utcNow()) +
                       ",\"event\":" + jsonString(name) + ",\"params\":{";
    for (std::size_t i = 0; i < params.size(); ++i)
        line += std::string(i ? "," : "") + jsonString(params[i].first) + ":" +
                jsonString(params[i].second);
    line += "}}";
    // The line goes into memory before the file is touched, so recent() has it even when the write
    // fails.
    recent_.push_back(line);
    if (recent_.size() > kRecentLines) recent_.pop_front();
    if (folder_.empty()) return;

    std::error_code ec;
    const std::filesystem::path path = file();
    const auto size = std::filesystem::file_size(path, ec);
    // The 1 is the newline. With maxBytes 1000 and a file of 950 bytes, a line of 49 still fits
    // exactly, while one of 50 rotates first. When the size cannot be read, as before the first
    // event, ec is set and rotation is skipped. A single line longer than maxBytes is still
    // written whole.
    if (!ec && size + line.size() + 1 > maxBytes_)
        std::filesystem::rename(path, folder_ / olderFileName, ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line << '\n';
    // Flushing here brings a write error into the stream's state before it is tested. Later events
    // still try the file; only the warning is held back.
    out.flush();
    if (!out && !reportedFailure_) {
        // Analytics never fails the game: say it once and keep the events in memory.
        reportedFailure_ = true;
        Log::warning("analytics: cannot write {}; events are kept in memory only", path.string());
    }
}

std::deque<std::string> AnalyticsFile::recent(std::size_t count) const {
    // Besides saving work, this keeps the subtraction below from stepping before begin().
    if (count >= recent_.size()) return recent_;
    return {recent_.end() - static_cast<std::ptrdiff_t>(count), recent_.end()};
}

} // namespace engine
