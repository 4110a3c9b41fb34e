// PositionBehaviour: registers the marker with the scene's registry at start.
#include "puzzles/PositionBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "puzzles/PositionsController.h"

namespace game {

// Announces a scene marker to the shared PositionsController once, when the component starts. The
// registry instance has to be set by then: without it the marker logs a warning naming its object
// and stays unregistered, as nothing here tries again.
void PositionBehaviour::start() {
    PositionsController* registry = PositionsController::instance.get();
    if (!registry) {
        engine::Log::warning("position marker '{}' has no PositionsController to register with",
                             gameObject().name());
        return;
    }
    registry->AddPosition(*this);
}

void PositionBehaviour::describe(engine::Describe<PositionBehaviour>& d) {
    d.doc("one marker of a place the characters wander to");
    d.field(ENGINE_MEMBER(place)).doc("the place this marker belongs to");
    // The reflected name differs from the C++ member, so it is written out by hand instead of
    // through ENGINE_MEMBER.
    d.field("type", &Self::placeType).doc("what the place is for (read from the centre only)");
    d.field(ENGINE_MEMBER(isCenter)).doc("this marker is the place's centre");
    d.field(ENGINE_MEMBER(canStartVorhask))
        .doc("characters may appear here when reset or restored (centre only)");
    d.field(ENGINE_MEMBER(onlyIfFollowingPlayer))
        .doc("offered only to a character heading for the player (centre only)");
}

} // namespace game
