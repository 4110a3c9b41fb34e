// Schema: type descriptions as JSON, for the console's `describe <Type>` and the executable's
// `--schema`.
//
//   {"type": "Lamp", "base": "Behaviour", "doc": "...", "singleton": true,
//    "fields": [{"name": "lit", "type": "bool", "usage": "state", "doc": "..."}, ...],
//    "methods": [{"name": "Flicker", "signature": "Flicker(int) -> void", ...}, ...]}
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/data/FieldJson.h"

namespace engine {

// "Flicker(int, float) -> void".
std::string methodSignature(const MethodInfo& method);

// One type: its fields (with kind, usage, unit, range, doc; records and enumerations spelled
// out) and its methods with their signatures.
Json describeType(const ComponentType& type);

// Every registered type, by name (each type once, under its own name).
Json schemaJson(const ComponentRegistry& registry);

} // namespace engine
