// Methods: what a described type (engine/core/Describe.h) says of each method that tools may
// call by name: the console (`call Obj#Comp.Method(args)`), animation events, UI bindings and
// invokes by name. Each entry has an explicit signature, so overloads are separate entries of
// one name.
//
// Parameters and return values are of the reflected field kinds (bool, int, float, string,
// enums, glm vectors, Color, Ref<T>); they travel as FieldValue.
#pragma once

#include "engine/core/Fields.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

struct MethodInfo {
    std::string name;
    std::vector<FieldKind> parameters;
    std::vector<std::string> parameterTypes; // type names, for `describe` and the schema
    std::string returnType;                  // "void" when it returns nothing
    bool returnsValue = false;
    std::string doc;
    // Calls the method on `self` (of the declaring type, which the caller guarantees).
    // Arguments of the wrong kind or number give nullopt (and the method is not called).
    std::function<std::optional<FieldValue>(Component& self, std::span<const FieldValue> args)>
        call;
};

namespace detail {

template <typename T>
FieldKind kindOf() {
    T value{};
    return makeFieldRef(value).kind;
}

// Takes a value of T's kind out of `v`; false (and `out` untouched) for another kind.
template <typename T>
bool fromFieldValue(const FieldValue& v, T& out) {
    FieldRef ref = makeFieldRef(out);
    if (readField(ref).value.index() != v.value.index()) return false;
    writeField(ref, v, {});
    return true;
}

template <typename T>
FieldValue toFieldValue(T value) {
    return readField(makeFieldRef(value));
}

// The parts of a member function type such as `void(float) const`.
template <typename Sig>
struct MethodSignature;
template <typename R, typename... A>
struct MethodSignature<R(A...)> {
    using Result = R;
    using Arguments = std::tuple<std::decay_t<A>...>;
};
template <typename R, typename... A>
struct MethodSignature<R(A...) const> : MethodSignature<R(A...)> {};

// Binds `method` of class C (Sig is its function type) as a call on a Component.
template <typename C, typename Sig>
auto bindMethod(Sig C::*method) {
    using S = MethodSignature<Sig>;
    using R = typename S::Result;
    return [method](Component& self,
                    std::span<const FieldValue> args) -> std::optional<FieldValue> {
        using Args = typename S::Arguments;
        if (args.size() != std::tuple_size_v<Args>) return std::nullopt;
        C& target = static_cast<C&>(self);
        Args values;
        bool ok = true;
        std::size_t i = 0;
        std::apply([&](auto&... v) { ((ok = ok && fromFieldValue(args[i++], v)), ...); }, values);
        if (!ok) return std::nullopt;
        if constexpr (std::is_void_v<R>) {
            std::apply([&](auto&... v) { (target.*method)(v...); }, values);
            return FieldValue{};
        } else {
            return std::apply(
                [&](auto&... v) { return toFieldValue<std::decay_t<R>>((target.*method)(v...)); },
                values);
        }
    };
}

} // namespace detail

} // namespace engine
