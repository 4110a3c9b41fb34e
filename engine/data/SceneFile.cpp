// Scene and prefab files: the two-pass builder (objects and components first, then fields, so a
// reference may name an object further down the file), writing back, and the scene list.
#include "engine/data/SceneFile.h"

#include "engine/core/BoundedInput.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"

#include <fmt/format.h>

#include <climits>
#include <cstdint>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <unordered_map>

namespace engine {
namespace {

using PathMap = std::unordered_map<std::string, GameObject*>;

// One located error: the file it is in, a JSON pointer inside that file, and the reason. An empty
// pointer means the document itself and prints as "/".
struct Failure {
    std::string file;
    std::string path;
    std::string message;
    std::string text() const {
        return fmt::format("{}: {}: {}", file, path.empty() ? "/" : path, message);
    }
};

// Reads a whole JSON file; an error message on failure. Every exception of the JSON library (a
// syntax error, a number out of range) becomes a message naming the file.
std::optional<Json> readJsonFile(const std::filesystem::path& file, std::string& error) {
    // On failure `error` holds only the reason; the next lines put the file name in front of it,
    // so callers can log the message as it stands.
    std::optional<std::string> text = readBoundedFile(file, error);
    if (!text) {
        error = fmt::format("{}: {}", file.string(), error);
        return std::nullopt;
    }
    // Checked on the text before parsing. The builder below recurses once per level of children,
    // so the depth of a document matters beyond the parser too.
    if (std::string deep = jsonNestingError(*text); !deep.empty()) {
        error = fmt::format("{}: {}", file.string(), deep);
        return std::nullopt;
    }
    try {
        return Json::parse(*text);
    } catch (const Json::exception& e) {
        error = fmt::format("{}: not valid JSON: {}", file.string(), e.what());
        return std::nullopt;
    }
}

// An id as files write it: letters, digits and "_.-~", parts joined by single slashes (the
// loader joins an instance's id and the ids of its objects with "/", copies made at run time
// add "~n").
bool validId(std::string_view id) {
    // "hall/lamp~2" passes; "/hall", "hall/" and "hall//lamp" do not. The ban on a leading slash
    // also keeps ids apart from absolute paths, which share one PathMap with them and begin with
    // "/".
    if (id.empty() || id.front() == '/' || id.back() == '/' ||
        id.find("//") != std::string_view::npos)
        return false;
    // The cast to unsigned char is required: isalnum is undefined for negative values, which plain
    // char can hold for non-ASCII bytes.
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.' && c != '-' &&
            c != '~' && c != '/')
            return false;
    return true;
}

// The last part of a prefab name ("props/Lamp" -> "lamp"), the id base of run-time copies of
// a prefab whose root has no id.
std::string idBaseOf(std::string_view prefab) {
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
    // kept.
    std::string base(prefab.substr(prefab.find_last_of('/') + 1));
    for (char& c : base)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return base;
}

// How deep prefabs may hold prefabs, and how many objects one load may make: a file that asks
// for more (a few lines can ask for millions through nesting) is refused with a message.
constexpr std::size_t kMaxPrefabNesting = 16;
// Counted over one Builder, nested prefabs included. The 20,000th object is still made; the next
// one fails the load.
constexpr std::size_t kMaxObjectsPerLoad = 20'000;

// A prefab name is a path inside the prefabs folder: "props/Lamp", never "../x" or "/etc/x".
bool validPrefabName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    std::size_t start = 0;
    // Checks one part per round. For "props/Lamp" the first slash is at 5, giving "props" and a
    // next start of 6; then no slash is found, so the end is the size, 10, giving "Lamp" and a
    // start of 11, which ends the loop.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        // The allowed set also leaves out backslashes and colons, so other path separators and
        // drive prefixes cannot appear in a part.
        for (char c : part)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.' &&
                c != ' ')
                return false;
        start = end + 1;
    }
    return true;
}

// Empty means the "prefabs" folder of the assets is used. Being a function-local static, it is
// constructed on first use.
std::filesystem::path& prefabDirectoryOverride() {
    static std::filesystem::path dir;
    return dir;
}

// Parsed prefab documents by prefab name, not by file path, so the cache must be emptied when the
// directory changes. Entries are shared pointers: clearing the cache does not take a document away
// from a Builder that still holds it.
std::map<std::string, std::shared_ptr<const Json>, std::less<>>& prefabCache() {
    static std::map<std::string, std::shared_ptr<const Json>, std::less<>> cache;
    return cache;
}

// Joins the name to the folder without checking it, so the name must have passed validPrefabName.
// "props/Lamp" becomes props/Lamp.json inside the folder.
std::filesystem::path prefabFile(std::string_view name) {
    const std::filesystem::path dir =
        prefabDirectoryOverride().empty() ? Assets::path("prefabs") : prefabDirectoryOverride();
    return dir / (std::string(name) + ".json");
}

// Builds objects from JSON in two passes. The first (buildScene or buildPrefabInstance) creates
// objects and components and queues their field JSON in `pending_`; the second, writeFields, fills
// the fields once every object exists and references can be resolved. One Builder serves one load:
// the id prefix, maps, object count and first failure are kept for its whole life. It does not own
// the scene.
class Builder {
public:
    explicit Builder(Scene& scene) : scene_(scene), registry_(Engine::get().components()) {}

    // Set whenever a pass returns false or null, so callers may read it then without testing it.
    std::optional<Failure> failure;

    // Pass 1: the objects of a scene document. Returns false on the first error.
    bool buildScene(const Json& doc, const std::string& file) {
        if (!doc.is_object())
            return fail(file, "", "a scene file is an object {\"objects\": [...]}");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects") return fail(file, "/" + it.key(), "unknown member");
        auto objects = doc.find("objects");
        // A document without "objects" is a valid empty scene.
        if (objects == doc.end()) return true;
        if (!objects->is_array()) return fail(file, "/objects", "expected an array of objects");
        // Holds every name the file's references can use: absolute paths such as "/Root/Child",
        // and ids. Objects inside prefab instances are added to it by buildPrefab.
        PathMap& map = maps_.emplace_back();
        for (std::size_t i = 0; i < objects->size(); ++i)
            if (!buildEntry((*objects)[i], "/objects/" + std::to_string(i), nullptr, "", map, file))
                return false;
        return true;
    }

    // Pass 1 for a prefab instance created at run time (overrides name active-scene objects).
    GameObject* buildPrefabInstance(std::string_view prefab, Transform* parent,
                                    const Json& overrides) {
        // Must be the first map: comparing an address with maps_.front() is how buildPrefab
        // recognises overrides that belong to the caller and not to a prefab file.
        PathMap& outer = maps_.emplace_back();
        outerIsScene_ = true;
        runtimeInstance_ = true;
        // The call is dressed up as an instance entry of a scene file, so run-time copies go
        // through the same checks as those written in files. `entry` dies on return, which is why
        // buildPrefab copies the overrides.
        Json entry = Json::object();
        entry["prefab"] = std::string(prefab);
        entry["overrides"] = overrides;
        return buildPrefab(entry, "", parent, "", outer,
                           "prefab instance of '" + std::string(prefab) + "'");
    }

    // Pass 2: fields, then (unless this is a trial) onFieldsChanged of every component that got
    // fields.
    bool writeFields(bool notify = true) {
        // The queue order decides which value wins. A prefab's own fields are queued while its
        // objects are built and the instance's overrides after that, so an override is written
        // later and replaces the prefab's value. With nested instances the outermost overrides
        // come last.
        for (const Pending& p : pending_) {
            JsonReadOptions options;
            options.strict = true;
            const PathMap* map = p.map;
            const bool sceneLookup = p.sceneLookup;
            // Captures the map's address and not `p`. The file's own map or the active scene is
            // then chosen for each entry, so a prefab's fields and the overrides put on it can
            // look names up in different places.
            options.resolve = [map, sceneLookup](std::string_view path, const RefInfo& info,
                                                 std::string& error) {
                return resolveReference(path, info, *map, sceneLookup, error);
            };
            if (auto e = jsonToFields(*p.component, *p.fields, options))
                return fail(p.file, p.path + e->path, e->message);
        }
        // A second loop, so that no component is told before all fields of all components are
        // written. A component with several entries, such as its own fields and an override, is
        // told once for each.
        if (notify)
            for (const Pending& p : pending_)
                p.component->onFieldsChanged();
        return true;
    }

    static Object* resolve(std::string_view text, const RefInfo& info, const PathMap& map,
                           bool sceneLookup, std::string& error) {
        return resolveReference(text, info, map, sceneLookup, error);
    }

private:
    // Field JSON waiting for pass 2. The pointers own nothing: `fields` points into a document
    // kept by docs_ or by the caller, and `map` into maps_. Both must outlive writeFields.
    struct Pending {
        Component* component;
        const Json* fields;
        std::string path;
        std::string file;
        const PathMap* map;
        bool sceneLookup; // resolve through the active scene (run-time overrides)
    };

    // Gives `g` its id in the scene; a clash with an object already loaded is a located error.
    bool assignId(GameObject& g, const std::string& id, const std::string& file,
                  const std::string& path) {
        // Ids are unique in the scene, not just in one file, so this also finds objects that were
        // there before the load.
        if (GameObject* other = scene_.findById(id)) {
            fail(file, path + "/id",
                 fmt::format("id '{}' is already used by {}", id, other->path()));
            return false;
        }
        g.setId(id);
        return true;
    }

    bool fail(const std::string& file, std::string path, std::string message) {
        // Keeps the first failure, the one nearest the cause; later calls while the error travels
        // up change nothing.
        if (!failure) failure = Failure{file, std::move(path), std::move(message)};
        return false;
    }

    // Turns "object" or "object#Type" into something the field accepts. With no "#", find gives
    // npos and substr takes the whole text as the object part. Returns null with `error` set on
    // failure.
    static Object* resolveReference(std::string_view text, const RefInfo& info, const PathMap& map,
                                    bool sceneLookup, std::string& error) {
        const std::size_t hash = text.find('#');
        const std::string objectPath(text.substr(0, hash));
        GameObject* object = nullptr;
        // The two kinds of look-up read names differently. In a file's map a plain "lamp1" is an
        // id; through findObject it is an object name, and an id has to be written "@lamp1".
        if (sceneLookup) {
            std::string why;
            object = SceneFile::findObject(objectPath, why);
            if (!object) {
                error = fmt::format("reference '{}': {}", text, why);
                return nullptr;
            }
        } else if (auto it = map.find(objectPath); it != map.end()) {
            object = it->second;
        }
        if (!object) {
            error = !objectPath.empty() && objectPath.front() == '/'
                        ? fmt::format("reference '{}' names no object in the file", text)
                        : fmt::format("reference '{}' names no id in the file (an id or an "
                                      "absolute path \"/Root/Child\")",
                                      text);
            return nullptr;
        }
        if (hash != std::string_view::npos) {
            const std::string_view typeName = text.substr(hash + 1);
            const ComponentType* type = Engine::get().components().find(typeName);
            if (!type) {
                error = fmt::format("reference '{}' names an unknown component type", text);
                return nullptr;
            }
            Component* c = object->getComponent(*type);
            if (!c) {
                error = fmt::format("reference '{}': the object has no {}", text, typeName);
                return nullptr;
            }
            // The named component exists but its type may still not fit the field, so this is
            // tested apart from a missing component and gets its own message.
            if (!info.accepts(c)) {
                error = fmt::format("reference '{}' is a {}, which this field cannot hold", text,
                                    c->type().name);
                return nullptr;
            }
            return c;
        }
        // With no type named, the field decides: the object itself first, then its Transform, then
        // the first component that fits, in the object's order. If two components fit, only
        // "#Type" can pick the later one.
        if (info.accepts(object)) return object;
        if (info.accepts(&object->transform())) return &object->transform();
        for (const auto& c : object->components())
            if (info.accepts(c.get())) return c.get();
        error = fmt::format("reference '{}' has nothing this field can hold", text);
        return nullptr;
    }

    // The path inside the value is added to `path`, so an error in one element points at that
    // element. Callers set the transform only after this succeeds, never from a half-read vector.
    bool readVec3(const Json& j, glm::vec3& out, const std::string& file, const std::string& path) {
        JsonReadOptions options;
        if (auto e = jsonToField(makeFieldRef(out), j, options))
            return fail(file, path + e->path, e->message);
        return true;
    }

    // name, tag, layer, active, transform: shared by objects and prefab instances.
    bool applyObjectMembers(GameObject& g, const Json& j, const std::string& path,
                            const std::string& file) {
        // Each member is optional and a missing one leaves the object as it is. That lets an
        // instance change only what it mentions and keep the prefab root's other values.
        if (auto it = j.find("tag"); it != j.end()) {
            if (!it->is_string()) return fail(file, path + "/tag", "expected a string");
            g.setTag(it->get<std::string>());
        }
        if (auto it = j.find("layer"); it != j.end()) {
            // A number 0..31 or the name of a layer of the project's table.
            int layer = -1;
            // Names are looked up in the current layer table, so project settings that name layers
            // must be applied before a scene using those names is loaded.
            if (it->is_string()) {
                layer = Layers::nameToLayer(it->get<std::string>());
                if (layer < 0)
                    return fail(file, path + "/layer",
                                fmt::format("unknown layer '{}'", it->get<std::string>()));
            } else if (!it->is_number_integer()) {
                return fail(file, path + "/layer", "expected a layer number 0..31 or a layer name");
            } else if (it->is_number_unsigned()
                           ? it->get<std::uint64_t>() > 31
                           : it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 31) {
                return fail(file, path + "/layer", "expected a layer number 0..31");
            } else {
                // The range test above reads the number in its own signedness at 64 bits, so this
                // narrowing only ever sees 0..31.
                layer = it->get<int>();
            }
            g.setLayer(layer);
        }
        if (auto it = j.find("transform"); it != j.end()) {
            if (!it->is_object()) return fail(file, path + "/transform", "expected an object");
            Transform& t = g.transform();
            for (auto m = it->begin(); m != it->end(); ++m) {
                const std::string mpath = path + "/transform/" + m.key();
                glm::vec3 v{0.0f};
                if (m.key() == "position") {
                    if (!readVec3(*m, v, file, mpath)) return false;
                    t.setLocalPosition(v);
                } else if (m.key() == "rotation") {
                    if (!readVec3(*m, v, file, mpath)) return false;
                    t.setLocalEulerAngles(v);
                } else if (m.key() == "scale") {
                    if (!readVec3(*m, v, file, mpath)) return false;
                    t.setLocalScale(v);
                } else {
                    return fail(file, mpath, "unknown member (position, rotation or scale)");
                }
            }
        }
        if (auto it = j.find("active"); it != j.end()) {
            if (!it->is_boolean()) return fail(file, path + "/active", "expected true or false");
            g.setActive(it->get<bool>());
        }
        return true;
    }

    // The presence of "prefab" alone decides the kind of entry. The two kinds allow different
    // members: an instance cannot have "components" or "children", and a plain object cannot have
    // "overrides".
    bool buildEntry(const Json& j, const std::string& path, Transform* parent,
                    const std::string& parentPath, PathMap& map, const std::string& file) {
        if (!j.is_object()) return fail(file, path, "expected an object");
        if (j.contains("prefab"))
            return buildPrefab(j, path, parent, parentPath, map, file) != nullptr;
        return buildObject(j, path, parent, parentPath, map, file) != nullptr;
    }

    // Creates one object with its components and, through buildEntry, its children. `map` receives
    // the object's path and id for the current document; the id given to the scene may differ,
    // because it carries the prefixes of the enclosing instances.
    GameObject* buildObject(const Json& j, const std::string& path, Transform* parent,
                            const std::string& parentPath, PathMap& map, const std::string& file) {
        static const char* const members[] = {"name",   "id",        "tag",        "layer",
                                              "active", "transform", "components", "children"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Unknown members are errors, so a typo cannot silently drop data.
            if (std::find(std::begin(members), std::end(members), it.key()) == std::end(members)) {
                fail(file, jsonPointerAppend(path, it.key()), "unknown member");
                return nullptr;
            }
        }
        auto name = j.find("name");
        if (name == j.end() || !name->is_string()) {
            fail(file, path + "/name", "every object needs a name (a string)");
            return nullptr;
        }
        if (++objectsMade_ > kMaxObjectsPerLoad) {
            fail(file, path, fmt::format("more than {} objects in one load", kMaxObjectsPerLoad));
            return nullptr;
        }
        GameObject& g = scene_.createObject(name->get<std::string>(), parent);
        const std::string objectPath = parentPath + "/" + g.name();
        map.emplace(objectPath, &g); // a repeated name keeps the first, as look-ups do
        // Taken and cleared at once, so only the root of a prefab gets the instance's id. Were it
        // left set, the first child would claim the same id.
        std::optional<std::string> rootId = std::exchange(nextRootId_, std::nullopt);
        if (auto id = j.find("id"); id != j.end()) {
            if (!id->is_string() || !validId(id->get<std::string>())) {
                fail(file, path + "/id",
                     "expected an id (letters, digits, '_', '.', '-'; parts joined by '/')");
                return nullptr;
            }
            const std::string& local = id->get_ref<const std::string&>();
            // The map holds the id as the document writes it. emplace fails if the id is already
            // there, which catches two uses within one document.
            if (!map.emplace(local, &g).second) {
                fail(file, path + "/id", fmt::format("id '{}' is used twice in the file", local));
                return nullptr;
            }
            // An id handed down by the instance wins. For an instance "lamp1", a prefab root
            // "lamp" is "lamp1" in the scene, while a child "bulb" becomes "lamp1/bulb". In a
            // plain scene file the prefix is empty and the id is used as written.
            if (!rootId) rootId = idPrefix_ + local;
        }
        if (rootId && !rootId->empty() && !assignId(g, *rootId, file, path)) return nullptr;
        if (!applyObjectMembers(g, j, path, file)) return nullptr;

        if (auto comps = j.find("components"); comps != j.end()) {
            if (!comps->is_array()) {
                fail(file, path + "/components", "expected an array");
                return nullptr;
            }
            for (std::size_t i = 0; i < comps->size(); ++i) {
                const std::string cpath = path + "/components/" + std::to_string(i);
                if (!buildComponent(g, (*comps)[i], cpath, map, file)) return nullptr;
            }
        }
        if (auto children = j.find("children"); children != j.end()) {
            if (!children->is_array()) {
                fail(file, path + "/children", "expected an array");
                return nullptr;
            }
            for (std::size_t i = 0; i < children->size(); ++i) {
                // Passes the object's own path down, so children are recorded as "/Parent/Child".
                if (!buildEntry((*children)[i], path + "/children/" + std::to_string(i),
                                &g.transform(), objectPath, map, file))
                    return nullptr;
            }
        }
        return &g;
    }

    bool buildComponent(GameObject& g, const Json& j, const std::string& path, const PathMap& map,
                        const std::string& file) {
        if (!j.is_object()) return fail(file, path, "expected {\"type\": ..., \"fields\": {...}}");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "type" && it.key() != "fields")
                return fail(file, jsonPointerAppend(path, it.key()), "unknown member");
        auto type = j.find("type");
        if (type == j.end() || !type->is_string())
            return fail(file, path + "/type", "every component needs a type (a string)");
        const std::string typeName = type->get<std::string>();
        // Every object already has its Transform, which the "transform" member sets through
        // applyObjectMembers.
        if (typeName == "Transform")
            return fail(file, path + "/type",
                        "the Transform is set by the object's transform member");
        const ComponentType* t = registry_.find(typeName);
        if (!t) return fail(file, path + "/type", fmt::format("unknown component '{}'", typeName));
        // A type without a create function can be looked up, and so used in references, but cannot
        // be made.
        if (!t->create)
            return fail(file, path + "/type", fmt::format("'{}' is abstract", typeName));
        // The component is added now and its fields are only queued, so a reference to it resolves
        // wherever it stands in the file.
        Component* c = g.addComponent(*t);
        if (auto fields = j.find("fields"); fields != j.end()) {
            if (!fields->is_object()) return fail(file, path + "/fields", "expected an object");
            // Stores the address of the JSON inside the document, not a copy. A prefab's
            // components come with that prefab's own map, so even in a run-time copy their
            // references are looked up inside the prefab and not in the active scene.
            pending_.push_back({c, &*fields, path + "/fields", file, &map,
                                outerIsScene_ && &map == &maps_.front()});
        }
        return true;
    }

    // Returns the cached document, or reads and caches it. Failures are not cached, so the next
    // request reads the file again. Sharing one document also means the trial and the real build
    // in Prefabs::instantiate work from the same content.
    std::shared_ptr<const Json> loadPrefab(const std::string& name, std::string& error) {
        auto& cache = prefabCache();
        if (auto it = cache.find(name); it != cache.end()) return it->second;
        std::optional<Json> doc = readJsonFile(prefabFile(name), error);
        if (!doc) return nullptr;
        auto shared = std::make_shared<const Json>(std::move(*doc));
        cache.emplace(name, shared);
        return shared;
    }

    // Builds one instance: checks the entry, loads the prefab, chooses the instance's id, builds
    // the prefab's object with a map of its own, publishes the results in the enclosing `map`,
    // then applies the instance's members and queues its overrides. Errors inside the prefab name
    // the prefab's file; errors in the entry name the enclosing file.
    GameObject* buildPrefab(const Json& j, const std::string& path, Transform* parent,
                            const std::string& parentPath, PathMap& map, const std::string& file) {
        static const char* const members[] = {"prefab", "id",     "name",      "tag",
                                              "layer",  "active", "transform", "overrides"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (std::find(std::begin(members), std::end(members), it.key()) == std::end(members)) {
                fail(file, jsonPointerAppend(path, it.key()),
                     "unknown member of a prefab instance");
                return nullptr;
            }
        }
        const Json& prefab = j["prefab"];
        if (!prefab.is_string()) {
            fail(file, path + "/prefab", "expected a prefab name");
            return nullptr;
        }
        const std::string prefabName = prefab.get<std::string>();
        if (!validPrefabName(prefabName)) {
            fail(file, path + "/prefab",
                 fmt::format("'{}' is not a prefab name (a path inside the prefabs folder)",
                             prefabName));
            return nullptr;
        }
        // `stack_` holds the prefabs now being built around this one, so 16 may be open and a
        // seventeenth is refused.
        if (stack_.size() >= kMaxPrefabNesting) {
            fail(file, path + "/prefab",
                 fmt::format("prefabs nest deeper than {} levels", kMaxPrefabNesting));
            return nullptr;
        }
        // Finds indirect loops too: if A holds B and B holds A, the stack is [A, B] when A comes
        // up again. Two instances side by side are fine, since the first has been popped by then.
        if (std::find(stack_.begin(), stack_.end(), prefabName) != stack_.end()) {
            fail(file, path + "/prefab", fmt::format("prefab '{}' contains itself", prefabName));
            return nullptr;
        }
        std::string error;
        std::shared_ptr<const Json> doc = loadPrefab(prefabName, error);
        if (!doc) {
            fail(file, path + "/prefab", fmt::format("prefab '{}': {}", prefabName, error));
            return nullptr;
        }
        docs_.push_back(doc); // keeps the fields' JSON alive until pass 2
        const std::string prefabPath = prefabFile(prefabName).string();
        // Exactly one member, "object", is allowed, so an extra top-level member is an error as
        // well.
        if (!doc->is_object() || doc->size() != 1 || !doc->contains("object")) {
            fail(prefabPath, "", "a prefab file is an object {\"object\": {...}}");
            return nullptr;
        }
        // The instance's id: its own, else the prefab root's (a copy made at run time gets a
        // fresh one). The instance's objects get ids under it: "instance/local".
        const Json& rootJson = (*doc)["object"];
        std::string instanceId;
        if (auto id = j.find("id"); id != j.end()) {
            if (!id->is_string() || !validId(id->get<std::string>())) {
                fail(file, path + "/id",
                     "expected an id (letters, digits, '_', '.', '-'; parts joined by '/')");
                return nullptr;
            }
            instanceId = id->get<std::string>();
        } else if (rootJson.is_object() && rootJson.contains("id") && rootJson["id"].is_string()) {
            instanceId = rootJson["id"].get<std::string>();
        }
        // Each run-time copy needs an id of its own, or a second copy of the same prefab would
        // clash with the first. Without a root id, "props/Lamp" starts from "lamp".
        if (runtimeInstance_ && !j.contains("id"))
            instanceId = scene_.freshId(instanceId.empty() ? idBaseOf(prefabName) : instanceId);
        // Cleared before the prefab is built, so that instances nested in it keep the ids their
        // file gives, under the fresh prefix.
        runtimeInstance_ = false; // only the outermost instance is the run-time copy
        const std::string outerPrefix = idPrefix_;
        // Tested before anything is built, so the error points at the instance in the enclosing
        // file rather than at the root inside the prefab, and can suggest an id when the entry has
        // none.
        if (GameObject* other =
                instanceId.empty() ? nullptr : scene_.findById(outerPrefix + instanceId)) {
            fail(file, path + (j.contains("id") ? "/id" : ""),
                 fmt::format("id '{}' is already used by {}{}", outerPrefix + instanceId,
                             other->path(),
                             j.contains("id") ? "" : "; give the instance an \"id\" of its own"));
            return nullptr;
        }
        if (!instanceId.empty()) {
            // Prefixes grow with nesting: an instance "lamp1" inside an instance "hall" gives the
            // prefix "hall/lamp1/" and the root id "hall/lamp1". With no instance id, the outer
            // prefix stays in force.
            idPrefix_ = outerPrefix + instanceId + "/";
            nextRootId_ = outerPrefix + instanceId;
        }
        // A separate map keeps the prefab's names to itself, so two instances can both contain
        // "bulb". The deque keeps `map` valid although it may refer to an earlier element.
        PathMap& local = maps_.emplace_back();
        stack_.push_back(prefabName);
        GameObject* root = buildObject(rootJson, "/object", parent, "", local, prefabPath);
        stack_.pop_back();
        // Restored whether or not the build worked, so that the next sibling does not get ids
        // under this instance.
        idPrefix_ = outerPrefix;
        nextRootId_.reset();
        if (!root) return nullptr;
        root->setPrefab(prefabName);

        if (auto name = j.find("name"); name != j.end()) {
            if (!name->is_string()) {
                fail(file, path + "/name", "expected a string");
                return nullptr;
            }
            // Renaming must come before the paths are published below, which use the new name. The
            // prefab's own map keeps the paths under the old one.
            root->setName(name->get<std::string>());
        }
        // The instance's objects are known to the enclosing file under the instance's name.
        const std::string prefix = "/" + (*doc)["object"]["name"].get<std::string>();
        for (const auto& [p, object] : local) {
            if (p.front() == '/') {
                // Swaps the prefab root's name for the instance's. With the prefab root "Lamp"
                // placed under "/House" and named "Hall Lamp", "/Lamp/Bulb" is recorded as
                // "/House/Hall Lamp/Bulb". A path that is already known keeps its first object.
                map.emplace(parentPath + "/" + root->name() + p.substr(prefix.size()), object);
                continue;
            }
            // Ids: the root is known by the instance's id, the others under it.
            if (instanceId.empty()) continue;
            // The result is relative to the enclosing file, without `outerPrefix`: "bulb" in the
            // instance "lamp1" becomes "lamp1/bulb". If that file is itself a prefab, its own
            // instance adds the next part in the same way.
            const std::string id = object == root ? instanceId : instanceId + "/" + p;
            if (!map.emplace(id, object).second) {
                fail(file, path + "/id", fmt::format("id '{}' is used twice in the file", id));
                return nullptr;
            }
        }
        // Runs after the prefab's root has set its own members, so the instance's tag, layer,
        // transform and active state replace them.
        if (!applyObjectMembers(*root, j, path, file)) return nullptr;

        if (auto overrides = j.find("overrides"); overrides != j.end()) {
            const std::string opath = path + "/overrides";
            if (!overrides->is_object()) {
                fail(file, opath, "expected an object {\"Child#Type\": {fields}}");
                return nullptr;
            }
            // Kept as a copy because pass 2 still needs this JSON, and for a run-time instance the
            // entry it came from is gone by then. The iteration below must use `kept`, so that the
            // queued addresses point into the copy.
            docs_.push_back(std::make_shared<const Json>(*overrides));
            const Json& kept = *docs_.back();
            for (auto it = kept.begin(); it != kept.end(); ++it) {
                const std::string kpath = jsonPointerAppend(opath, it.key());
                const std::string& key = it.key();
                const std::size_t hash = key.find('#');
                if (hash == std::string::npos) {
                    fail(file, kpath, "an override key is \"relative/path#Component\"");
                    return nullptr;
                }
                const std::string rel = key.substr(0, hash);
                GameObject* target = root;
                // The part before "#" is tried as a name in the prefab's own map first, then as a
                // path below the root. Nothing before the "#", as in "#Light", means the root
                // itself.
                if (auto byId = local.find(rel); !rel.empty() && byId != local.end()) {
                    target = byId->second; // a prefab-local id
                } else if (!rel.empty()) {
                    Transform* t = root->transform().find(rel);
                    if (!t) {
                        fail(file, kpath, fmt::format("the prefab has no object '{}'", rel));
                        return nullptr;
                    }
                    target = &t->gameObject();
                }
                // An unknown type and a type the target lacks share one message below.
                const ComponentType* type = registry_.find(key.substr(hash + 1));
                Component* c = type ? target->getComponent(*type) : nullptr;
                if (!c) {
                    fail(file, kpath,
                         fmt::format("'{}' has no component {}", target->name(),
                                     key.substr(hash + 1)));
                    return nullptr;
                }
                if (!it->is_object()) {
                    fail(file, kpath, "expected an object of fields");
                    return nullptr;
                }
                // References in an override are looked up in the enclosing file's map, since the
                // override is written there and may name objects outside the prefab. For the
                // outermost overrides of a run-time instance the active scene is used instead.
                pending_.push_back(
                    {c, &*it, kpath, file, &map, outerIsScene_ && &map == &maps_.front()});
            }
        }
        return root;
    }

    Scene& scene_;
    const ComponentRegistry& registry_;
    std::vector<Pending> pending_;
    // A vector would move the maps as it grew and leave Pending::map dangling; adding at the end
    // of a deque leaves existing elements where they are.
    std::deque<PathMap> maps_; // stable addresses: pending entries point at them
    std::vector<std::shared_ptr<const Json>> docs_;
    std::vector<std::string> stack_;        // prefabs being built, against self-inclusion
    std::size_t objectsMade_ = 0;           // against files that ask for millions of objects
    bool outerIsScene_ = false;             // the first map stands for the active scene
    bool runtimeInstance_ = false;          // the next instance is a copy made at run time
    std::string idPrefix_;                  // ids of the instances being built, joined, with a '/'
    std::optional<std::string> nextRootId_; // the id of the prefab root about to be built
};

// Writes local values under the same three names that applyObjectMembers reads, with the rotation
// as Euler angles.
Json transformToJson(const Transform& t) {
    auto vec = [](glm::vec3 v) { return fieldToJson(makeFieldRef(v), {}); };
    Json out = Json::object();
    out["position"] = vec(t.localPosition());
    out["rotation"] = vec(t.localEulerAngles());
    out["scale"] = vec(t.localScale());
    return out;
}

} // namespace

bool SceneFile::load(const std::filesystem::path& file, Scene& scene, std::string* error) {
    std::string message;
    std::optional<Json> doc = readJsonFile(file, message);
    if (!doc) {
        Log::error("scene not loaded: {}", message);
        if (error) *error = message;
        return false;
    }
    return loadJson(*doc, file.string(), scene, error);
}

bool SceneFile::loadJson(const Json& document, std::string_view fileLabel, Scene& scene,
                         std::string* error) {
    Builder builder(scene);
    // writeFields runs only if the whole first pass worked, since its references need every object
    // to exist.
    if (builder.buildScene(document, std::string(fileLabel)) && builder.writeFields()) return true;
    const std::string message = builder.failure->text();
    Log::error("scene not loaded: {}", message);
    if (error) *error = message;
    return false;
}

Object* SceneFile::resolveReference(std::string_view text, const RefInfo& info,
                                    std::string& error) {
    // Only satisfies the parameter: with scene look-up on, the map is never read.
    static const std::unordered_map<std::string, GameObject*> none;
    return Builder::resolve(text, info, none, true, error);
}

// Accepts "@id", "/absolute/path" or a bare name, and returns null with `error` set when nothing,
// or for a bare name more than one object, matches.
GameObject* SceneFile::findObject(std::string_view text, std::string& error) {
    SceneManager& manager = scenes();
    if (text.empty()) {
        error = "no object named";
        return nullptr;
    }
    // An object destroyed this frame is gone for whoever names it, though it lasts until the
    // frame ends: a script must reach the object that stays (an options object spawned twice).
    if (text.front() == '@') {
        GameObject* g = manager.findById(text.substr(1));
        if (g && g->destroyPending()) g = nullptr;
        if (!g) error = fmt::format("no object has the id '{}'", text.substr(1));
        return g;
    }
    if (text.front() == '/') {
        GameObject* g = manager.find(text);
        if (g && g->destroyPending()) {
            g = nullptr;
            // The path look-up may return an object about to be destroyed while a live one has the
            // same path, so both scenes are searched for the live one.
            for (Scene* s : {&manager.activeScene(), &manager.persistentScene()})
                s->forEachObject([&](GameObject& o) {
                    if (!o.destroyPending() && o.path() == text) g = &o;
                    return g == nullptr;
                });
        }
        if (!g) error = fmt::format("no object at '{}'", text);
        return g;
    }
    // A bare name must name one object: with hundreds of props "the first" is a trap.
    std::vector<GameObject*> matches;
    for (Scene* s : {&manager.activeScene(), &manager.persistentScene()})
        s->forEachObject([&](GameObject& g) {
            if (g.name() == text && !g.destroyPending()) matches.push_back(&g);
            return true;
        });
    if (matches.size() == 1) return matches.front();
    if (matches.empty()) {
        error = fmt::format("no object named '{}'", text);
        return nullptr;
    }
    std::string list;
    for (const GameObject* g : matches) {
        if (!list.empty()) list += ", ";
        // Lists every match in a form that can be copied into the reference, for example
        // "/Hall/Crate (@crate2)", so the message shows how to tell them apart.
        list += g->id().empty() ? g->path() : g->path() + " (@" + g->id() + ")";
    }
    error = fmt::format("{} objects are named '{}': {}; name one by @id or by path", matches.size(),
                        text, list);
    return nullptr;
}

// The Transform test must come before the Component test, because a Transform is a component too
// and would otherwise be written as "/Lamp#Transform". A bare path is enough, since resolving it
// offers the Transform to the field. A handle that resolves to nothing gives JSON null.
Json SceneFile::referenceName(Handle handle) {
    Object* o = Object::resolve(handle);
    if (auto* g = dynamic_cast<GameObject*>(o)) return g->path();
    if (auto* t = dynamic_cast<Transform*>(o)) return t->gameObject().path();
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject().path() + "#" + c->type().name;
    return nullptr;
}

namespace {

// Files name objects by id where they have one (stable when things move), else by path.
Json fileReferenceName(Handle handle) {
    Object* o = Object::resolve(handle);
    const GameObject* g = dynamic_cast<GameObject*>(o);
    if (auto* t = dynamic_cast<Transform*>(o)) g = &t->gameObject();
    // The id is written without "@", because in a file a plain word is looked up as an id.
    if (g) return g->id().empty() ? Json(g->path()) : Json(g->id());
    if (auto* c = dynamic_cast<Component*>(o)) {
        const GameObject& owner = c->gameObject();
        return (owner.id().empty() ? owner.path() : owner.id()) + "#" + c->type().name;
    }
    return nullptr;
}

Json objectJson(const GameObject& g, bool includeReadOnly, const RefNamer& namer) {
    Json out = Json::object();
    out["name"] = g.name();
    if (!g.id().empty()) out["id"] = g.id();
    out["tag"] = g.tag();
    out["layer"] = g.layer();
    out["active"] = g.activeSelf();
    out["transform"] = transformToJson(g.transform());
    Json comps = Json::array();
    for (const auto& c : g.components()) {
        // The Transform is already written as the "transform" member, and buildComponent refuses
        // it as a component, so it is left out of saved files. It is listed only for output with
        // read-only fields, which is therefore not meant for loading.
        if (c.get() == &g.transform()) {
            if (includeReadOnly) {
                Json t = Json::object();
                t["type"] = "Transform";
                t["fields"] = fieldsToJson(*c, namer, true);
                comps.push_back(std::move(t));
            }
            continue;
        }
        Json entry = Json::object();
        entry["type"] = c->type().name;
        entry["fields"] = fieldsToJson(*c, namer, includeReadOnly);
        comps.push_back(std::move(entry));
    }
    // Empty lists are left out; the loader treats a missing list as an empty one.
    if (!comps.empty()) out["components"] = std::move(comps);
    Json children = Json::array();
    for (const Transform* child : g.transform().children())
        children.push_back(objectJson(child->gameObject(), includeReadOnly, namer));
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

} // namespace

Json SceneFile::objectToJson(const GameObject& g, bool includeReadOnly) {
    return objectJson(g, includeReadOnly, [](Handle h) { return referenceName(h); });
}

// Instances of prefabs are written out in full as ordinary objects, with their joined ids such as
// "lamp1/bulb"; no "prefab" member is written, so later changes to the prefab do not reach the
// saved copy.
Json SceneFile::save(const Scene& scene) {
    Json objects = Json::array();
    for (const Transform* root : scene.roots())
        objects.push_back(objectJson(root->gameObject(), false, fileReferenceName));
    Json doc = Json::object();
    doc["objects"] = std::move(objects);
    return doc;
}

bool SceneFile::registerSceneList(const std::filesystem::path& listFile, SceneManager& manager) {
    std::string error;
    std::optional<Json> doc = readJsonFile(listFile, error);
    if (!doc) {
        Log::error("no scenes registered: {}", error);
        return false;
    }
    const std::string label = listFile.string();
    // Logs and returns false, so each check can return its result directly.
    auto bad = [&](std::string path, std::string_view message) {
        Log::error("no scenes registered: {}: {}: {}", label, path, message);
        return false;
    };
    if (!doc->is_object() || !doc->contains("scenes") || !(*doc)["scenes"].is_array())
        return bad("/scenes", "expected {\"scenes\": [{\"name\", \"index\", \"file\"}...]}");
    const Json& list = (*doc)["scenes"];
    // Checked completely before any scene is registered, so a bad list registers nothing.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& e = list[i];
        const std::string path = "/scenes/" + std::to_string(i);
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string())
            return bad(path + "/name", "expected a scene name");
        // The order of the tests matters: the type comes first, then the sign, and only then the
        // upper limit as an unsigned number, where -1 would look huge. The limit keeps the later
        // get<int> from overflowing.
        if (!e.contains("index") || !e["index"].is_number_integer() ||
            e["index"].get<std::int64_t>() < 0 || e["index"].get<std::uint64_t>() > INT32_MAX)
            return bad(path + "/index", "expected a build index (an integer from 0)");
        if (!e.contains("file") || !e["file"].is_string())
            return bad(path + "/file", "expected a file name");
        // Compares with earlier entries only, whose members have already been checked, so reading
        // their name and index needs no further test.
        for (std::size_t k = 0; k < i; ++k)
            if (list[k]["name"] == e["name"] || list[k]["index"] == e["index"])
                return bad(path, "the name or the index is already used in the list");
    }
    // File names in the list are relative to the list's own folder, not to the working directory.
    const std::filesystem::path folder = listFile.parent_path();
    for (const Json& e : list) {
        const std::filesystem::path file = folder / e["file"].get<std::string>();
        // The path is captured by value because the callback outlives this loop. Scene files are
        // not opened here, so a missing or broken one shows up only when that scene is loaded.
        manager.registerScene(e["name"].get<std::string>(), e["index"].get<int>(),
                              [file](Scene& scene) { return SceneFile::load(file, scene); });
    }
    return true;
}

void Prefabs::setDirectory(std::filesystem::path directory) {
    prefabDirectoryOverride() = std::move(directory);
    // Cached documents are found by name alone, so without this a "props/Lamp" from the old
    // directory would still be used.
    clearCache();
}

void Prefabs::clearCache() {
    prefabCache().clear();
}

GameObject* Prefabs::instantiate(std::string_view name, Transform* parent, const Json& overrides) {
    // A parent decides the scene; without one the instance goes to the active scene.
    Scene& target = parent ? parent->gameObject().scene() : scenes().activeScene();
    {
        // A trial build in a scratch scene finds any error before the real scene is touched.
        Scene scratch("prefab check", -1);
        // Declared after `scratch`, so it ends before the scratch scene is destroyed.
        LifecycleBatch batch;
        batch.abandon();
        Builder trial(scratch);
        GameObject* root = trial.buildPrefabInstance(name, nullptr, overrides);
        // Fields are written to check them too, but without onFieldsChanged, since components may
        // act on that call and these objects are thrown away. References in the overrides are
        // still looked up among the real scene's objects, so a wrong one is found here.
        if (!root || !trial.writeFields(false)) {
            Log::error("prefab not instantiated: {}", trial.failure->text());
            return nullptr;
        }
    }
    LifecycleBatch batch; // the instance wakes once complete
    Builder builder(target);
    GameObject* root = builder.buildPrefabInstance(name, parent, overrides);
    // The batch is still open while fields are written, so components have their final values
    // before they wake.
    if (!root || !builder.writeFields()) {
        // Not expected after a good trial; whatever was built is removed before it wakes.
        batch.abandon();
        Log::error("prefab not instantiated: {}", builder.failure->text());
        if (root) {
            root->setActive(false);
            destroy(root);
        }
        return nullptr;
    }
    return root;
}

} // namespace engine
