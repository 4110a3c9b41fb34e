// UiEvent: what a widget calls when it is used (a click, a new value): listeners added by code
// and calls stored in scene files as an object and "Component.Method", called by name with the
// widget's value as argument when the method takes one, or with a constant stored with the call
// (a resume button calling "GameSceneController.OnPause" with false).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// What a stored call hands the method: the event's value, or one constant of the call.
ENGINE_ENUM(CallArgument, EventValue, Bool, Int, Float, String)

struct PersistentCall {
    PersistentCall() = default;
    PersistentCall(Ref<GameObject> target_, std::string method_, bool passValue_ = true)
        : target(target_), method(std::move(method_)), passValue(passValue_) {}
    Ref<GameObject> target;
    std::string method;    // "Component.Method"
    bool passValue = true; // hand the widget's value to the method (when the event has one)
    CallArgument argument = CallArgument::EventValue; // a constant instead of the event's value
    bool boolArgument = false;
    int intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;
    using Self = PersistentCall;
    static void describe(Describe<PersistentCall>& d) {
        d.field(ENGINE_MEMBER(target)).doc("the object whose component is called");
        d.field(ENGINE_MEMBER(method)).doc("Type.Method to call");
        d.field(ENGINE_MEMBER(passValue)).doc("hands the event's own value to the method");
        d.field(ENGINE_MEMBER(argument)).doc("which constant is passed, if any");
        d.field(ENGINE_MEMBER(boolArgument)).doc("the constant, for a bool argument");
        d.field(ENGINE_MEMBER(intArgument)).doc("the constant, for an int argument");
        d.field(ENGINE_MEMBER(floatArgument)).doc("the constant, for a float argument");
        d.field(ENGINE_MEMBER(stringArgument)).doc("the constant, for a string argument");
    }
    // The constant as a method argument (only when `argument` is not EventValue).
    FieldValue constant() const {
        switch (argument) {
        case CallArgument::Bool:
            return FieldValue{boolArgument};
        case CallArgument::Int:
            return FieldValue{intArgument};
        case CallArgument::Float:
            return FieldValue{floatArgument};
        case CallArgument::String:
            return FieldValue{stringArgument};
        default:
            return FieldValue{};
        }
    }
};

// Calls "Component.Method" on an object; false (logged) when either is missing.
bool callPersistent(const PersistentCall& call, std::span<const FieldValue> args);

template <typename... Args>
class UiEvent {
public:
    std::vector<PersistentCall> calls;

    int addListener(std::function<void(Args...)> fn) {
        listeners_.push_back({++nextId_, std::move(fn)});
        return nextId_;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    void invoke(Args... args) {
        const std::vector<FieldValue> values{FieldValue{args}...};
        for (const PersistentCall& c : calls) {
            if (c.argument != CallArgument::EventValue) {
                const FieldValue constant = c.constant();
                callPersistent(c, std::span<const FieldValue>(&constant, 1));
                continue;
            }
            callPersistent(c, c.passValue ? std::span<const FieldValue>(values)
                                          : std::span<const FieldValue>());
        }
        auto copy = listeners_; // a listener may remove itself
        for (auto& [id, fn] : copy)
            fn(args...);
    }
    using Self = UiEvent;
    static void describe(Describe<UiEvent>& d) {
        d.field(ENGINE_MEMBER(calls)).doc("the calls made, in order");
    }

private:
    std::vector<std::pair<int, std::function<void(Args...)>>> listeners_;
    int nextId_ = 0;
};

} // namespace engine
