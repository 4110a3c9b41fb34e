// VideoPlayer: plays a video clip of the assets folder on unscaled time, putting each picture
// on the interface's video texture (drawn by RawImage). Preparing opens the clip; playing shows
// its pictures at their times; the end and any failure are told through events, so a caller
// can go on whatever happens to the clip. Headless runs decode the same pictures.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/VideoClip.h"
#include "engine/ui/UiEvent.h"

#include <memory>
#include <string>

namespace engine {

class VideoPlayer : public Behaviour {
    ENGINE_COMPONENT(VideoPlayer, Behaviour)
public:
    std::string clip; // file under the assets folder ("video/logo.mkv")
    UiEvent<> prepareCompleted;
    UiEvent<> loopPointReached;         // the clip has played to its end
    UiEvent<std::string> errorReceived; // not reflected: scene calls take no text

    // Opens the clip; prepareCompleted when it can play, errorReceived when not (both on the
    // next frame, as a real player prepares in the background).
    void Prepare();
    void Play(); // plays a prepared clip from its start
    void Stop(); // stops and takes the picture off the screen
    bool isPrepared() const { return static_cast<bool>(decoder_); }
    bool isPlaying = false;
    float time = 0.0f;   // seconds played
    int framesShown = 0; // pictures put on the screen

    static void describe(Describe<VideoPlayer>& d);

protected:
    void update() override;
    void onDestroy() override;

private:
    void fail(const std::string& message);
    std::unique_ptr<VideoClip> decoder_;
    enum class Pending { None, Prepared, Failed } pending_ = Pending::None;
    std::string error_;
    Bitmap next_;
    double nextTime_ = -1.0; // time of the decoded picture not shown yet; < 0: none
};

} // namespace engine
