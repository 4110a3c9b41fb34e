// EventSystem: pointer routing.
#include "engine/ui/EventSystem.h"

#include "engine/core/Input.h"
#include "engine/ui/UiLayout.h"

#include <glm/geometric.hpp>

namespace engine {

namespace {

// Turns the frame's touches into pointer events for UI components. A press is raycast against the
// UI layout, and the objects that will take its press, click and drag are stored under the pointer
// id; later samples go to those stored objects instead of whatever lies beneath. The release
// removes the entry and sends the closing events. Pointers that went down off the UI get no entry
// and are ignored until they press again. This pointer holds the system built last, which
// current() returns.
EventSystem* currentSystem = nullptr;

// The nearest object from `g` up the hierarchy with a component of that handler kind.
template <typename Handler>
GameObject* handlerFor(GameObject* g) {
    for (Transform* t = g ? &g->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return &t->gameObject();
    return nullptr;
}

// Calls fn on the enabled components of g itself that implement Handler; parents are not visited,
// since handlerFor() has already chosen the object.
template <typename Handler, typename Fn>
void send(GameObject* g, Fn&& fn) {
    if (!g) return;
    // Copy first: a handler may add or remove components.
    std::vector<Handler*> handlers;
    for (const auto& c : g->components())
        if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->isActiveAndEnabled())
            handlers.push_back(h);
    for (Handler* h : handlers)
        fn(*h);
}

} // namespace

EventSystem::EventSystem() {
    currentSystem = this;
}

EventSystem::~EventSystem() {
    // Only the current system clears the pointer, so destroying an older one leaves a newer one in
    // place.
    if (currentSystem == this) currentSystem = nullptr;
}

EventSystem* EventSystem::current() {
    return currentSystem;
}

// True from a press on the UI until its release, even if the finger slides off. A pointer that
// merely hovers has no entry and gives false.
bool EventSystem::isPointerOverUi(int pointerId) const {
    return presses_.count(pointerId) != 0;
}

// The drag object comes first: for a button inside a draggable list this is the list from the
// press on, even before a drag begins.
GameObject* EventSystem::captured(int pointerId) const {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return nullptr;
    if (GameObject* g = it->second.drag.get()) return g;
    return it->second.down.get();
}

void EventSystem::update() {
    const Input* input = Input::current();
    if (!input) return;
    std::vector<PointerSample> samples;
    // The cast relies on the touch phases being listed in the same order as PointerPhase.
    for (const Touch& t : input->touches())
        samples.push_back({t.fingerId, t.position, static_cast<PointerPhase>(t.phase)});
    process(samples);
}

void EventSystem::process(const std::vector<PointerSample>& pointers) {
    if (pointers.empty()) return;
    // One layout serves all samples of this call, so presses and releases are tested against the
    // same picture.
    const UiFrame frame = layoutUi(screen);
    for (const PointerSample& p : pointers) {
        PointerEventData e;
        e.pointerId = p.id;
        e.position = p.position;
        if (p.phase == PointerPhase::Began) {
            const UiElement* hit = raycastUi(frame, p.position);
            if (!hit) continue; // a finger on the world: the game's to use
            Press press;
            press.pressPosition = press.last = p.position;
            GameObject* down = handlerFor<PointerDownHandler>(hit->object);
            press.click = handlerFor<PointerClickHandler>(hit->object);
            press.drag = handlerFor<DragHandler>(hit->object);
            // Whatever was hit holds the finger, even without handlers (it blocks the world).
            press.down = down ? down : (press.click ? press.click.get() : hit->object);
            e.pressPosition = p.position;
            e.pressed = press.down.get();
            // Stored before the handlers run, so a handler that asks captured() already finds this
            // finger.
            presses_[p.id] = press;
            if (down) send<PointerDownHandler>(down, [&](auto& h) { h.onPointerDown(e); });
            continue;
        }
        auto it = presses_.find(p.id);
        // No entry means the press missed the UI, so its moves and release are not the UI's
        // either.
        if (it == presses_.end()) continue;
        Press& press = it->second;
        e.pressPosition = press.pressPosition;
        e.delta = p.position - press.last;
        e.pressed = press.down.get();
        press.last = p.position;
        if (p.phase == PointerPhase::Moved || p.phase == PointerPhase::Stationary) {
            if (p.phase == PointerPhase::Stationary && !press.dragging) continue;
            GameObject* drag = press.drag.get();
            if (!drag) continue;
            // Measured from the press point, so slow movement adds up: at 4 pixels a sample and a
            // threshold of 10, the drag begins on the third. That sample sends onBeginDrag and
            // then onDrag, with a delta of just the last 4 pixels.
            if (!press.dragging &&
                glm::distance(p.position, press.pressPosition) >= dragThreshold) {
                press.dragging = true;
                e.dragging = true;
                send<DragHandler>(drag, [&](auto& h) { h.onBeginDrag(e); });
            }
            e.dragging = press.dragging;
            if (press.dragging && p.phase == PointerPhase::Moved)
                send<DragHandler>(drag, [&](auto& h) { h.onDrag(e); });
            continue;
        }
        // Ended or cancelled.
        const Press done = press;
        presses_.erase(it);
        e.dragging = done.dragging;
        send<PointerUpHandler>(done.down.get(), [&](auto& h) { h.onPointerUp(e); });
        // A cancelled pointer still sends up and end-drag, so widgets can reset, but never a
        // click.
        if (p.phase == PointerPhase::Ended && done.click) {
            const UiElement* hit = raycastUi(frame, p.position);
            GameObject* under = hit ? handlerFor<PointerClickHandler>(hit->object) : nullptr;
            // The click handlers are compared, not the raw hits: pressing a button's icon and
            // releasing on its label is still a click.
            if (under == done.click.get())
                send<PointerClickHandler>(under, [&](auto& h) { h.onPointerClick(e); });
        }
        if (done.dragging) send<DragHandler>(done.drag.get(), [&](auto& h) { h.onEndDrag(e); });
    }
}

} // namespace engine
