// Voices: the characters' spoken lines, rendered by espeak-ng and then shaped per speaker
// (the butcher slowed and deepened, the girl raised, the walkie-talkie squeezed into a radio
// band), or murmured by the synthesiser when espeak-ng is missing.
#pragma once

#include "Synth.h"

#include <filesystem>
#include <string>
#include <vector>

namespace soundbank {

struct VoiceLine {
    const char* cue;
    const char* text; // no single quotes: it goes through the shell
};

const VoiceLine* findVoiceLine(const std::string& cue);
bool speechAvailable();
// One buffer per "voice/<cue>" file, in order; `scratch` holds espeak-ng's raw output.
std::vector<Buffer> renderVoices(const std::vector<std::string>& files,
                                 const std::filesystem::path& scratch, bool spoken);

} // namespace soundbank
