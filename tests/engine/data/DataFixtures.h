// Components and records with one field of every reflected kind, and a scratch folder, shared by
// the data-layer and console tests.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fixtures {

// The explicit 5 leaves a gap: Calm is 0, Angry 5 and Asleep 6, so a value cannot be mistaken for
// its position in the list.
ENGINE_ENUM(Mood, Calm, Angry = 5, Asleep)

struct Slot {
    std::string label;
    int count = 0;
    engine::Ref<engine::Transform> where;

    using Self = Slot;
    static void describe(engine::Describe<Slot>& d) {
        d.field(ENGINE_MEMBER(label));
        d.field(ENGINE_MEMBER(count));
        d.field(ENGINE_MEMBER(where));
    }
};

class Gadget : public engine::Behaviour {
    ENGINE_COMPONENT(Gadget, engine::Behaviour)
public:
    bool flag = false;
    int number = 0;
    float ratio = 0.0f;
    std::string text;
    Mood mood = Mood::Calm;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 weights{0.0f};
    engine::Color tint = engine::Color::white();
    engine::Ref<engine::GameObject> other;
    engine::Ref<Gadget> peer;
    std::vector<int> numbers;
    std::vector<Slot> slots;
    Slot main;
    int visits = 0;        // run-time state: set by the console, never in files
    int changes = 0;       // onFieldsChanged calls
    // Starts at -1 so that "awake never ran" differs from 0, which means awake ran before any
    // onFieldsChanged call.
    int awakeChanges = -1; // `changes` when awake ran

    static void describe(engine::Describe<Gadget>& d) {
        d.field(ENGINE_MEMBER(flag));
        d.field(ENGINE_MEMBER(number));
        d.field(ENGINE_MEMBER(ratio));
        d.field(ENGINE_MEMBER(text));
        d.field(ENGINE_MEMBER(mood));
        d.field(ENGINE_MEMBER(size));
        d.field(ENGINE_MEMBER(offset));
        d.field(ENGINE_MEMBER(weights));
        d.field(ENGINE_MEMBER(tint));
        d.field(ENGINE_MEMBER(other));
        d.field(ENGINE_MEMBER(peer));
        d.field(ENGINE_MEMBER(numbers));
        d.field(ENGINE_MEMBER(slots));
        d.field(ENGINE_MEMBER(main));
        d.field(ENGINE_MEMBER(visits)).state();
        // Has no member behind it: the lambda works the value out at each read, so a number of 4
        // reads as 8 and there is nothing to write back to.
        d.readOnly("twice", [](const Gadget& g) { return g.number * 2; });
        d.method(ENGINE_MEMBER(Add));
        d.method(ENGINE_MEMBER(Reset));
        d.method(ENGINE_MEMBER(SetMood));
    }
    void onFieldsChanged() override { ++changes; }

    int Add(int a, int b) { return a + b; }
    void SetMood(Mood m) { mood = m; }
    void Reset() { number = 0; }

protected:
    // Freezes the count at wake-up. A 1 here shows that fields were applied once before awake,
    // whatever happens to `changes` afterwards.
    void awake() override { awakeChanges = changes; }
};

// Counts its own lifecycle, to see that nothing of a failed load wakes up.
class Probe : public engine::Behaviour {
    ENGINE_COMPONENT(Probe, engine::Behaviour)
public:
    // Shared by every Probe in the process and not reset here, so a test has to set it to zero or
    // compare it with an earlier reading.
    static inline int awakes = 0;
    float seconds = 0.0f; // game time it has been updated for
    bool started = false;

    static void describe(engine::Describe<Probe>& d) {
        d.readOnly(ENGINE_MEMBER(seconds));
        d.readOnly(ENGINE_MEMBER(started));
    }

protected:
    void awake() override { ++awakes; }
    void start() override { started = true; }
    void update() override { seconds += engine::gameTime().deltaTime(); }
};

// Scene files name component types by string, so call this on an engine before loading a file that
// mentions Gadget or Probe.
inline void registerTypes(engine::Engine& engine) {
    engine.components().add<Gadget>();
    engine.components().add<Probe>();
}

// A fresh empty folder, removed with the object.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp needs the name to end in six X characters and replaces them in place, so the
        // pattern has to be a writable string and not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "vorhask-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor. The
        // error is dropped, and at worst a folder stays behind in the temp directory.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    // `name` may hold subfolders, which are created as needed, but it must be relative: joining an
    // absolute path would replace `path_` and write outside the scratch folder. An existing file
    // of that name is overwritten.
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file can be read as soon as the path is returned.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened gives an empty string, the same as an empty file, so check for
// existence separately where the difference matters.
inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace fixtures
