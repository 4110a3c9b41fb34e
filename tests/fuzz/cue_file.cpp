// Fuzzes the sound cue file.
#include "FuzzInput.h"

#include "engine/audio/CueLibrary.h"

// Each input goes as text into a new CueLibrary, and whether it loads is ignored.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog quiet;
    engine::CueLibrary cues;
    std::string error;
    cues.load(fuzz::text(data, size), "cues.json", error);
    return 0;
}
