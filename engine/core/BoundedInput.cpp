// Regular files within a size limit, and the nesting depth of JSON text.
#include "engine/core/BoundedInput.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

// Checks three kinds of outside input: files, relative paths and JSON text. readBoundedFile tests
// the opened descriptor, not the path, so type and size belong to the very file it then reads, and
// each way out after the open closes it. The other two scan their text once without building
// anything: one tests a path part by part, the other counts open brackets and reports the first
// that goes too deep.
std::optional<std::string> readBoundedFile(const std::filesystem::path& file, std::string& error,
                                           std::size_t maxBytes) {
    // O_NONBLOCK so that opening a pipe with no writer returns at once instead of waiting.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENOENT ? "cannot be opened"
                                : fmt::format("cannot be opened: {}", std::strerror(errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "not a regular file";
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        error = fmt::format("{} bytes, more than the limit of {}",
                            static_cast<std::uintmax_t>(info.st_size), maxBytes);
        return std::nullopt;
    }
    std::string text;
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    // Reads one byte past the size seen so that a file growing under us is caught as too large.
    char probe = 0;
    for (;;) {
        // One read may return less than asked, so reads continue into the string until the
        // expected bytes are in, and then go to the probe.
        char* into = got < text.size() ? text.data() + got : &probe;
        const std::size_t want = got < text.size() ? text.size() - got : 1;
        const ssize_t n = ::read(fd, into, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The message is made before the close, which may change errno.
            error = fmt::format("cannot be read: {}", std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        if (into == &probe) {
            if (text.size() >= maxBytes) {
                error = fmt::format("grew past the limit of {} bytes while read", maxBytes);
                ::close(fd);
                return std::nullopt;
            }
            // Growth within the limit is kept: a 10-byte file that gains a byte becomes 11 long,
            // got follows, and the next read probes again.
            text.push_back(probe);
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Cuts the unfilled end when the file shrank while being read.
    text.resize(got);
    return text;
}

bool isContainedRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    std::size_t start = 0;
    while (start < path.size()) {
        // The last part has no slash after it; min turns npos into the end of the path.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part == "." || part == ".." || part.find('\0') != std::string_view::npos) return false;
        start = end + 1;
    }
    return true;
}

std::string jsonNestingError(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        }
        if (inString) {
            // Skips the character after a backslash, so that an escaped quote does not end the
            // string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return fmt::format("line {}, column {}: nested deeper than {} levels", line,
                                   i - lineStart + 1, maxDepth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

} // namespace engine
