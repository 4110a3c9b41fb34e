// Temporary file, flush, rename.
#include "engine/data/AtomicFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

std::filesystem::path atomicTemporaryPath(const std::filesystem::path& file) {
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    return tmp;
}

bool writeFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         std::string& error, const AtomicWriteHook& hook) {
    const std::filesystem::path tmp = atomicTemporaryPath(file);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = fmt::format("{}: cannot be created: {}", tmp.string(), std::strerror(errno));
        return false;
    }
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = fmt::format("{}: write failed: {}", tmp.string(), std::strerror(errno));
            ::close(fd);
            std::remove(tmp.c_str());
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = fmt::format("{}: flush failed: {}", tmp.string(), std::strerror(errno));
        std::remove(tmp.c_str());
        return false;
    }
    if (hook && !hook(AtomicWriteStep::TemporaryWritten)) {
        error = "write stopped before the rename";
        return false;
    }
    if (std::rename(tmp.c_str(), file.c_str()) != 0) {
        error = fmt::format("{}: cannot replace: {}", file.string(), std::strerror(errno));
        std::remove(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
    if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (hook) hook(AtomicWriteStep::Renamed);
    return true;
}

} // namespace engine
