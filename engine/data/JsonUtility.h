// JsonUtility: plain records (structs with a static describe()) as compact JSON text, the form
// stored settings such as the hint state use: members in field-declaration order, no white
// space. Reading is tolerant: a missing member keeps its default, an unknown member is skipped,
// a value of the wrong kind keeps the default. Records hold no references.
//
//   std::string text = engine::JsonUtility::toJson(hints);
//   HintsData copy = engine::JsonUtility::fromJson<HintsData>(text);
#pragma once

#include "engine/core/Describe.h"

#include <string>
#include <string_view>

namespace engine {

class JsonUtility {
public:
    template <typename Record>
    static std::string toJson(Record& record) {
        return toJson(makeRecordRef(record));
    }
    // Overwrites the members the text holds; false (logged, record untouched) when the text
    // is not a JSON object.
    template <typename Record>
    static bool fromJsonOverwrite(std::string_view text, Record& record) {
        return fromJsonOverwrite(text, makeRecordRef(record));
    }
    template <typename Record>
    static Record fromJson(std::string_view text) {
        Record record{};
        fromJsonOverwrite(text, record);
        return record;
    }

    static std::string toJson(const FieldRef& record);
    static bool fromJsonOverwrite(std::string_view text, const FieldRef& record);

private:
    template <typename Record>
    static FieldRef makeRecordRef(Record& record) {
        static_assert(detail::Record<Record>, "JsonUtility works on described records");
        return makeFieldRef(record);
    }
};

} // namespace engine
