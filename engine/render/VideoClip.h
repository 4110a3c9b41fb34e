// VideoClip: a video file decoded frame by frame into RGBA pictures, on FFmpeg's libraries
// (libavformat reads the container, libavcodec decodes, libswscale converts). Only this file's
// source knows FFmpeg; the rest of the engine sees frames as Bitmaps with their times.
#pragma once

#include "engine/core/Bitmap.h"

#include <memory>
#include <string>

namespace engine {

class VideoClip {
public:
    // Opens the file's first video stream; null with `error` set (a plain sentence) when the
    // file is missing, is not a video or has no decoder.
    static std::unique_ptr<VideoClip> open(const std::string& file, std::string& error);
    ~VideoClip();
    VideoClip(const VideoClip&) = delete;
    VideoClip& operator=(const VideoClip&) = delete;

    int width() const { return width_; }            // pixels
    int height() const { return height_; }          // pixels
    double frameRate() const { return frameRate_; } // frames per second, > 0
    double duration() const { return duration_; }   // seconds; 0 when the file does not say

    // Decodes the next frame into `out` (row 0 at the top) and its presentation time in seconds
    // from the clip's start. False at the end of the clip or on a decoding error (`error` set).
    bool next(Bitmap& out, double& seconds);
    const std::string& error() const { return error_; }

private:
    VideoClip() = default;
    struct Codec;
    std::unique_ptr<Codec> codec_;
    int width_ = 0, height_ = 0;
    double frameRate_ = 25.0;
    double duration_ = 0.0;
    std::string error_;
};

} // namespace engine
