// SceneFile: scenes and prefabs as JSON files, and the list file that registers the scenes of
// the build with the SceneManager.
//
// A scene file is {"objects": [<object>...]}; an object is
//   {"name": "Door", "id": "door", "tag": "Untagged", "layer": 0, "active": true,
//    "transform": {"position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z]},
//    "components": [{"type": "Posicionar", "fields": {"objetivo": "/House/Mark"}}],
//    "children": [<object>...]}
// where only "name" is required. "id" is the object's stable id, unique in the file. "layer" is
// a number 0..31 or a layer name ("Walls"); files are written with numbers. References name
// an id of the file ("mark"), or an absolute object path inside the file ("/House/Mark"), with
// "#Type" for a component (the first one of that type or a subtype), or null. A field that
// holds a component given a bare id or path takes the first fitting component.
// A prefab file is {"object": <object>}; a scene object may instead be a prefab instance:
//   {"prefab": "Guard", "name": "Guard2", "transform": {...},
//    "overrides": {"#Informacion": {"informacion": "x"}, "Arm/Hand#Copiar": {...}}}
// where override keys are prefab-local ids or paths relative to the instance root. References
// inside a prefab name ids and paths of the prefab's own file; override references name those
// of the enclosing file. An instance's id (its "id", else the prefab root's) is the id of its
// root; its other objects are known as "<instance id>/<local id>" in the enclosing file and in
// the scene (instances nest: "house/kitchen_door/leaf"). A room file is such a prefab, and the
// level names the room's objects as "<room id>/<id>". A run-time instance gets a fresh id
// ("lamp~3").
//
// Loading is strict: the first unknown member, component or field, value of the wrong kind or
// dangling reference fails the load with "file: /json/pointer: message", and nothing of the
// scene (or prefab instance) is kept.
#pragma once

#include "engine/core/SceneManager.h"
#include "engine/data/FieldJson.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class SceneFile {
public:
    // Builds a scene file's objects into `scene` (call from inside a LifecycleBatch, as the
    // SceneManager's builders run). On failure logs the error, stores it in `error` when given
    // and returns false; the caller discards the scene.
    static bool load(const std::filesystem::path& file, Scene& scene, std::string* error = nullptr);
    static bool loadJson(const Json& document, std::string_view fileLabel, Scene& scene,
                         std::string* error = nullptr);

    // The scene in the file form (prefab instances are written out in full).
    static Json save(const Scene& scene);
    // One object and its children in the file form; `includeReadOnly` adds computed fields.
    static Json objectToJson(const GameObject& object, bool includeReadOnly);
    // The path form of a reference: "/Root/Child", "/Root/Child#Type", or null.
    static Json referenceName(Handle handle);
    // The object a console text names among the loaded scenes (the active one, then the
    // persistent one): "@id" (a stable id), "/Root/Child" (a path), or a bare name, which must
    // be the name of exactly one object (else the error lists them).
    static GameObject* findObject(std::string_view text, std::string& error);
    // The object a reference text names among the loaded scenes, as findObject, with "#Type"
    // for a component. For a bare path, the object itself, its Transform or its first component
    // that `info` accepts.
    static Object* resolveReference(std::string_view text, const RefInfo& info, std::string& error);

    // Registers every scene of a list file {"scenes": [{"name", "index", "file"}...]} (files
    // relative to the list's folder). Returns false (logged) when the list cannot be used;
    // entries already registered stay.
    static bool registerSceneList(const std::filesystem::path& listFile, SceneManager& manager);
};

class Prefabs {
public:
    // Where prefab files are (default: the prefabs folder of the assets). Clears the cache.
    static void setDirectory(std::filesystem::path directory);
    // A new instance of prefab `name` (file `<name>.json`) in the active scene, or under
    // `parent`; it wakes up once complete. `overrides` has the form of a prefab instance's
    // "overrides" member (references in it name objects of the active scene by path). Null
    // (logged) when the prefab cannot be read or the overrides do not fit; nothing is created.
    static GameObject* instantiate(std::string_view name, Transform* parent = nullptr,
                                   const Json& overrides = Json::object());
    // Forgets the parsed files (after they changed on disk).
    static void clearCache();
};

} // namespace engine
