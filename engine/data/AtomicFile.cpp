// Exclusive unique temporary file, flush, rename, flush the folder.
#include "engine/data/AtomicFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

// Holds the file name alone, without its folder, so it can be compared with directory entries. The
// writer and the clean-up share it; a change here must suit both.
std::string atomicTemporaryPrefix(const std::filesystem::path& file) {
    return file.filename().string() + ".tmp-";
}

void removeStaleTemporaries(const std::filesystem::path& file) {
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
    const std::string prefix = atomicTemporaryPrefix(file);
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // rfind with start 0 can match only at the beginning, so this is a starts-with test.
        if (name.rfind(prefix, 0) != 0) continue;
        std::error_code typeError;
        // is_regular_file follows links, so a link to a regular file passes it and needs the
        // second test.
        if (!entry.is_regular_file(typeError) || entry.is_symlink(typeError)) continue;
        std::filesystem::remove(entry.path(), typeError);
    }
}

bool writeFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         std::string& error, const AtomicWriteHook& hook) {
    // The temporary file sits in the target's own folder because rename cannot cross file systems.
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
    // mkostemp creates the file with O_CREAT | O_EXCL: it fails on any existing name, a link
    // included, instead of following it.
    std::string tmp = (dir / (atomicTemporaryPrefix(file) + "XXXXXX")).string();
    // mkostemp writes the chosen name over the X's in tmp, so the messages, clean-up and rename
    // below use the real name.
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = fmt::format("{}: cannot be created: {}", tmp, std::strerror(errno));
        return false;
    }
    ::fchmod(fd, 0644);
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        // write may take only part of the data: after 4096 of 10000 bytes, the loop goes on with
        // the remaining 5904.
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = fmt::format("{}: write failed: {}", tmp, std::strerror(errno));
            ::close(fd);
            std::remove(tmp.c_str());
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = fmt::format("{}: flush failed: {}", tmp, std::strerror(errno));
        std::remove(tmp.c_str());
        return false;
    }
    if (hook && !hook(AtomicWriteStep::TemporaryWritten)) {
        error = "write stopped before the rename";
        return false;
    }
    // rename replaces a link at the target's name by the file; it never writes through it.
    if (std::rename(tmp.c_str(), file.c_str()) != 0) {
        error = fmt::format("{}: cannot replace: {}", file.string(), std::strerror(errno));
        std::remove(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    // The result is ignored because the target has already been replaced.
    if (hook) hook(AtomicWriteStep::Renamed);
    return true;
}

} // namespace engine
