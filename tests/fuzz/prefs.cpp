// Fuzzes the settings store: whatever the stored file holds, loading it and saving a change
// afterwards never crashes.
#include "FuzzInput.h"

#include "engine/data/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog quiet;
    const auto file = fuzz::writeScratch(engine::Prefs::fileName, fuzz::text(data, size));
    engine::Prefs prefs(file);
    prefs.getInt("quality");
    prefs.getFloat("volume");
    prefs.getString("hints_data");
    prefs.setInt("quality", 2); // the save that once overflowed the stack
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::scratchFolder(), ec))
        if (entry.path().filename() != engine::Prefs::lockFileName)
            std::filesystem::remove(entry.path(), ec);
    return 0;
}
