// ComponentRegistry: component types by name, so that scene files, prefabs and the console can
// create them and ask for a type by any of its base names.
#pragma once

#include "engine/core/Component.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ComponentRegistry {
public:
    template <typename T>
    void add() {
        add(T::staticType());
    }
    // Registers a type and, so that they can be named in searches, its base types.
    void add(const ComponentType& type);
    const ComponentType* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, const ComponentType*, std::less<>> types_;
};

// The engine's own component types (Transform, Behaviour, ...).
void registerCoreComponents(ComponentRegistry& registry);

} // namespace engine
