// The video player component.
#include "engine/render/VideoPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// Opens a clip, then decodes and shows its pictures against a clock of unscaled frame time.
// Prepare opens the clip at once but only notes the outcome in pending_; the next update reports
// it through an event and does nothing else that frame. After Play, update pulls pictures into
// next_ and hands the due one to the interface until the decoder ends or fails. Failures during
// playback go through fail, which drops the decoder, so Prepare must succeed again before Play
// works.
void VideoPlayer::Prepare() {
    Stop();
    std::string error;
    decoder_ = VideoClip::open(Assets::path(clip).string(), error);
    if (decoder_) {
        pending_ = Pending::Prepared;
    } else {
        pending_ = Pending::Failed;
        error_ = error;
    }
}

void VideoPlayer::Play() {
    if (!decoder_) {
        fail("the video " + clip + " is not prepared");
        return;
    }
    isPlaying = true;
    time = 0.0f;
    nextTime_ = -1.0;
}

void VideoPlayer::Stop() {
    if (isPlaying) setUiVideoFrame(Bitmap());
    isPlaying = false;
}

void VideoPlayer::fail(const std::string& message) {
    // Playback is stopped and the decoder released before the event, so a handler may call Prepare
    // without losing the decoder it opens.
    Stop();
    decoder_.reset();
    errorReceived.invoke(message);
}

void VideoPlayer::update() {
    if (pending_ != Pending::None) {
        const Pending p = pending_;
        pending_ = Pending::None;
        if (p == Pending::Prepared)
            prepareCompleted.invoke();
        else
            fail(error_);
        return;
    }
    if (!isPlaying || !decoder_) return;
    time += gameTime().unscaledDeltaTime();
    // Shows the latest picture whose time has come; pictures in between are skipped.
    bool shown = false;
    while (true) {
        if (nextTime_ < 0.0) {
            if (!decoder_->next(next_, nextTime_)) {
                const std::string error = decoder_->error();
                if (!error.empty()) {
                    fail(clip + ": " + error);
                    return;
                }
                if (shown) setUiVideoFrame(next_);
                Stop();
                loopPointReached.invoke();
                return;
            }
        }
        // A picture that is not due yet stays in next_ with its time, and a later update tests it
        // again without decoding.
        if (nextTime_ > time) break;
        shown = true;
        ++framesShown;
        // At 25 pictures a second each lasts 0.04 s: with time at 0.10, the picture at 0.04 has
        // ended by 0.08 and is passed over, while the one at 0.08 lasts until 0.12 and is shown.
        if (nextTime_ + 1.0 / decoder_->frameRate() > time) {
            setUiVideoFrame(next_);
            nextTime_ = -1.0;
            break;
        }
        nextTime_ = -1.0;
    }
}

void VideoPlayer::onDestroy() {
    Stop();
}

void VideoPlayer::describe(Describe<VideoPlayer>& d) {
    d.doc("plays a video clip onto the interface's video picture");
    d.field(ENGINE_MEMBER(clip)).doc("the clip's file under the assets folder");
    d.field(ENGINE_MEMBER(prepareCompleted)).doc("called when the clip can play");
    d.field(ENGINE_MEMBER(loopPointReached)).doc("called when the clip has played to its end");
    d.field(ENGINE_MEMBER(isPlaying)).state().doc("the clip is playing");
    d.field(ENGINE_MEMBER(time)).state().unit("seconds").doc("time played");
    d.field(ENGINE_MEMBER(framesShown)).state().doc("pictures shown so far");
    d.method(ENGINE_MEMBER(Prepare)).doc("opens the clip");
    d.method(ENGINE_MEMBER(Play)).doc("plays the prepared clip from its start");
    d.method(ENGINE_MEMBER(Stop)).doc("stops and clears the picture");
}

} // namespace engine
