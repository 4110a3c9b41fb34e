// Ref<T>: a reference to a game object or component that reads as null once its target is
// destroyed. Cheap to copy (two integers); resolving costs one table look-up.
#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <type_traits>

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : handle_(other.handle()) {}

    T* get() const { return static_cast<T*>(Object::resolve(handle_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // A reference to the same target as another type, or null when the target is not one.
    template <typename U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    Handle handle() const { return handle_; }
    // The stored handle itself, for reflection (scene loading, instantiate re-pointing).
    Handle& handleStorage() { return handle_; }
    // Only for code that restores references from stored handles (reflection, instantiate).
    static Ref fromHandle(Handle handle) {
        Ref r;
        r.handle_ = handle;
        return r;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    Handle handle_;
};

} // namespace engine
