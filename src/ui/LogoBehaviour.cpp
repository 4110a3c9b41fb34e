// The start-up logo.
#include "ui/LogoBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/LoadingBehaviour.h"

namespace game {

// Plays the logo clip through the events of its video player, then leaves for "LoadScene".
// Preparing leads to OnPrepared, which plays; the loop point and any error both lead to OnEnd, the
// one place that brings up the overlay and schedules the load. The finished flag lets that exit
// run only once.
void LogoBehaviour::start() {
    engine::VideoPlayer* player = vp.get();
    if (!player) {
        OnError("the logo has no video player");
        return;
    }
    // The listeners go on before Prepare, so no event it raises can come too early to be heard.
    player->prepareCompleted.addListener([this] { OnPrepared(); });
    player->loopPointReached.addListener([this] { OnEnd(); });
    player->errorReceived.addListener([this](const std::string& m) { OnError(m); });
    player->Prepare();
}

void LogoBehaviour::OnPrepared() {
    if (vp) vp->Play();
}

void LogoBehaviour::OnError(const std::string& message) {
    engine::Log::warning("the logo clip cannot play: {}", message);
    OnEnd();
}

void LogoBehaviour::OnEnd() {
    // An error and the loop point can both arrive; the second would start another fade and another
    // load.
    if (finished) return;
    finished = true;
    // The load is timed on the engine's clock, not on this object, which goes now.
    LoadingBehaviour::Enable(1.0f);
    engine::tween::delayedCall(0.25f, [] { engine::scenes().loadScene("LoadScene"); });
    gameObject().setActive(false);
}

void LogoBehaviour::LoadNextScene() {
    engine::scenes().loadScene("LoadScene");
}

void LogoBehaviour::describe(engine::Describe<LogoBehaviour>& d) {
    d.doc("plays the start-up logo, then goes on to the waiting scene");
    d.field(ENGINE_MEMBER(vp)).doc("the video player of the logo clip");
    d.field(ENGINE_MEMBER(finished)).state().doc("the logo is over");
    d.method(ENGINE_MEMBER(OnPrepared)).doc("the clip can play: plays it");
    d.method(ENGINE_MEMBER(OnEnd)).doc("the clip ended: the overlay and the waiting scene");
    d.method(ENGINE_MEMBER(OnError)).doc("the clip cannot play: the same as its end");
    d.method(ENGINE_MEMBER(LoadNextScene)).doc("loads the waiting scene");
}

} // namespace game
