// FieldJson: reflected fields to JSON and back. Scene files, prefabs and the console read
// strictly (the first bad entry is an error with its JSON path); the JSON utility for plain
// records reads tolerantly (missing member: default, unknown member: skipped, wrong kind:
// default kept).
//
// JSON forms: bool, int and float as JSON values (floats written in their shortest exact
// decimal form), strings, enums by name (an integer is accepted when read), vectors as arrays of
// 2, 3 or 4 numbers, colours as [r, g, b, a] (a may be left out), references as a path string
// or null, lists as arrays, records as objects in declaration order.
#pragma once

#include "engine/core/Describe.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

// A failure while reading JSON: where (a JSON pointer such as "/fields/speed/2") and what.
struct JsonError {
    std::string path;
    std::string message;
};

// Names a referenced object when writing (a path string, or null for none).
using RefNamer = std::function<Json(Handle)>;
// Finds the object a reference path names, for a field that accepts `info`; null with `error`
// set when the path names nothing or something the field cannot hold.
using RefResolver =
    std::function<Object*(std::string_view path, const RefInfo& info, std::string& error)>;

struct JsonReadOptions {
    bool strict = true;
    RefResolver resolve; // empty: every non-null reference is an error (or skipped if tolerant)
};

// JSON text that never fails: invalid UTF-8 in a string is written as U+FFFD.
std::string dumpJson(const Json& json, int indent = -1);

// JSON of a number kept as float: the shortest decimal that reads back as the same float.
Json floatToJson(float value);

Json fieldToJson(const FieldRef& field, const RefNamer& namer);
// The fields of a described object (a component or a record), as an object in declaration
// order: the saved ones only (what files hold), or with `allFields` the run-time state and the
// computed values too (what the console shows).
template <typename Described>
Json fieldsToJson(Described& object, const RefNamer& namer, bool allFields);

// Writes `json` into `field`. Returns the first error (path relative to `json`); in tolerant
// mode never fails, leaving what cannot be read as it was.
std::optional<JsonError> jsonToField(const FieldRef& field, const Json& json,
                                     const JsonReadOptions& options);
// Reads an object of fields into a described object. Strict mode also rejects members that name
// no field and members naming run-time state or read-only fields; tolerant mode skips them.
template <typename Described>
std::optional<JsonError> jsonToFields(Described& described, const Json& object,
                                      const JsonReadOptions& options);

// A FieldValue (a method's argument or result) as JSON, and the value of a kind from JSON.
Json fieldValueToJson(const FieldValue& value, const RefNamer& namer);
std::optional<FieldValue> jsonToFieldValue(FieldKind kind, const Json& json,
                                           const std::function<Handle(std::string_view)>& resolve,
                                           std::string& error);

// "bool", "int", ... for messages.
std::string_view fieldKindName(FieldKind kind);
// Appends a member name to a JSON pointer (escaping '~' and '/').
std::string jsonPointerAppend(std::string_view pointer, std::string_view member);

// ---- implementation details of the templates ----------------------------------------------

class JsonFieldWriter : public FieldVisitor {
public:
    JsonFieldWriter(const RefNamer& namer, bool allFields) : namer_(namer), allFields_(allFields) {}
    void visit(const FieldInfo& info, const FieldRef& field) override;
    Json object = Json::object();

private:
    const RefNamer& namer_;
    bool allFields_;
};

class JsonFieldReader : public FieldVisitor {
public:
    JsonFieldReader(const Json& object, const JsonReadOptions& options)
        : object_(object), options_(options) {}
    void visit(const FieldInfo& info, const FieldRef& field) override;
    // Called after the declaration was visited: unknown members in strict mode.
    std::optional<JsonError> finish();

private:
    const Json& object_;
    const JsonReadOptions& options_;
    std::vector<std::string> seen_;
    std::optional<JsonError> error_;
};

template <typename Described>
Json fieldsToJson(Described& object, const RefNamer& namer, bool allFields) {
    JsonFieldWriter writer(namer, allFields);
    visitFields(object, writer);
    return std::move(writer.object);
}

template <typename Described>
std::optional<JsonError> jsonToFields(Described& described, const Json& object,
                                      const JsonReadOptions& options) {
    if (!object.is_object()) {
        if (options.strict) return JsonError{"", "expected an object of fields"};
        return std::nullopt;
    }
    JsonFieldReader reader(object, options);
    visitFields(described, reader);
    return reader.finish();
}

} // namespace engine
