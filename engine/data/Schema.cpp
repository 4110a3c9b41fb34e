// Type descriptions written as JSON.
#include "engine/data/Schema.h"

#include <fmt/format.h>

namespace engine {

namespace {

// Turns registered component types into JSON for display. The work nests: the registry view asks
// for one description per type, which lists the type's fields and methods, and a field that holds
// a record lists that record's fields the same way. Optional facts such as unit, range and doc are
// left out when absent, so a reader must not expect those members.
std::string_view usageName(FieldUsage usage) {
    switch (usage) {
    case FieldUsage::Saved:
        return "saved";
    case FieldUsage::State:
        return "state";
    case FieldUsage::ReadOnly:
        return "read-only";
    }
    // Reached when the value matches no enumerator, for instance after a bad cast.
    return "saved";
}

// Declared ahead because fieldJson and fieldsJson call each other for records.
Json fieldsJson(const std::vector<FieldInfo>& fields);

Json fieldJson(const FieldInfo& f) {
    Json j = Json::object();
    j["name"] = f.name;
    j["type"] = f.typeName;
    j["kind"] = fieldKindName(f.kind);
    j["usage"] = usageName(f.usage);
    if (!f.unit.empty()) j["unit"] = f.unit;
    // Tests that a limit is present, not its value, so a minimum of 0 is still written.
    if (f.min) j["min"] = *f.min;
    if (f.max) j["max"] = *f.max;
    if (!f.doc.empty()) j["doc"] = f.doc;
    if (f.enumInfo) {
        Json values = Json::array();
        for (const auto& [value, name] : f.enumInfo->values)
            values.push_back(name);
        j["values"] = std::move(values);
    }
    if (f.record) j["fields"] = fieldsJson(f.record->fields);
    return j;
}

Json fieldsJson(const std::vector<FieldInfo>& fields) {
    Json out = Json::array();
    for (const FieldInfo& f : fields)
        out.push_back(fieldJson(f));
    return out;
}

} // namespace

std::string methodSignature(const MethodInfo& m) {
    return fmt::format("{}({}) -> {}", m.name, fmt::join(m.parameterTypes, ", "), m.returnType);
}

Json describeType(const ComponentType& type) {
    const TypeDescription& d = *type.description;
    Json j = Json::object();
    j["type"] = type.name;
    // A type without a base gets an explicit null, so the member is present either way.
    j["base"] = type.base ? Json(type.base->name) : Json(nullptr);
    // A type without a create function counts as abstract.
    j["abstract"] = type.create == nullptr;
    if (!d.doc.empty()) j["doc"] = d.doc;
    j["singleton"] = d.setSingleton != nullptr;
    j["fields"] = fieldsJson(d.fields);
    Json methods = Json::array();
    for (const MethodInfo& m : d.methods) {
        Json mj = Json::object();
        mj["name"] = m.name;
        mj["signature"] = methodSignature(m);
        if (!m.doc.empty()) mj["doc"] = m.doc;
        methods.push_back(std::move(mj));
    }
    j["methods"] = std::move(methods);
    return j;
}

Json schemaJson(const ComponentRegistry& registry) {
    Json types = Json::object();
    for (const std::string& name : registry.names()) {
        const ComponentType* type = registry.find(name);
        // A name that finds a type called something else is skipped, which keeps one entry per
        // type.
        if (type && type->name == name) types[name] = describeType(*type);
    }
    Json out = Json::object();
    out["types"] = std::move(types);
    return out;
}

} // namespace engine
