// Compact writing and tolerant reading of plain records.
#include "engine/data/JsonUtility.h"

#include "engine/core/BoundedInput.h"
#include "engine/core/Log.h"
#include "engine/data/FieldJson.h"

namespace engine {

// Converts records to JSON text and back through the field conversions of FieldJson; the caller
// keeps the record, and a failed parse returns before it is touched.
std::string JsonUtility::toJson(const FieldRef& record) {
    return dumpJson(fieldToJson(record, {}));
}

bool JsonUtility::fromJsonOverwrite(std::string_view text, const FieldRef& record) {
    // Nesting is checked first, so a text nested too deep never reaches the parser; it becomes a
    // discarded value and fails like a syntax error.
    Json json = jsonNestingError(text).empty() ? Json::parse(text, nullptr, false)
                                               : Json(Json::value_t::discarded);
    if (json.is_discarded() || !json.is_object()) {
        Log::warning("JSON text is not an object; the record keeps its values: {}",
                     text.substr(0, 80));
        return false;
    }
    JsonReadOptions options;
    options.strict = false;
    jsonToField(record, json, options);
    return true;
}

} // namespace engine
