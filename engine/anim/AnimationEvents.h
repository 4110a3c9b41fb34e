// Animation events: calls, by method name, on the components of the animated object (the
// methods each component type describes). A method may take nothing or
// one int, float or string: it gets the event's parameter of that kind.
#pragma once

#include "engine/anim/AnimationClip.h"

namespace engine {

class GameObject;

// Calls `event` on every component of `receiver` that declares it; logs when none does.
// Returns how many were called.
int sendAnimationEvent(GameObject& receiver, const AnimationEvent& event,
                       std::string_view clipName);

// Sends the events of `clip` passed while its play time went from `from` to `to` (seconds since
// the clip started, not wrapped): those after `from` (or at it, with `includeFrom`) up to and
// including `to`, in order; a looping clip sends each loop's events, however many loops the
// step crosses (at most 100 a call).
void sendClipEvents(GameObject& receiver, const AnimationClip& clip, double from, double to,
                    bool includeFrom);

} // namespace engine
