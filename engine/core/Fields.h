// Fields: the values reflection works with. A field has a kind (bool, int, float, string, enums,
// glm vectors, Color, Ref<T>, std::vector of those, nested records); a FieldRef is a type-erased
// view of where one value lives; a FieldVisitor is handed each field of an object with its
// description (FieldInfo: name, saved or run-time state, unit, range, doc). Types declare their
// fields once, in a static description (engine/core/Describe.h).
//
// Enumerations become reflectable by declaring them with ENGINE_ENUM (namespace scope) or
// ENGINE_NESTED_ENUM (inside a class); their values are then read and written by name.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class FieldVisitor;
struct TypeDescription;
template <typename T>
class Describe;

// Names and values of a reflectable enumeration.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::int32_t, std::string>> values;

    // Parses the text of an enumerator list such as "NONE = -1, EXTRALIFE = 5, EXTRALIFE_MENU".
    static EnumInfo parse(std::string_view enumName, std::string_view enumerators);
    const std::string* nameOf(std::int32_t value) const;
    std::optional<std::int32_t> valueOf(std::string_view valueName) const;
};

// What a Ref field may point to.
struct RefInfo {
    const char* typeName;
    bool (*accepts)(Object*);
};

enum class FieldKind { Bool, Int, Float, String, Enum, Vec2, Vec3, Vec4, Color, Ref, List, Record };

struct FieldRef;

struct ListOps {
    std::size_t (*size)(void* list);
    void (*resize)(void* list, std::size_t size);
    FieldRef (*at)(void* list, std::size_t index);
};

// A type-erased view of one field: its kind and where its value lives.
struct FieldRef {
    FieldKind kind{};
    void* ptr = nullptr;
    bool readOnly = false;
    const EnumInfo* enumInfo = nullptr;                   // Enum
    std::int32_t (*getEnum)(const void*) = nullptr;       // Enum
    void (*setEnum)(void*, std::int32_t) = nullptr;       // Enum
    const RefInfo* refInfo = nullptr;                     // Ref: ptr is a Handle*
    const ListOps* listOps = nullptr;                     // List
    void (*recordFields)(void*, FieldVisitor&) = nullptr; // Record
};

namespace detail {

template <typename T>
concept ReflectedEnum = std::is_enum_v<T> && requires(T* p) {
    { enumInfo(p) } -> std::same_as<const EnumInfo&>;
};

// A plain struct whose fields are described by a static `describe(Describe<T>&)`.
template <typename T>
concept Record = std::is_class_v<T> && !std::is_base_of_v<Object, T> && requires(Describe<T> & d) {
    T::describe(d);
};

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

template <typename T>
const RefInfo& refInfoFor() {
    static const RefInfo info{
        typeid(T).name(), [](Object* o) { return o == nullptr || dynamic_cast<T*>(o) != nullptr; }};
    return info;
}

} // namespace detail

// The description of a record type (built once, on first use; defined in Describe.h).
template <typename T>
const TypeDescription& describedType();

template <typename T>
FieldRef makeFieldRef(T& value);

namespace detail {
template <typename E>
const ListOps& listOpsFor() {
    static const ListOps ops{
        [](void* l) { return static_cast<std::vector<E>*>(l)->size(); },
        [](void* l, std::size_t n) { static_cast<std::vector<E>*>(l)->resize(n); },
        [](void* l, std::size_t i) { return makeFieldRef((*static_cast<std::vector<E>*>(l))[i]); }};
    return ops;
}
} // namespace detail

template <typename T>
FieldRef makeFieldRef(T& value) {
    FieldRef f;
    f.ptr = &value;
    if constexpr (std::is_same_v<T, bool>) {
        f.kind = FieldKind::Bool;
    } else if constexpr (std::is_same_v<T, int>) {
        f.kind = FieldKind::Int;
    } else if constexpr (std::is_same_v<T, float>) {
        f.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<T, std::string>) {
        f.kind = FieldKind::String;
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        f.kind = FieldKind::Vec2;
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        f.kind = FieldKind::Vec3;
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        f.kind = FieldKind::Vec4;
    } else if constexpr (std::is_same_v<T, Color>) {
        f.kind = FieldKind::Color;
    } else if constexpr (detail::ReflectedEnum<T>) {
        static_assert(sizeof(T) <= sizeof(std::int32_t), "reflected enums are 32-bit");
        f.kind = FieldKind::Enum;
        f.enumInfo = &enumInfo(static_cast<T*>(nullptr));
        f.getEnum = [](const void* p) {
            return static_cast<std::int32_t>(*static_cast<const T*>(p));
        };
        f.setEnum = [](void* p, std::int32_t v) { *static_cast<T*>(p) = static_cast<T>(v); };
    } else if constexpr (detail::IsRef<T>::value) {
        f.kind = FieldKind::Ref;
        f.ptr = &value.handleStorage();
        f.refInfo = &detail::refInfoFor<typename detail::IsRef<T>::Target>();
    } else if constexpr (detail::IsVector<T>::value) {
        f.kind = FieldKind::List;
        f.listOps = &detail::listOpsFor<typename detail::IsVector<T>::Element>();
    } else if constexpr (detail::Record<T>) {
        f.kind = FieldKind::Record;
        f.recordFields = [](void* p, FieldVisitor& v) { visitDescribed(describedType<T>(), p, v); };
    } else {
        static_assert(sizeof(T) == 0, "this type cannot be a reflected field");
    }
    return f;
}

// Whether a field is authored data or run-time state.
enum class FieldUsage : std::uint8_t {
    Saved,    // authored: read from and written to scene files, copied by instantiate
    State,    // run-time state: read and set by the console, never saved or copied
    ReadOnly, // computed from other values: read only
};

// The description of one field, made once per type. `access` hands the field's storage (in
// `object`) to a visitor: a member directly, a property through a temporary that its setter takes
// back.
struct FieldInfo {
    std::string name;
    FieldKind kind{};
    FieldUsage usage = FieldUsage::Saved;
    std::string typeName; // "float", "Ref<Camera>", "list<RespawnRoom>", "Dificultad", ...
    std::string unit;     // "m", "s", "degrees", ...; empty when the value has none
    std::optional<double> min, max;          // the valid range of a number (each end optional)
    std::string doc;                         // one line
    const EnumInfo* enumInfo = nullptr;      // Enum, or a list of enums
    const TypeDescription* record = nullptr; // Record, or a list of records
    std::function<void(void* object, FieldVisitor& v, const FieldInfo& info)> access;

    bool saved() const { return usage == FieldUsage::Saved; }
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void visit(const FieldInfo& info, const FieldRef& field) = 0;
};

// A detached copy of field values: what instantiate copies from one component to another.
struct FieldValue {
    struct Enum {
        std::int32_t value = 0;
    };
    using List = std::vector<FieldValue>;
    using Record = std::vector<std::pair<std::string, FieldValue>>;
    std::variant<std::monostate, bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4,
                 Color, Enum, Handle, List, Record>
        value;
};

// Rewrites a stored handle while values are written back (instantiate re-points references
// inside the copy); may be empty.
using HandleRemap = std::function<Handle(Handle)>;

FieldValue readField(const FieldRef& field);
// Writes a value read by readField into a field of the same declaration.
void writeField(const FieldRef& field, const FieldValue& value, const HandleRemap& remap);

// Reads the saved fields of an object (run-time state and computed values are left out).
class FieldSnapshot : public FieldVisitor {
public:
    FieldValue::Record record;
    void visit(const FieldInfo& info, const FieldRef& field) override {
        if (info.saved()) record.emplace_back(info.name, readField(field));
    }
};

// Writes a snapshot back into an object of the same type, matching fields by name.
class FieldRestore : public FieldVisitor {
public:
    FieldRestore(const FieldValue::Record& record, HandleRemap remap)
        : record_(record), remap_(std::move(remap)) {}
    void visit(const FieldInfo& info, const FieldRef& field) override;

private:
    const FieldValue::Record& record_;
    std::size_t next_ = 0; // fields come in declaration order, so the match is usually next
    HandleRemap remap_;
};

// Hands every field of `object` (of the described type) to `v`, in declaration order.
void visitDescribed(const TypeDescription& type, void* object, FieldVisitor& v);

} // namespace engine

#define ENGINE_ENUM(Name, ...)                                                                     \
    enum class Name : std::int32_t { __VA_ARGS__ };                                                \
    inline const ::engine::EnumInfo& enumInfo(Name*) {                                             \
        static const ::engine::EnumInfo info = ::engine::EnumInfo::parse(#Name, #__VA_ARGS__);     \
        return info;                                                                               \
    }

#define ENGINE_NESTED_ENUM(Name, ...)                                                              \
    enum class Name : std::int32_t { __VA_ARGS__ };                                                \
    friend const ::engine::EnumInfo& enumInfo(Name*) {                                             \
        static const ::engine::EnumInfo info = ::engine::EnumInfo::parse(#Name, #__VA_ARGS__);     \
        return info;                                                                               \
    }
