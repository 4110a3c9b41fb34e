// Schema: type descriptions as JSON, for the console's `describe <Type>` and `vorhask --schema`.
//
//   {"type": "Jugador", "base": "Behaviour", "doc": "...", "singleton": true,
//    "fields": [{"name": "muerto", "type": "bool", "usage": "state", "doc": "..."}, ...],
//    "methods": [{"name": "Morir", "signature": "Morir(DieReason) -> void", ...}, ...]}
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/data/FieldJson.h"

namespace engine {

// "Morir(DieReason, float) -> void".
std::string methodSignature(const MethodInfo& method);

// One type: its fields (with kind, usage, unit, range, doc; records and enumerations spelled
// out) and its methods with their signatures.
Json describeType(const ComponentType& type);

// Every registered type, by name (each type once, under its own name).
Json schemaJson(const ComponentRegistry& registry);

} // namespace engine
