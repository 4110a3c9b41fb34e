// UiEvent: what a widget calls when it is used (a click, a new value): listeners added by code
// and calls stored in scene files as an object and "Component.Method", called by name with the
// widget's value as argument when the method takes one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct PersistentCall {
    Ref<GameObject> target;
    std::string method;    // "Component.Method"
    bool passValue = true; // hand the widget's value to the method (when the event has one)
    void fields(FieldVisitor& v) { v("target", target)("method", method)("passValue", passValue); }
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
        for (const PersistentCall& c : calls)
            callPersistent(c, c.passValue ? std::span<const FieldValue>(values)
                                          : std::span<const FieldValue>());
        auto copy = listeners_; // a listener may remove itself
        for (auto& [id, fn] : copy)
            fn(args...);
    }
    void fields(FieldVisitor& v) { v("calls", calls); }

private:
    std::vector<std::pair<int, std::function<void(Args...)>>> listeners_;
    int nextId_ = 0;
};

} // namespace engine
