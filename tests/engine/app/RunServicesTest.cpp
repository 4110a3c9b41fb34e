// What a run sets up around the engine: one data folder for everything the game writes, so the
// settings and the F12 pictures land together.
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(RunServices, TheDataFolderHoldsTheSettingsAndThePictures) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "vorhask_run_services_data";
    std::filesystem::remove_all(folder);
    engine::LogCapture log(true);
    engine::Engine engine(1);
    engine::RunOptions options;
    options.headless = true;
    options.dataDir = folder.string();
    {
        engine::RunServices services(engine, options);
        EXPECT_EQ(services.prefs().file(), folder / "prefs.json");
        EXPECT_EQ(engine::AppServices::persistentDataPath(), folder.string() + "/");
    }
    std::filesystem::remove_all(folder);
}

} // namespace
