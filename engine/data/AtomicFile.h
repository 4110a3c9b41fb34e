// AtomicFile: replaces a file's contents so that a crash or kill at any moment leaves either the
// old contents or the new ones, never a mix: write a temporary file beside it, flush it to disk,
// then rename it over the target.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Tests stop a write between its steps to play a crash: returning false from the hook ends the
// write there (as a killed process would), leaving the temporary file behind.
enum class AtomicWriteStep { TemporaryWritten, Renamed };
using AtomicWriteHook = std::function<bool(AtomicWriteStep)>;

// Returns false (with `error` set) when the file could not be replaced; the old file is then
// untouched.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         std::string& error, const AtomicWriteHook& hook = {});

// The temporary file a write uses for `file`.
std::filesystem::path atomicTemporaryPath(const std::filesystem::path& file);

} // namespace engine
