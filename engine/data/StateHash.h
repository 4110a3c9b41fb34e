// StateHash: one number for the whole state of the loaded scenes, so that two runs can be
// compared second by second: the same seed and the same input must give the same numbers
// (the console's `hash`, the determinism test).
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class SceneManager;

// 64-bit FNV-1a of the active scene and then the persistent one, each object in scene order:
// its path, name, tag, layer, active flag, transform and every reflected field of every
// component, read-only (run-time) fields included, exactly what `dump` prints. Floats count
// by their bits (-0 as 0, as they print); references by the path of what they name; handles
// and addresses never count. The bytes fed in are the same on every machine.
std::uint64_t hashLoadedScenes(SceneManager& scenes);

// The hash as the console prints it: 16 lower-case hex digits.
std::string hashToHex(std::uint64_t hash);

} // namespace engine
