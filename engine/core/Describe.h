// Describe: the one description of a reflected type, declared once in a static binding function
// and built once, when the type is first used. Scene files, prefabs and instantiate, the console
// (`get`, `set`, `call`, `describe`), `--schema`, animation events and UI bindings all read it.
//
//   static void describe(engine::Describe<Lamp>& d) {
//       d.doc("a lamp that flickers when something comes near");
//       d.field(ENGINE_MEMBER(range)).unit("m").range(0, 50).doc("how far the light reaches");
//       d.field(ENGINE_MEMBER(flickering)).state().doc("flickering now");
//       d.property(ENGINE_MEMBER(intensity), &Lamp::setIntensity).doc("brightness");
//       d.readOnly(ENGINE_MEMBER(isLit)).doc("on and bright enough to see by");
//       d.method(ENGINE_MEMBER(TurnOn)).doc("switches the lamp on");
//       d.method<void(float)>(ENGINE_MEMBER(Flicker));    // an overload, by its signature
//       d.singleton(&Lamp::instance);                       // a Ref<Lamp> kept by the engine
//   }
//
// ENGINE_MEMBER(x) stands for `"x", &Self::x`, so each name is written once. A component's
// description starts with its base's fields and methods (a later method of the same name and
// signature overrides). Plain structs used as field values (records) describe themselves the
// same way; they have fields only.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class GameObject;

struct TypeDescription {
    std::string name;
    std::string doc;
    const TypeDescription* base = nullptr;
    std::vector<FieldInfo> fields;   // the base's first, in declaration order
    std::vector<MethodInfo> methods; // the base's first, in declaration order
    // The scene-singleton slot: set when a component of this type wakes, cleared when it is
    // destroyed. Null when the type has none.
    void (*setSingleton)(Component& self, bool present) = nullptr;

    const FieldInfo* field(std::string_view fieldName) const;
    // The methods of that name, the most derived first.
    std::vector<const MethodInfo*> methodsNamed(std::string_view methodName) const;
    // Calls the first method of that name that takes these arguments; nullopt when none does.
    std::optional<FieldValue> call(Component& self, std::string_view methodName,
                                   std::span<const FieldValue> args) const;
    // Warnings about values outside their declared ranges ("speed is -1, below 0").
    std::vector<std::string> rangeWarnings(void* object) const;
};

namespace detail {

template <typename T>
std::string typeNameOf();

std::string demangledName(const char* mangled);

// The class name, not T::staticType().name: a component may hold references to its own type,
// whose type is still being described then (the two names are the same).
template <typename T>
std::string refTargetName() {
    return demangledName(typeid(T).name());
}

template <typename T>
std::string typeNameOf() {
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, int>)
        return "int";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (std::is_same_v<T, glm::vec2>)
        return "vec2";
    else if constexpr (std::is_same_v<T, glm::vec3>)
        return "vec3";
    else if constexpr (std::is_same_v<T, glm::vec4>)
        return "vec4";
    else if constexpr (std::is_same_v<T, Color>)
        return "Color";
    else if constexpr (ReflectedEnum<T>)
        return enumInfo(static_cast<T*>(nullptr)).name;
    else if constexpr (IsRef<T>::value)
        return "Ref<" + refTargetName<typename IsRef<T>::Target>() + ">";
    else if constexpr (IsVector<T>::value)
        return "list<" + typeNameOf<typename IsVector<T>::Element>() + ">";
    else if constexpr (Record<T>)
        return describedType<T>().name;
    else
        static_assert(sizeof(T) == 0, "this type cannot be a reflected value");
}

// The enumeration or record a value (or the elements of a list) is made of.
template <typename T>
void fillValueType(FieldInfo& f) {
    if constexpr (IsVector<T>::value) {
        fillValueType<typename IsVector<T>::Element>(f);
    } else if constexpr (ReflectedEnum<T>) {
        f.enumInfo = &enumInfo(static_cast<T*>(nullptr));
    } else if constexpr (Record<T>) {
        f.record = &describedType<T>();
    }
}

// An object handed to an accessor is a Component* for components, the struct itself otherwise.
template <typename T>
T* self(void* object) {
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(static_cast<Component*>(object));
    else
        return static_cast<T*>(object);
}

} // namespace detail

// Chained settings of the field just declared.
class FieldBuilder {
public:
    FieldBuilder(std::vector<FieldInfo>& fields, std::size_t index)
        : fields_(fields), index_(index) {}
    // Run-time state: the console reads and sets it; scene files and instantiate leave it out.
    FieldBuilder& state() {
        info().usage = FieldUsage::State;
        return *this;
    }
    FieldBuilder& unit(std::string unit) {
        info().unit = std::move(unit);
        return *this;
    }
    FieldBuilder& range(std::optional<double> min, std::optional<double> max) {
        info().min = min;
        info().max = max;
        return *this;
    }
    FieldBuilder& doc(std::string doc) {
        info().doc = std::move(doc);
        return *this;
    }

private:
    FieldInfo& info() { return fields_[index_]; }
    std::vector<FieldInfo>& fields_;
    std::size_t index_;
};

class MethodBuilder {
public:
    MethodBuilder(std::vector<MethodInfo>& methods, std::size_t index)
        : methods_(methods), index_(index) {}
    MethodBuilder& doc(std::string doc) {
        methods_[index_].doc = std::move(doc);
        return *this;
    }

private:
    std::vector<MethodInfo>& methods_;
    std::size_t index_;
};

template <typename T>
class Describe {
public:
    explicit Describe(TypeDescription& description) : d_(description) {}

    void doc(std::string doc) { d_.doc = std::move(doc); }

    // A data member, saved unless marked as state.
    template <typename M, typename C>
    FieldBuilder field(std::string name, M C::*member) {
        static_assert(!std::is_function_v<M>, "a field is a data member; use property()");
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo& f = add<M>(std::move(name), FieldUsage::Saved);
        f.access = [member](void* object, FieldVisitor& v, const FieldInfo& info) {
            FieldRef ref = makeFieldRef(detail::self<T>(object)->*member);
            v.visit(info, ref);
        };
        return {d_.fields, d_.fields.size() - 1};
    }

    // A value read through a getter and written through a setter (which may do more than
    // store it). The setter runs only when a tool changed the value.
    template <typename Getter, typename Setter>
    FieldBuilder property(std::string name, Getter getter, Setter setter) {
        using V = std::decay_t<std::invoke_result_t<Getter, const T&>>;
        FieldInfo& f = add<V>(std::move(name), FieldUsage::Saved);
        f.access = [getter, setter](void* object, FieldVisitor& v, const FieldInfo& info) {
            T& target = *detail::self<T>(object);
            V value = std::invoke(getter, target);
            const V before = value;
            FieldRef ref = makeFieldRef(value);
            v.visit(info, ref);
            if (!(value == before)) std::invoke(setter, target, value);
        };
        return {d_.fields, d_.fields.size() - 1};
    }

    // A computed value, read only.
    template <typename Getter>
    FieldBuilder readOnly(std::string name, Getter getter) {
        using V = std::decay_t<std::invoke_result_t<Getter, const T&>>;
        FieldInfo& f = add<V>(std::move(name), FieldUsage::ReadOnly);
        f.access = [getter](void* object, FieldVisitor& v, const FieldInfo& info) {
            V value = std::invoke(getter, *detail::self<T>(object));
            FieldRef ref = makeFieldRef(value);
            ref.readOnly = true;
            v.visit(info, ref);
        };
        return {d_.fields, d_.fields.size() - 1};
    }

    // A method callable by name. Give the signature for an overload: method<void(float)>(...).
    template <typename Sig, typename C>
    MethodBuilder method(std::string name, Sig C::*method) {
        static_assert(std::is_function_v<Sig>, "a method is a member function");
        static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<C, T>,
                      "methods are described on components");
        using S = detail::MethodSignature<Sig>;
        MethodInfo m;
        m.name = std::move(name);
        std::apply(
            [&](auto... args) {
                (m.parameters.push_back(detail::kindOf<decltype(args)>()), ...);
                (m.parameterTypes.push_back(detail::typeNameOf<decltype(args)>()), ...);
            },
            typename S::Arguments{});
        using R = std::decay_t<typename S::Result>;
        m.returnsValue = !std::is_void_v<R>;
        if constexpr (std::is_void_v<R>)
            m.returnType = "void";
        else
            m.returnType = detail::typeNameOf<R>();
        m.call = detail::bindMethod<C, Sig>(method);
        // A method of the base with the same signature is overridden in place.
        for (MethodInfo& existing : d_.methods) {
            if (existing.name == m.name && existing.parameters == m.parameters) {
                existing = std::move(m);
                return {d_.methods, static_cast<std::size_t>(&existing - d_.methods.data())};
            }
        }
        d_.methods.push_back(std::move(m));
        return {d_.methods, d_.methods.size() - 1};
    }

    // The scene-singleton slot: the engine sets it when a component of this type wakes and
    // clears it when that component is destroyed.
    template <typename C>
    void singleton(Ref<C>* slot) {
        static_assert(std::is_same_v<C, T>, "the singleton slot holds the described type");
        static Ref<C>* theSlot = slot;
        d_.setSingleton = [](Component& c, bool present) {
            C* self = static_cast<C*>(&c);
            if (present)
                *theSlot = Ref<C>(self);
            else if (theSlot->get() == self)
                *theSlot = nullptr;
        };
    }

private:
    template <typename V>
    FieldInfo& add(std::string name, FieldUsage usage) {
        FieldInfo f;
        f.name = std::move(name);
        V probe{};
        f.kind = makeFieldRef(probe).kind;
        f.usage = usage;
        f.typeName = detail::typeNameOf<V>();
        detail::fillValueType<V>(f);
        d_.fields.push_back(std::move(f));
        return d_.fields.back();
    }

    TypeDescription& d_;
};

namespace detail {

// Fills a description from T's own describe(), after the base's entries. A type without a
// describe() of its own (one it only inherits) adds nothing.
template <typename T>
void describeOwn(TypeDescription& d) {
    if constexpr (requires(Describe<T> & b) { T::describe(b); }) {
        if constexpr (std::is_same_v<decltype(&T::describe), void (*)(Describe<T>&)>) {
            Describe<T> builder(d);
            T::describe(builder);
        }
    }
}

// Makes the description of T, starting from `base` (may be null).
template <typename T>
std::unique_ptr<TypeDescription> makeDescription(std::string name, const TypeDescription* base) {
    auto d = std::make_unique<TypeDescription>();
    // A singleton slot belongs to the type that declares it, so it is not copied.
    if (base) {
        d->fields = base->fields;
        d->methods = base->methods;
    }
    d->name = std::move(name);
    d->base = base;
    describeOwn<T>(*d);
    return d;
}

} // namespace detail

template <typename T>
const TypeDescription& describedType() {
    static const std::unique_ptr<TypeDescription> d =
        detail::makeDescription<T>(detail::demangledName(typeid(T).name()), nullptr);
    return *d;
}

// Hands every field of a described object to `v`: a component through its type's description
// (its dynamic type), a record through its own.
template <typename T>
void visitFields(T& object, FieldVisitor& v) {
    if constexpr (std::is_base_of_v<Object, T>)
        object.visitFields(v);
    else
        visitDescribed(describedType<T>(), &object, v);
}

} // namespace engine

// `"name", &Self::name`: a member's name and pointer, the name written once. `Self` is the
// type being described (ENGINE_COMPONENT declares it; a record declares `using Self = ...`).
#define ENGINE_MEMBER(member) #member, &Self::member
