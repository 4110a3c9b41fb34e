// AtomicFile: replaces a file's contents so that a crash or kill at any moment leaves either the
// old contents or the new ones, never a mix: write a temporary file beside it, flush it to disk,
// then rename it over the target and flush the folder.
//
// The temporary file has a unique name and is created exclusively (never through a link planted
// at its name), so a link in the data folder cannot turn a save into a write elsewhere, and two
// writers never share one.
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

// The prefix of the temporary files a write of `file` makes ("prefs.json.tmp-"), to find the ones
// a crash left behind.
std::string atomicTemporaryPrefix(const std::filesystem::path& file);

// Removes the temporary files earlier writes of `file` left behind (regular files only). Call it
// only while no other writer can be at work on the file.
void removeStaleTemporaries(const std::filesystem::path& file);

} // namespace engine
