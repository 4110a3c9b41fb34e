// The game's models against their list: assets/models/manifest.json names every model file
// with the joints of its skeleton and, per clip, the events the clip calls. Every listed model
// must load and match its entry, and every .glb under assets/models must be listed. Until the
// game has models, the same check runs on the fixture list of tests/fixtures/models.
#include "engine/core/BoundedInput.h"
#include "engine/model/GltfLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <set>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The folder the manifest's "models/..." paths are taken from, and the manifest.
struct ModelList {
    fs::path root;
    fs::path manifest;
};

ModelList modelList() {
    const fs::path source = std::getenv("VORHASK_SOURCE_DIR");
    const fs::path shipped = source / "assets" / "models" / "manifest.json";
    if (fs::exists(shipped)) return {source / "assets", shipped};
    return {source / "tests" / "fixtures",
            source / "tests" / "fixtures" / "models" / "manifest.json"};
}

std::set<std::string> strings(const nlohmann::json& list) {
    std::set<std::string> out;
    for (const auto& s : list)
        out.insert(s.get<std::string>());
    return out;
}

TEST(ModelManifest, EveryModelLoadsWithTheJointsClipsAndEventsItsEntryLists) {
    const ModelList list = modelList();
    std::string error;
    const auto text = readBoundedFile(list.manifest, error);
    ASSERT_TRUE(text) << list.manifest << ": " << error;
    const nlohmann::json manifest = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(manifest.is_array()) << list.manifest << ": expected a list of models";

    std::set<fs::path> listed;
    for (const nlohmann::json& entry : manifest) {
        ASSERT_TRUE(entry.is_object() && entry.contains("file")) << entry.dump();
        const std::string file = entry["file"].get<std::string>();
        SCOPED_TRACE(file);
        listed.insert(fs::weakly_canonical(list.root / file));
        const auto bytes = readBoundedFile(list.root / file, error);
        ASSERT_TRUE(bytes) << error;
        const auto model = parseModel(*bytes, file, error);
        ASSERT_TRUE(model) << error;

        std::set<std::string> joints;
        for (const ModelSkin& skin : model->skins)
            for (int j : skin.joints)
                joints.insert(model->nodes[static_cast<std::size_t>(j)].name);
        EXPECT_EQ(joints, strings(entry.value("joints", nlohmann::json::array())));

        std::set<std::string> clips, wanted;
        for (const auto& clip : model->clips)
            clips.insert(clip->name);
        const nlohmann::json wantedClips = entry.value("clips", nlohmann::json::object());
        for (auto it = wantedClips.begin(); it != wantedClips.end(); ++it) {
            wanted.insert(it.key());
            const auto clip = model->clip(it.key());
            if (!clip) continue; // reported by the comparison of the names below
            std::set<std::string> events;
            for (const AnimationEvent& e : clip->events)
                events.insert(e.function);
            EXPECT_EQ(events, strings(it.value())) << "events of clip '" << it.key() << "'";
        }
        EXPECT_EQ(clips, wanted) << "clips";
    }

    // Nothing ships unlisted.
    const fs::path folder = list.manifest.parent_path();
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        if (item.path().extension() != ".glb") continue;
        EXPECT_TRUE(listed.count(fs::weakly_canonical(item.path())))
            << item.path() << " is not in " << list.manifest;
    }
}

} // namespace
