// Look-ups in a type description, and the checks it can make of an object's values.
#include "engine/core/Describe.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>

namespace engine {

// Finds a described type's fields and methods by name, calls methods with values known only at run
// time, and walks an object's fields. The walk hands the object to each field's accessor, which
// wraps the value in a FieldRef and passes it to the visitor; the range check is one such visitor.
// Method look-ups go backwards because the base's entries stand first.
void visitDescribed(const TypeDescription& type, void* object, FieldVisitor& v) {
    for (const FieldInfo& f : type.fields)
        f.access(object, v, f);
}

const FieldInfo* TypeDescription::field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

std::vector<const MethodInfo*> TypeDescription::methodsNamed(std::string_view methodName) const {
    std::vector<const MethodInfo*> out;
    for (auto it = methods.rbegin(); it != methods.rend(); ++it)
        if (it->name == methodName) out.push_back(&*it);
    return out;
}

std::optional<FieldValue> TypeDescription::call(Component& self, std::string_view methodName,
                                                std::span<const FieldValue> args) const {
    // Overloads with the right name and argument count are tried from the most derived back. An
    // empty result means this one did not take the arguments, so the search goes on.
    for (auto it = methods.rbegin(); it != methods.rend(); ++it) {
        if (it->name != methodName || it->parameters.size() != args.size()) continue;
        if (std::optional<FieldValue> result = it->call(self, args)) return result;
    }
    return std::nullopt;
}

namespace {

// Collects the numbers of an object's fields that lie outside their declared ranges.
class RangeCheck : public FieldVisitor {
public:
    std::vector<std::string> warnings;
    void visit(const FieldInfo& info, const FieldRef& field) override {
        if (!info.min && !info.max) return;
        double value = 0;
        if (field.kind == FieldKind::Int)
            value = *static_cast<const int*>(field.ptr);
        else if (field.kind == FieldKind::Float)
            value = *static_cast<const float*>(field.ptr);
        else
            return;
        // Both bounds are inclusive: with range(0, 50) the value 50 passes, while 51 is reported
        // as above 50.
        if (info.min && value < *info.min)
            warnings.push_back(fmt::format("{} is {}, below {}", info.name, value, *info.min));
        if (info.max && value > *info.max)
            warnings.push_back(fmt::format("{} is {}, above {}", info.name, value, *info.max));
    }
};

} // namespace

std::vector<std::string> TypeDescription::rangeWarnings(void* object) const {
    RangeCheck check;
    visitDescribed(*this, object, check);
    // A member of a local is not moved implicitly; without std::move the list would be copied.
    return std::move(check.warnings);
}

namespace detail {

std::string demangledName(const char* mangled) {
    int status = 0;
    // The returned buffer is malloc'ed, so it is copied into `name` and then freed. If demangling
    // fails, the mangled text is used.
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    // Descriptions name types without their namespaces.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

} // namespace detail

} // namespace engine
