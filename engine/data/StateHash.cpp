// The state hash of the loaded scenes, fed from the same JSON form that `dump` prints, so that
// whatever the reflection declares is hashed without a list of its own here.
#include "engine/data/StateHash.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneFile.h"

#include <fmt/format.h>

#include <bit>
#include <string_view>

namespace engine {

namespace {

class Fnv1a {
public:
    void byte(std::uint8_t b) {
        hash_ ^= b;
        hash_ *= 1099511628211ull;
    }
    // Little-endian whatever the machine, so a hash means the same everywhere.
    void u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i)
            byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Length first: "ab" + "c" and "a" + "bc" differ.
    void text(std::string_view s) {
        u64(s.size());
        for (char c : s)
            byte(static_cast<std::uint8_t>(c));
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// Each value starts with a byte of its kind, so that 1, 1.0, true and "1" all differ.
void hashJson(const Json& j, Fnv1a& h) {
    switch (j.type()) {
    case Json::value_t::null:
        h.byte('n');
        break;
    case Json::value_t::boolean:
        h.byte('b');
        h.byte(j.get<bool>() ? 1 : 0);
        break;
    case Json::value_t::number_integer:
        h.byte('i');
        h.u64(static_cast<std::uint64_t>(j.get<std::int64_t>()));
        break;
    case Json::value_t::number_unsigned:
        h.byte('u');
        h.u64(j.get<std::uint64_t>());
        break;
    case Json::value_t::number_float: {
        // Reflected floats are floats: their JSON double reads back as the same float.
        const double d = j.get<double>();
        const auto f = static_cast<float>(d);
        if (static_cast<double>(f) == d) {
            h.byte('f');
            h.u32(std::bit_cast<std::uint32_t>(f));
        } else {
            h.byte('d');
            h.u64(std::bit_cast<std::uint64_t>(d));
        }
        break;
    }
    case Json::value_t::string:
        h.byte('s');
        h.text(j.get_ref<const std::string&>());
        break;
    case Json::value_t::array:
        h.byte('[');
        h.u64(j.size());
        for (const Json& e : j)
            hashJson(e, h);
        break;
    case Json::value_t::object:
        h.byte('{');
        h.u64(j.size());
        for (auto it = j.begin(); it != j.end(); ++it) {
            h.text(it.key());
            hashJson(*it, h);
        }
        break;
    case Json::value_t::binary:
        h.byte('x');
        h.u64(j.get_binary().size());
        for (std::uint8_t b : j.get_binary())
            h.byte(b);
        break;
    case Json::value_t::discarded:
        h.byte('?');
        break;
    }
}

} // namespace

std::uint64_t hashLoadedScenes(SceneManager& scenes) {
    Fnv1a h;
    for (const Scene* scene : {&scenes.activeScene(), &scenes.persistentScene()}) {
        h.text(scene->name());
        h.u64(scene->roots().size());
        for (const Transform* root : scene->roots()) {
            const GameObject& object = root->gameObject();
            h.text(object.path());
            // Children are nested in it, in order: their paths follow from their names.
            hashJson(SceneFile::objectToJson(object, true), h);
        }
    }
    return h.value();
}

std::string hashToHex(std::uint64_t hash) {
    return fmt::format("{:016x}", hash);
}

} // namespace engine
