// keepFirst: the rule of the objects that live for the whole run (the advert and analytics
// managers, the sponsor card, the hints window): the first one survives scene changes, and a
// copy that a later scene brings removes itself. The engine points the singleton slot at each
// component just before its awake, so the slot is put back to the older one here.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace game {

// Call first thing in awake; false when `self` is a copy that is going (return at once).
template <typename T>
bool keepFirst(T& self, engine::Ref<T>& slot) {
    for (T* other : engine::scenes().findAll<T>(true)) {
        if (other == &self || !other->hasAwoken() || other->destroyPending()) continue;
        engine::Log::debug("{}: one already exists; {} removes itself", T::staticType().name,
                           self.gameObject().name());
        slot = engine::Ref<T>(other);
        engine::destroy(&self.gameObject());
        return false;
    }
    if (!self.gameObject().transform().parent()) engine::dontDestroyOnLoad(self.gameObject());
    return true;
}

} // namespace game
