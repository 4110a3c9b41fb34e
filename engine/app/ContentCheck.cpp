// The content check: each file is built into a scratch scene whose objects never wake, then
// every object and component of it is inspected.
#include "engine/app/ContentCheck.h"

#include "engine/core/BoundedInput.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneFile.h"
#include "engine/model/ModelRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

namespace engine {
namespace {

std::string describe(const GameObject& g) {
    return g.id().empty() ? g.path() : "@" + g.id();
}

// Builds `document` into a scratch scene and inspects it; `file` labels the problems. The
// components' own checks run on scenes only, as a prefab's references to the rest of the level
// (the player's camera, its wake-up rooms) are wired by the level that places it; declared
// ranges are checked everywhere.
void checkDocument(const Json& document, const std::string& file, bool isScene,
                   std::vector<ContentProblem>& out) {
    Scene scratch("content check", -1);
    LifecycleBatch batch;
    batch.abandon(); // nothing of a checked file ever runs
    std::string error;
    if (!SceneFile::loadJson(document, file, scratch, &error)) {
        // The loader's message starts with the file that failed (maybe a prefab it uses).
        const std::size_t colon = error.find(": ");
        out.push_back({colon == std::string::npos ? file : error.substr(0, colon), "", "",
                       colon == std::string::npos ? error : error.substr(colon + 2)});
        return;
    }
    // Objects built from a model file (its node tree) have their names from the model, no ids.
    auto builtFromModel = [](const GameObject& g) {
        for (const Transform* t = &g.transform(); t; t = t->parent())
            if (t->gameObject().getComponent<ModelPart>()) return true;
        return false;
    };
    scratch.forEachObject([&](GameObject& g) {
        if (g.id().empty() && !builtFromModel(g))
            out.push_back({file, g.path(), "", "the object has no stable id (\"id\")"});
        for (const auto& c : g.components()) {
            // Declared ranges first, then what only the component knows.
            std::vector<std::string> messages = c->description().rangeWarnings(c.get());
            if (isScene)
                for (std::string& message : c->validate())
                    messages.push_back(std::move(message));
            for (std::string& message : messages)
                out.push_back({file, describe(g), c->type().name, std::move(message)});
        }
        return true;
    });
}

std::optional<Json> readJson(const std::filesystem::path& file, std::vector<ContentProblem>& out) {
    std::string error;
    const std::optional<std::string> text = readBoundedFile(file, error);
    if (!text) {
        out.push_back({file.string(), "", "", error});
        return std::nullopt;
    }
    if (std::string deep = jsonNestingError(*text); !deep.empty()) {
        out.push_back({file.string(), "", "", deep});
        return std::nullopt;
    }
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        out.push_back({file.string(), "", "", "not valid JSON"});
        return std::nullopt;
    }
    return j;
}

} // namespace

std::string ContentProblem::text() const {
    std::string where = file;
    if (!object.empty()) where += ": " + object;
    if (!component.empty()) where += ": " + component;
    return where + ": " + message;
}

std::vector<ContentProblem> ContentCheck::run(const std::filesystem::path& sceneList,
                                              const std::filesystem::path& prefabFolder) {
    std::vector<ContentProblem> out;
    Prefabs::setDirectory(prefabFolder);
    if (std::optional<Json> list = readJson(sceneList, out)) {
        const Json* scenes =
            list->is_object() && list->contains("scenes") ? &(*list)["scenes"] : nullptr;
        if (!scenes || !scenes->is_array()) {
            out.push_back({sceneList.string(), "", "", "/scenes: expected a list of scenes"});
        } else {
            for (std::size_t i = 0; i < scenes->size(); ++i) {
                const Json& e = (*scenes)[i];
                if (!e.is_object() || !e.contains("file") || !e["file"].is_string()) {
                    out.push_back({sceneList.string(), "", "",
                                   fmt::format("/scenes/{}/file: expected a file name", i)});
                    continue;
                }
                const std::filesystem::path file =
                    sceneList.parent_path() / e["file"].get<std::string>();
                if (std::optional<Json> doc = readJson(file, out))
                    checkDocument(*doc, file.string(), true, out);
            }
        }
    }

    std::vector<std::filesystem::path> prefabs;
    std::error_code ec;
    const bool hasPrefabs = std::filesystem::exists(prefabFolder, ec); // none is no problem
    for (std::filesystem::recursive_directory_iterator it(prefabFolder, ec), end;
         hasPrefabs && !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            prefabs.push_back(it->path());
    if (hasPrefabs && ec)
        out.push_back({prefabFolder.string(), "", "", "the prefab folder cannot be read"});
    std::sort(prefabs.begin(), prefabs.end());
    for (const std::filesystem::path& file : prefabs) {
        // A prefab is checked as a scene holding one instance of it.
        std::string name =
            file.lexically_relative(prefabFolder).replace_extension().generic_string();
        Json doc = {{"objects", Json::array({{{"prefab", name}}})}};
        checkDocument(doc, file.string(), false, out);
    }
    Prefabs::setDirectory({});
    return out;
}

} // namespace engine
