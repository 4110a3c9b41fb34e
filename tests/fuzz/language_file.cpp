// Fuzzes language files: reading one and looking up its strings.
#include "FuzzInput.h"

#include "engine/data/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog quiet;
    const auto file = fuzz::writeScratch("lang.json", fuzz::text(data, size));
    engine::Languages languages;
    if (languages.loadFile(file))
        for (const std::string& name : languages.names())
            languages.setCurrent(name);
    return 0;
}
