// Conversion of reflected fields and method values to and from JSON.
#include "engine/data/FieldJson.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

// The words complete the "got ..." part of mismatch, so they bring their own article. Signed and
// unsigned integers share one name because the difference is only in how the JSON library stores
// them.
std::string_view jsonTypeName(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    default:
        return "another value";
    }
}

// The path starts empty, meaning the value itself; callers further out add where it was found. The
// offending value is quoted, cut to 60 bytes so that a large array or object does not flood the
// message.
JsonError mismatch(std::string_view expected, const Json& got) {
    return JsonError{"", fmt::format("expected {}, got {} ({})", expected, jsonTypeName(got),
                                     dumpJson(got).substr(0, 60))};
}

// Prefixes the path of an error found inside an element.
JsonError within(std::string_view member, JsonError e) {
    // Errors travel outwards, so each level puts its own member in front: a bad element gives
    // "/2", and the field "points" that holds the list makes it "/points/2".
    e.path = jsonPointerAppend("", member) + e.path;
    return e;
}

// Strict reading takes only JSON integers. Tolerant reading also takes a float within the int
// range and drops its fraction, so 2.9 becomes 2 and -2.9 becomes -2.
std::optional<int> asInt(const Json& j, bool strict) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
        // Large unsigned values are refused before the signed read below, which would wrap them:
        // 18446744073709551615 would turn into -1 and pass the range test.
        if (j.is_number_unsigned() && j.get<std::uint64_t>() > std::numeric_limits<int>::max())
            return std::nullopt;
        const auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(v);
    }
    if (!strict && j.is_number_float()) {
        const double d = j.get<double>();
        // The range test comes before the cast, since converting a double outside the int range is
        // undefined.
        if (d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
            return static_cast<int>(d);
    }
    return std::nullopt;
}

// A number that fits a float: beyond its range the value would become infinity (and be written
// back as null, which no longer loads), and the conversion itself is undefined.
std::optional<float> asFloat(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(d);
}

// Reads between minCount and N numbers into out. Elements of out beyond the array's length are
// left alone, which lets a caller preset defaults for them.
template <int N>
std::optional<JsonError> readFloats(const Json& j, float* out, int minCount, const char* what) {
    if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > N)
        return mismatch(what, j);
    // The numbers are gathered here and copied only once all have been accepted, so [1, "x", 3]
    // reports an error at "/1" and leaves out as it was.
    float values[N];
    for (int i = 0; i < static_cast<int>(j.size()); ++i) {
        std::optional<float> f = asFloat(j[static_cast<std::size_t>(i)]);
        if (!f)
            return within(std::to_string(i), mismatch("a number", j[static_cast<std::size_t>(i)]));
        values[i] = *f;
    }
    for (int i = 0; i < static_cast<int>(j.size()); ++i)
        out[i] = values[i];
    return std::nullopt;
}

// Lists the names in the order of info.values, for the message about an unknown enum name.
std::string enumChoices(const EnumInfo& info) {
    std::string out;
    for (const auto& [value, name] : info.values) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

} // namespace

std::string_view fieldKindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::Bool:
        return "bool";
    case FieldKind::Int:
        return "int";
    case FieldKind::Float:
        return "float";
    case FieldKind::String:
        return "string";
    case FieldKind::Enum:
        return "enum";
    case FieldKind::Vec2:
        return "vec2";
    case FieldKind::Vec3:
        return "vec3";
    case FieldKind::Vec4:
        return "vec4";
    case FieldKind::Color:
        return "color";
    case FieldKind::Ref:
        return "reference";
    case FieldKind::List:
        return "list";
    case FieldKind::Record:
        return "record";
    }
    return "?";
}

// Adds one member to a JSON pointer. The characters '~' and '/' have a meaning there and are
// escaped: appending "a/b~c" to "/x" gives "/x/a~1b~0c". Going character by character keeps the
// '~' of an escape from being escaped again.
std::string jsonPointerAppend(std::string_view pointer, std::string_view member) {
    std::string out(pointer);
    out += '/';
    for (char c : member) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string dumpJson(const Json& json, int indent) {
    // The replace handler puts the Unicode replacement character in place of invalid UTF-8; the
    // library's default would throw, and strings from fields or input may hold any bytes.
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// Widening a float directly would expose its rounding: 0.1f as a double prints as
// 0.10000000149011612. Writing the shortest text that identifies the float and reading that as a
// double gives 0.1, which converts back to the same float.
Json floatToJson(float value) {
    if (value == 0.0f) value = 0.0f; // no "-0.0" in files and answers
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc{}) return static_cast<double>(value);
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

// f.kind alone decides how the untyped f.ptr is cast, so the two must agree. Lists and records
// call back into this function for their contents.
Json fieldToJson(const FieldRef& f, const RefNamer& namer) {
    switch (f.kind) {
    case FieldKind::Bool:
        return *static_cast<bool*>(f.ptr);
    case FieldKind::Int:
        return *static_cast<int*>(f.ptr);
    case FieldKind::Float:
        return floatToJson(*static_cast<float*>(f.ptr));
    case FieldKind::String:
        return *static_cast<std::string*>(f.ptr);
    case FieldKind::Enum: {
        const std::int32_t v = f.getEnum(f.ptr);
        // A value without a name is written as its number, which jsonToField accepts as well, so
        // it survives a round trip.
        if (const std::string* name = f.enumInfo->nameOf(v)) return *name;
        return v;
    }
    case FieldKind::Vec2: {
        const auto& v = *static_cast<glm::vec2*>(f.ptr);
        return Json::array({floatToJson(v.x), floatToJson(v.y)});
    }
    case FieldKind::Vec3: {
        const auto& v = *static_cast<glm::vec3*>(f.ptr);
        return Json::array({floatToJson(v.x), floatToJson(v.y), floatToJson(v.z)});
    }
    case FieldKind::Vec4: {
        const auto& v = *static_cast<glm::vec4*>(f.ptr);
        return Json::array(
            {floatToJson(v.x), floatToJson(v.y), floatToJson(v.z), floatToJson(v.w)});
    }
    case FieldKind::Color: {
        const auto& c = *static_cast<Color*>(f.ptr);
        return Json::array(
            {floatToJson(c.r), floatToJson(c.g), floatToJson(c.b), floatToJson(c.a)});
    }
    case FieldKind::Ref: {
        const Handle h = *static_cast<Handle*>(f.ptr);
        // A handle whose object no longer resolves is written as null, as is any reference when no
        // namer was given. Reading that null back clears the reference.
        if (!Object::resolve(h) || !namer) return nullptr;
        return namer(h);
    }
    case FieldKind::List: {
        Json out = Json::array();
        const std::size_t n = f.listOps->size(f.ptr);
        for (std::size_t i = 0; i < n; ++i)
            out.push_back(fieldToJson(f.listOps->at(f.ptr, i), namer));
        return out;
    }
    case FieldKind::Record: {
        JsonFieldWriter writer(namer, false);
        // recordFields hands the record's members to the writer's visit one by one, which fills
        // writer.object.
        f.recordFields(f.ptr, writer);
        // The object is a member of a local variable, which a plain return would copy, so it is
        // moved explicitly.
        return std::move(writer.object);
    }
    }
    return nullptr;
}

// Reads j into the field and returns the first error, its path relative to this field. In strict
// mode a scalar, vector, colour or reference is assigned only after its value has been accepted,
// so a refused one keeps its old contents.
std::optional<JsonError> jsonToField(const FieldRef& f, const Json& j,
                                     const JsonReadOptions& options) {
    const bool strict = options.strict;
    // In tolerant mode a value that does not fit is skipped: the field keeps what it had.
    auto fail = [&](JsonError e) -> std::optional<JsonError> {
        if (!strict) return std::nullopt;
        return e;
    };
    if (f.readOnly) return fail({"", "the field is read-only"});
    switch (f.kind) {
    case FieldKind::Bool:
        if (!j.is_boolean()) return fail(mismatch("true or false", j));
        *static_cast<bool*>(f.ptr) = j.get<bool>();
        return std::nullopt;
    case FieldKind::Int: {
        // The mode is passed on, so 3.7 is an error in strict reading and becomes 3 in tolerant
        // reading.
        std::optional<int> v = asInt(j, strict);
        if (!v) return fail(mismatch("a 32-bit integer", j));
        *static_cast<int*>(f.ptr) = *v;
        return std::nullopt;
    }
    case FieldKind::Float: {
        std::optional<float> v = asFloat(j);
        if (!v) return fail(mismatch("a number within the float range", j));
        *static_cast<float*>(f.ptr) = *v;
        return std::nullopt;
    }
    case FieldKind::String:
        if (!j.is_string()) return fail(mismatch("a string", j));
        *static_cast<std::string*>(f.ptr) = j.get<std::string>();
        return std::nullopt;
    case FieldKind::Enum: {
        if (j.is_string()) {
            // Names are the usual form, as fieldToJson writes them; the message for an unknown one
            // lists the choices.
            std::optional<std::int32_t> v = f.enumInfo->valueOf(j.get<std::string>());
            if (!v)
                return fail(
                    {"", fmt::format("'{}' is not a value of {} (one of: {})", j.get<std::string>(),
                                     f.enumInfo->name, enumChoices(*f.enumInfo))});
            f.setEnum(f.ptr, *v);
            return std::nullopt;
        }
        // Strict even in tolerant mode: a fractional number is not truncated into some other
        // enumerator. Integers are not compared with the known names.
        std::optional<int> v = asInt(j, true);
        if (!v)
            return fail(mismatch(fmt::format("a name of {} or an integer", f.enumInfo->name), j));
        f.setEnum(f.ptr, *v);
        return std::nullopt;
    }
    case FieldKind::Vec2:
        if (auto e =
                readFloats<2>(j, &static_cast<glm::vec2*>(f.ptr)->x, 2, "an array of 2 numbers"))
            return fail(*e);
        return std::nullopt;
    case FieldKind::Vec3:
        if (auto e =
                readFloats<3>(j, &static_cast<glm::vec3*>(f.ptr)->x, 3, "an array of 3 numbers"))
            return fail(*e);
        return std::nullopt;
    case FieldKind::Vec4:
        if (auto e =
                readFloats<4>(j, &static_cast<glm::vec4*>(f.ptr)->x, 4, "an array of 4 numbers"))
            return fail(*e);
        return std::nullopt;
    case FieldKind::Color: {
        // Alpha starts at 1 and readFloats needs only three numbers, so [1, 0, 0] becomes an
        // opaque red while [1, 0, 0, 0.5] sets alpha too.
        float rgba[4] = {0, 0, 0, 1};
        if (auto e = readFloats<4>(j, rgba, 3, "a colour [r, g, b] or [r, g, b, a]"))
            return fail(*e);
        *static_cast<Color*>(f.ptr) = Color{rgba[0], rgba[1], rgba[2], rgba[3]};
        return std::nullopt;
    }
    case FieldKind::Ref: {
        auto* handle = static_cast<Handle*>(f.ptr);
        // Null is a valid value here and clears the reference, so it is handled before the string
        // check and needs no resolver.
        if (j.is_null()) {
            *handle = Handle{};
            return std::nullopt;
        }
        if (!j.is_string()) return fail(mismatch("a reference path or null", j));
        if (!options.resolve) return fail({"", "references cannot be resolved here"});
        std::string error;
        // The resolver also gets refInfo and reports its reason through error. The handle is
        // assigned only after a target was found.
        Object* target = options.resolve(j.get<std::string>(), *f.refInfo, error);
        if (!target) return fail({"", error});
        *handle = target->handle();
        return std::nullopt;
    }
    case FieldKind::List: {
        if (!j.is_array()) return fail(mismatch("an array", j));
        // The list takes the array's length first, so that at() has an element for every index. In
        // tolerant mode an element that does not fit keeps what it held after the resize.
        f.listOps->resize(f.ptr, j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            if (auto e = jsonToField(f.listOps->at(f.ptr, i), j[i], options))
                return within(std::to_string(i), *e);
        return std::nullopt;
    }
    case FieldKind::Record: {
        if (!j.is_object()) return fail(mismatch("an object", j));
        // The reader receives each member through visit and keeps the first error; finish returns
        // it, or in strict mode looks for keys that no member claimed.
        JsonFieldReader reader(j, options);
        f.recordFields(f.ptr, reader);
        return reader.finish();
    }
    }
    return std::nullopt;
}

void JsonFieldWriter::visit(const FieldInfo& info, const FieldRef& field) {
    // Fields that are not saved are left out unless the writer was asked for all of them.
    if (!info.saved() && !allFields_) return;
    object[info.name] = fieldToJson(field, namer_);
}

void JsonFieldReader::visit(const FieldInfo& info, const FieldRef& field) {
    // After the first error the remaining fields are passed over, so that error is the one
    // reported.
    if (error_) return;
    // Noted before any other test, so finish does not call a known field unknown merely because it
    // is not saved or had a bad value.
    seen_.emplace_back(info.name);
    auto it = object_.find(info.name);
    // An absent member is no error in either mode; the field keeps the value it had.
    if (it == object_.end()) return;
    if (!info.saved()) {
        // Files hold authored data only.
        if (options_.strict)
            error_ = JsonError{jsonPointerAppend("", info.name),
                               info.usage == FieldUsage::State
                                   ? "the field is run-time state, not authored data"
                                   : "the field is read-only"};
        return;
    }
    // The error's path starts inside the field, so the field's name goes in front.
    if (auto e = jsonToField(field, *it, options_)) error_ = within(info.name, *e);
}

// Call it after recordFields has visited the members: until then seen_ is incomplete and valid
// keys would look unknown. Tolerant reading ignores unknown keys.
std::optional<JsonError> JsonFieldReader::finish() {
    if (error_ || !options_.strict) return error_;
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        if (std::find(seen_.begin(), seen_.end(), it.key()) == seen_.end())
            return JsonError{jsonPointerAppend("", it.key()), "no field of that name"};
    }
    return std::nullopt;
}

// ---- method values ----------------------------------------------------------------------------

Json fieldValueToJson(const FieldValue& value, const RefNamer& namer) {
    // Works on the type the variant holds, where fieldToJson goes by a kind and a pointer. Each
    // branch must be "if constexpr", because the lambda is compiled once per type and v.x, for
    // one, does not exist in most of them.
    return std::visit(
        [&](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, float>) {
                return floatToJson(v);
            } else if constexpr (std::is_same_v<T, glm::vec2>) {
                return Json::array({floatToJson(v.x), floatToJson(v.y)});
            } else if constexpr (std::is_same_v<T, glm::vec3>) {
                return Json::array({floatToJson(v.x), floatToJson(v.y), floatToJson(v.z)});
            } else if constexpr (std::is_same_v<T, glm::vec4>) {
                return Json::array(
                    {floatToJson(v.x), floatToJson(v.y), floatToJson(v.z), floatToJson(v.w)});
            } else if constexpr (std::is_same_v<T, Color>) {
                return Json::array(
                    {floatToJson(v.r), floatToJson(v.g), floatToJson(v.b), floatToJson(v.a)});
            } else if constexpr (std::is_same_v<T, FieldValue::Enum>) {
                // Written as a number, the only form jsonToFieldValue takes for an enum, unlike
                // fields, which are written by name where they have one.
                return v.value;
            } else if constexpr (std::is_same_v<T, Handle>) {
                // Same rule as for fields: a reference that no longer resolves, or has no namer,
                // becomes null.
                if (!Object::resolve(v) || !namer) return nullptr;
                return namer(v);
            } else if constexpr (std::is_same_v<T, FieldValue::List>) {
                Json out = Json::array();
                for (const FieldValue& e : v)
                    out.push_back(fieldValueToJson(e, namer));
                return out;
            } else if constexpr (std::is_same_v<T, FieldValue::Record>) {
                Json out = Json::object();
                for (const auto& [name, e] : v)
                    out[name] = fieldValueToJson(e, namer);
                return out;
            } else {
                return v; // bool, int, string
            }
        },
        value.value);
}

// Builds one method argument of the given kind. There is no tolerant mode: a value that does not
// fit gives no result and sets error, so a call is not made with a guessed argument.
std::optional<FieldValue> jsonToFieldValue(FieldKind kind, const Json& j,
                                           const std::function<Handle(std::string_view)>& resolve,
                                           std::string& error) {
    FieldValue out;
    // Only the message of the mismatch is kept, since an argument has no path to report.
    auto bad = [&](std::string_view expected) -> std::optional<FieldValue> {
        error = mismatch(expected, j).message;
        return std::nullopt;
    };
    // Unlike readFloats this writes as it goes, so dst may be partly filled on failure; the
    // callers pass locals that they drop in that case.
    auto floats = [&](int count, float* dst) {
        if (!j.is_array() || static_cast<int>(j.size()) != count) return false;
        for (int i = 0; i < count; ++i) {
            std::optional<float> f = asFloat(j[static_cast<std::size_t>(i)]);
            if (!f) return false;
            dst[i] = *f;
        }
        return true;
    };
    switch (kind) {
    case FieldKind::Bool:
        if (!j.is_boolean()) return bad("true or false");
        out.value = j.get<bool>();
        return out;
    case FieldKind::Int: {
        // Strict, so 2.0 is refused although its value is whole: JSON text with a decimal point is
        // parsed as a float.
        std::optional<int> v = asInt(j, true);
        if (!v) return bad("an integer");
        out.value = *v;
        return out;
    }
    case FieldKind::Enum: {
        std::optional<int> v = asInt(j, true);
        if (!v) return bad("an integer (the enumeration value)");
        out.value = FieldValue::Enum{*v};
        return out;
    }
    case FieldKind::Float: {
        std::optional<float> f = asFloat(j);
        if (!f) return bad("a number within the float range");
        out.value = *f;
        return out;
    }
    case FieldKind::String:
        if (!j.is_string()) return bad("a string");
        out.value = j.get<std::string>();
        return out;
    case FieldKind::Vec2: {
        glm::vec2 v{};
        if (!floats(2, &v.x)) return bad("an array of 2 numbers");
        out.value = v;
        return out;
    }
    case FieldKind::Vec3: {
        glm::vec3 v{};
        if (!floats(3, &v.x)) return bad("an array of 3 numbers");
        out.value = v;
        return out;
    }
    case FieldKind::Vec4: {
        glm::vec4 v{};
        if (!floats(4, &v.x)) return bad("an array of 4 numbers");
        out.value = v;
        return out;
    }
    case FieldKind::Color: {
        float c[4] = {0, 0, 0, 1};
        // Four numbers are tried first, then three. [1, 0, 0] fails the first call on its length,
        // before anything is written, so alpha is still 1 when the second call fills the rest.
        if (!floats(4, c) && !floats(3, c)) return bad("a colour [r, g, b, a]");
        out.value = Color{c[0], c[1], c[2], c[3]};
        return out;
    }
    case FieldKind::Ref: {
        if (j.is_null()) {
            out.value = Handle{};
            return out;
        }
        if (!j.is_string()) return bad("an object path or null");
        // Without a resolver the handle stays empty, so any path is reported as not found; only
        // null gives an empty reference on purpose.
        Handle h = resolve ? resolve(j.get<std::string>()) : Handle{};
        if (!h) {
            error = fmt::format("no object '{}'", j.get<std::string>());
            return std::nullopt;
        }
        out.value = h;
        return out;
    }
    case FieldKind::List:
    case FieldKind::Record:
        // These kinds can still be written by fieldValueToJson; only reading them as arguments is
        // refused.
        error = "lists and records cannot be method arguments";
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace engine
