// CameraAnimationEvents: the camera moves' sounds.
#include "player/CameraAnimationEvents.h"

#include "engine/audio/AudioManager.h"

namespace game {

// Turns each animation event into one fixed cue for the shared audio manager. The event methods
// hand their cue to sonar, which writes it to ultimoSonido before it looks for the manager. The
// field therefore tells which event came last even when there is no manager to play the sound. The
// landing bypasses sonar and only touches the field.
void CameraAnimationEvents::sonar(std::string_view cue) {
    ultimoSonido = std::string(cue);
    if (engine::AudioManager* audio = engine::AudioManager::current()) audio->playCue(cue);
}

void CameraAnimationEvents::OnEnterHouse() {
    sonar("enterhouse");
}
void CameraAnimationEvents::OnEnterHouse2() {
    sonar("enterwater1");
}
void CameraAnimationEvents::OnEnterHouse3() {
    sonar("enterwater2");
}
void CameraAnimationEvents::OnEnterHouse4() {
    sonar("palpitacion");
}
void CameraAnimationEvents::OnJumpFromBranch() {
    sonar("branch_jump");
}
// The landing's thud is the jump routine's own cue.
void CameraAnimationEvents::OnLandFromBranch() {
    // Without this the field would still read "branch_jump" from the push off; empty marks the
    // last event as a silent one.
    ultimoSonido.clear();
}

void CameraAnimationEvents::describe(engine::Describe<CameraAnimationEvents>& d) {
    d.doc("the sounds of the scripted camera moves, called by the camera's clips");
    d.field(ENGINE_MEMBER(ultimoSonido)).state().doc("the cue of the last event");
    d.method(ENGINE_MEMBER(OnEnterHouse)).doc("the window entrance begins: \"enterhouse\"");
    d.method(ENGINE_MEMBER(OnEnterHouse2)).doc("a hand in the sink: \"enterwater1\"");
    d.method(ENGINE_MEMBER(OnEnterHouse3)).doc("a foot in the sink: \"enterwater2\"");
    d.method(ENGINE_MEMBER(OnEnterHouse4)).doc("inside, the heartbeat: \"palpitacion\"");
    d.method(ENGINE_MEMBER(OnJumpFromBranch)).doc("the push off the branch: \"branch_jump\"");
    d.method(ENGINE_MEMBER(OnLandFromBranch)).doc("the landing: no sound of its own");
}

} // namespace game
