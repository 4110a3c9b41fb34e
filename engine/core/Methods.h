// Methods: how a component declares the methods that tools may call by name: the console
// (`call Obj#Comp.Method(args)`), animation events, UI bindings and invokes by name.
//
//   void methods(engine::MethodRegistry& m) override {
//       Base::methods(m);
//       m.add("AddLife", &LevelState::AddLife);
//       m.add("NoLivesLeft", &LevelState::NoLivesLeft);
//   }
//
// Parameters and return values are of the reflected field kinds (bool, int, float, string,
// enums, glm vectors, Color, Ref<T>); they travel as FieldValue.
#pragma once

#include "engine/core/Fields.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine {

class Component;

struct MethodInfo {
    std::string name;
    std::vector<FieldKind> parameters;
    bool returnsValue = false;
    // Calls the method on `self` (of the declaring type). Arguments of the wrong kind or
    // number give nullopt (and the method is not called).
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

} // namespace detail

class MethodRegistry {
public:
    template <typename C, typename R, typename... A>
    void add(std::string name, R (C::*method)(A...)) {
        addImpl<C, R, std::decay_t<A>...>(
            std::move(name),
            [method](C& self, std::decay_t<A>... args) -> R { return (self.*method)(args...); });
    }
    template <typename C, typename R, typename... A>
    void add(std::string name, R (C::*method)(A...) const) {
        addImpl<C, R, std::decay_t<A>...>(
            std::move(name),
            [method](C& self, std::decay_t<A>... args) -> R { return (self.*method)(args...); });
    }

    const std::vector<MethodInfo>& all() const { return methods_; }
    // The last declaration of a name wins (a subclass overrides its base).
    const MethodInfo* find(std::string_view name) const {
        for (auto it = methods_.rbegin(); it != methods_.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

private:
    template <typename C, typename R, typename... A, typename F>
    void addImpl(std::string name, F fn) {
        MethodInfo info;
        info.name = std::move(name);
        info.parameters = {detail::kindOf<A>()...};
        info.returnsValue = !std::is_void_v<R>;
        info.call = [fn](Component& self,
                         std::span<const FieldValue> args) -> std::optional<FieldValue> {
            if (args.size() != sizeof...(A)) return std::nullopt;
            auto* target = dynamic_cast<C*>(&self);
            if (!target) return std::nullopt;
            std::tuple<A...> values;
            bool ok = true;
            std::size_t i = 0;
            std::apply(
                [&](auto&... v) { ((ok = ok && detail::fromFieldValue(args[i++], v)), ...); },
                values);
            if (!ok) return std::nullopt;
            if constexpr (std::is_void_v<R>) {
                std::apply([&](auto&... v) { fn(*target, v...); }, values);
                return FieldValue{};
            } else {
                R result = std::apply([&](auto&... v) { return fn(*target, v...); }, values);
                return detail::toFieldValue(std::move(result));
            }
        };
        methods_.push_back(std::move(info));
    }

    std::vector<MethodInfo> methods_;
};

} // namespace engine
