// Object: the identity shared by game objects and components. Every object owns a slot in one
// process-wide table; a handle is the slot plus the generation it had, so a handle to a
// destroyed object resolves to null instead of dangling.
#pragma once

#include <cstdint>

namespace engine {

struct Handle {
    std::uint32_t slot = 0; // 0 is the null handle
    std::uint32_t generation = 0;

    explicit operator bool() const { return slot != 0; }
    friend bool operator==(const Handle&, const Handle&) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    // Objects are never copied as a whole; a clone gets its own identity (see instantiate).
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    // Unique among live objects; reused after destruction (with a new generation).
    std::uint32_t instanceId() const { return handle_.slot; }

    // The live object a handle names, or null when it has been destroyed.
    static Object* resolve(Handle handle);
    // Number of live objects in the process (for tests and diagnostics).
    static std::uint32_t liveCount();

private:
    Handle handle_;
};

} // namespace engine
