// Component types by name.
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

// Looks component types up by name. Adding a type also adds its bases, walking up the chain until
// there is none. The map keeps pointers, so each type must outlive the registry.
void ComponentRegistry::add(const ComponentType& type) {
    for (const ComponentType* t = &type; t; t = t->base) {
        auto [it, inserted] = types_.emplace(t->name, t);
        // Meeting the same type again is normal, as types can share a base; only a different type
        // under a taken name is reported.
        if (!inserted && it->second != t)
            Log::error("two component types are named '{}'; the first is kept", t->name);
    }
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, type] : types_)
        out.push_back(name);
    return out;
}

void registerCoreComponents(ComponentRegistry& registry) {
    registry.add<Transform>();
    registry.add<Behaviour>();
}

} // namespace engine
