// Enumeration names, and copying field values out of and back into declared fields.
#include "engine/core/Fields.h"

#include <charconv>

namespace engine {
namespace {

// Turns enumerator text into name and value tables, and moves field values between live objects
// and detached FieldValues. `readField` and `writeField` switch on the field's kind and call
// themselves for list elements. Records go through a visitor instead, FieldSnapshot on the way out
// and FieldRestore on the way in, and FieldRestore calls `writeField` again, so nesting can go to
// any depth. The handle remap travels down the whole write path.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

// Numbers the enumerators as C++ does: "A, B = 5, C" gives A 0, B 5 and C 6, since an item without
// a value takes one more than the item before it.
EnumInfo EnumInfo::parse(std::string_view enumName, std::string_view enumerators) {
    EnumInfo info{std::string(enumName), {}};
    std::int32_t next = 0;
    while (!enumerators.empty()) {
        std::size_t comma = enumerators.find(',');
        std::string_view item = trim(enumerators.substr(0, comma));
        enumerators =
            comma == std::string_view::npos ? std::string_view{} : enumerators.substr(comma + 1);
        // An empty item, as after a trailing comma, uses up no number: "A, , B" still gives B the
        // value 1.
        if (item.empty()) continue;
        std::size_t eq = item.find('=');
        std::int32_t value = next;
        if (eq != std::string_view::npos) {
            std::string_view number = trim(item.substr(eq + 1));
            // Explicit values have to be plain decimal numbers; when nothing can be parsed,
            // from_chars leaves `value` at the running count.
            std::from_chars(number.data(), number.data() + number.size(), value);
            item = trim(item.substr(0, eq));
        }
        info.values.emplace_back(value, std::string(item));
        next = value + 1;
    }
    return info;
}

// When two enumerators share a value, the one declared first gives the name. The pointer refers
// into `values` and is good only while that list is unchanged.
const std::string* EnumInfo::nameOf(std::int32_t value) const {
    for (const auto& [v, n] : values)
        if (v == value) return &n;
    return nullptr;
}

std::optional<std::int32_t> EnumInfo::valueOf(std::string_view valueName) const {
    for (const auto& [v, n] : values)
        if (n == valueName) return v;
    return std::nullopt;
}

FieldValue readField(const FieldRef& f) {
    FieldValue out;
    switch (f.kind) {
    case FieldKind::Bool:
        out.value = *static_cast<bool*>(f.ptr);
        break;
    case FieldKind::Int:
        out.value = *static_cast<int*>(f.ptr);
        break;
    case FieldKind::Float:
        out.value = *static_cast<float*>(f.ptr);
        break;
    case FieldKind::String:
        out.value = *static_cast<std::string*>(f.ptr);
        break;
    case FieldKind::Vec2:
        out.value = *static_cast<glm::vec2*>(f.ptr);
        break;
    case FieldKind::Vec3:
        out.value = *static_cast<glm::vec3*>(f.ptr);
        break;
    case FieldKind::Vec4:
        out.value = *static_cast<glm::vec4*>(f.ptr);
        break;
    case FieldKind::Color:
        out.value = *static_cast<Color*>(f.ptr);
        break;
    case FieldKind::Enum:
        // Goes through the field's own function because the enumeration's real type is not known
        // here.
        out.value = FieldValue::Enum{f.getEnum(f.ptr)};
        break;
    case FieldKind::Ref:
        out.value = *static_cast<Handle*>(f.ptr);
        break;
    case FieldKind::List: {
        FieldValue::List list;
        std::size_t n = f.listOps->size(f.ptr);
        list.reserve(n);
        // Each element is read through a FieldRef of its own, so lists of records or of lists need
        // no extra case.
        for (std::size_t i = 0; i < n; ++i)
            list.push_back(readField(f.listOps->at(f.ptr, i)));
        out.value = std::move(list);
        break;
    }
    case FieldKind::Record: {
        FieldSnapshot snapshot;
        f.recordFields(f.ptr, snapshot);
        out.value = std::move(snapshot.record);
        break;
    }
    }
    return out;
}

void writeField(const FieldRef& f, const FieldValue& v, const HandleRemap& remap) {
    if (f.readOnly) return;
    // A value of another kind (a changed declaration) is skipped rather than forced.
    switch (f.kind) {
    // No conversion takes place: an int value offered to a float field leaves the field as it was.
    case FieldKind::Bool:
        if (auto* x = std::get_if<bool>(&v.value)) *static_cast<bool*>(f.ptr) = *x;
        break;
    case FieldKind::Int:
        if (auto* x = std::get_if<int>(&v.value)) *static_cast<int*>(f.ptr) = *x;
        break;
    case FieldKind::Float:
        if (auto* x = std::get_if<float>(&v.value)) *static_cast<float*>(f.ptr) = *x;
        break;
    case FieldKind::String:
        if (auto* x = std::get_if<std::string>(&v.value)) *static_cast<std::string*>(f.ptr) = *x;
        break;
    case FieldKind::Vec2:
        if (auto* x = std::get_if<glm::vec2>(&v.value)) *static_cast<glm::vec2*>(f.ptr) = *x;
        break;
    case FieldKind::Vec3:
        if (auto* x = std::get_if<glm::vec3>(&v.value)) *static_cast<glm::vec3*>(f.ptr) = *x;
        break;
    case FieldKind::Vec4:
        if (auto* x = std::get_if<glm::vec4>(&v.value)) *static_cast<glm::vec4*>(f.ptr) = *x;
        break;
    case FieldKind::Color:
        if (auto* x = std::get_if<Color>(&v.value)) *static_cast<Color*>(f.ptr) = *x;
        break;
    case FieldKind::Enum:
        if (auto* x = std::get_if<FieldValue::Enum>(&v.value)) f.setEnum(f.ptr, x->value);
        break;
    case FieldKind::Ref:
        if (auto* x = std::get_if<Handle>(&v.value)) {
            // Without a remap the stored handle is used unchanged.
            Handle h = remap ? remap(*x) : *x;
            // Never store a reference the field's type cannot hold.
            *static_cast<Handle*>(f.ptr) = f.refInfo->accepts(Object::resolve(h)) ? h : Handle{};
        }
        break;
    case FieldKind::List:
        if (auto* list = std::get_if<FieldValue::List>(&v.value)) {
            // Resizing comes first so that `at` has an element for every index. It also shortens:
            // writing one value to a list of three leaves one element.
            f.listOps->resize(f.ptr, list->size());
            for (std::size_t i = 0; i < list->size(); ++i)
                writeField(f.listOps->at(f.ptr, i), (*list)[i], remap);
        }
        break;
    case FieldKind::Record:
        if (auto* record = std::get_if<FieldValue::Record>(&v.value)) {
            // Members are matched by name, so one that the stored record lacks keeps its present
            // value.
            FieldRestore restore(*record, remap);
            f.recordFields(f.ptr, restore);
        }
        break;
    }
}

// Fields normally arrive in the order they were recorded, so `next_` points at the expected entry
// and no search is needed. If the name differs, the record is searched from the start and the
// cursor moves past the match: with a, b, c recorded and only a and c visited, c misses at index
// 1, is found at 2 and leaves `next_` at 3. A name that is not recorded changes neither the field
// nor the cursor.
void FieldRestore::visit(const FieldInfo& info, const FieldRef& field) {
    // Fields that are not saved are passed over before the cursor is looked at, so they do not
    // disturb the matching.
    if (!info.saved()) return;
    const std::string_view name = info.name;
    const FieldValue* value = nullptr;
    if (next_ < record_.size() && record_[next_].first == name) {
        value = &record_[next_].second;
        ++next_;
    } else {
        for (std::size_t i = 0; i < record_.size(); ++i) {
            if (record_[i].first == name) {
                value = &record_[i].second;
                next_ = i + 1;
                break;
            }
        }
    }
    if (value) writeField(field, *value, remap_);
}

} // namespace engine
