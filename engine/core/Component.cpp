// Component basics and the Behaviour's switches, invokes and routines.
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace engine {

// Connects components to the engine. Methods called by name go through the type's description,
// while a Behaviour's invokes and routines are handed to the engine's scheduler under the
// component's handle, which is also what cancelling and asking about them use. The Behaviour
// itself stores only its enabled flag. setEnabled copes with there being no engine, as it uses
// tryGet; the scheduler calls go through Engine::get.
const ComponentType& Component::staticType() {
    static const ComponentType type{"Component", nullptr, nullptr,
                                    detail::makeDescription<Component>("Component", nullptr)};
    return type;
}

Transform& Component::transform() const {
    return gameObject().transform();
}

std::optional<FieldValue> Component::callMethod(std::string_view name,
                                                std::span<const FieldValue> args) {
    // Asked first so that an unknown name and unsuitable arguments get different warnings.
    if (description().methodsNamed(name).empty()) {
        Log::warning("'{}' has no method {}.{}", owner_->name(), type().name, name);
        return std::nullopt;
    }
    std::optional<FieldValue> result = description().call(*this, name, args);
    if (!result)
        Log::warning("{}.{} on '{}' cannot take these {} arguments", type().name, name,
                     owner_->name(), args.size());
    return result;
}

void Behaviour::describe(Describe<Behaviour>& d) {
    // Written through setEnabled so that onEnable / onDisable run.
    d.property(ENGINE_MEMBER(enabled), &Behaviour::setEnabled)
        .doc("switched on: receives updates while its object is active");
}

void Behaviour::setEnabled(bool enabled) {
    // Setting the same value again must not run onEnable or onDisable a second time.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine* engine = Engine::tryGet();
    // The flag is already stored; without an engine or on an inactive object only the lifecycle
    // call is left out.
    if (!engine || !gameObject().activeInHierarchy() || !engine->lifecycle_) return;
    if (enabled) {
        // Not yet awake means a batch is still building the object: it wakes when it closes.
        if (hasAwoken() && !destroyPending()) engine->lifecycle_->enable(*this);
    } else {
        engine->lifecycle_->disable(*this);
    }
}

void Behaviour::invoke(std::string name, float delay, std::function<void()> fn) {
    Engine::get().scheduler().invoke(handle(), std::move(name), delay, std::move(fn));
}

void Behaviour::invoke(const std::string& methodName, float delay) {
    // The callback holds a Ref instead of a bare pointer and asks it again when the delay is over;
    // if it yields null, nothing is called.
    Ref<Behaviour> self(this);
    // The method's name doubles as the invoke's name, so it is also the name to give to
    // cancelInvoke and isInvoking.
    std::string name = methodName;
    invoke(std::move(name), delay, [self, methodName] {
        if (Behaviour* b = self.get()) b->callMethod(methodName);
    });
}

void Behaviour::invokeRepeating(std::string name, float delay, float repeat,
                                std::function<void()> fn) {
    // The same scheduler call as invoke makes, with the interval as an extra last argument.
    Engine::get().scheduler().invoke(handle(), std::move(name), delay, std::move(fn), repeat);
}

void Behaviour::cancelInvoke(std::string_view name) {
    Engine::get().scheduler().cancelInvoke(handle(), name);
}

void Behaviour::cancelInvoke() {
    Engine::get().scheduler().cancelInvokes(handle());
}

bool Behaviour::isInvoking(std::string_view name) const {
    return Engine::get().scheduler().isInvoking(handle(), name);
}

bool Behaviour::isInvoking() const {
    return Engine::get().scheduler().isInvoking(handle());
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
    // As in a deactivated object, a routine cannot start on an inactive one.
    if (!gameObject().activeInHierarchy() || destroyPending()) {
        Log::warning("routine not started on '{}': the object is inactive", gameObject().name());
        // The caller gets an empty handle, and the routine, taken by value, ends with this call.
        return {};
    }
    return Engine::get().scheduler().start(handle(), std::move(routine));
}

void Behaviour::stopRoutine(RoutineHandle routine) {
    Engine::get().scheduler().stop(routine);
}

void Behaviour::stopAllRoutines() {
    Engine::get().scheduler().stopAll(handle());
}

} // namespace engine
