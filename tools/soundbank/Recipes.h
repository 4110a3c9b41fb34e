// Recipes: how each sound of the bank is made, by name ("steps/wood", "impact/glass", ...).
// A cue file entry "steps/wood_3" is the third variation of the recipe "steps/wood".
#pragma once

#include "Synth.h"

#include <functional>
#include <map>
#include <string>

namespace soundbank {

struct Recipe {
    std::function<Buffer(Rng&, int variation)> make;
    float peak = 0.9f; // the clip is normalised to this peak
    float loop = 0.0f; // seconds of cross-fade that make it a seamless loop; 0: a one-shot
};

const std::map<std::string, Recipe>& recipes();

// A stand-in voice when no speech synthesiser is installed: vowel-coloured syllables at a
// pitch (Hz) and pace (syllables per second).
Buffer mumble(Rng& rng, int syllables, float pitch, float pace);

} // namespace soundbank
