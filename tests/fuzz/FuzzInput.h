// What the harnesses share: the input as text, a scratch file to hand it to loaders that read
// files, and a log that keeps quiet (bad input is logged at every run).
#pragma once

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own, made once.
inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path dir = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vorhask-fuzz-XXXXXX").string();
        return std::filesystem::path(::mkdtemp(pattern.data()));
    }();
    return dir;
}

// Writes the input to `name` in the scratch folder and gives its path.
inline std::filesystem::path writeScratch(const std::string& name, std::string_view contents) {
    const std::filesystem::path file = scratchFolder() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(contents.data(), static_cast<std::streamsize>(contents.size()));
    return file;
}

// Captures (and drops) the lines one input logs.
struct QuietLog {
    engine::LogCapture capture{true};
};

} // namespace fuzz
