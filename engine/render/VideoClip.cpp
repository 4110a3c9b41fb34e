// The video decoder on FFmpeg.
#include "engine/render/VideoClip.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <fmt/format.h>

namespace engine {

namespace {

// Opens a video file with FFmpeg and hands out its pictures one at a time as RGBA bitmaps with
// their times. open builds the whole decoding chain or returns null with a message; next then
// pulls packets from the container, feeds the decoder and converts the frame that comes out. Both
// work on one Codec, whose packet, frame and scaler are reused from call to call, so frames come
// strictly in sequence and there is no seeking.
std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

} // namespace

struct VideoClip::Codec {
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    double timeBase = 0.0; // seconds per stream tick
    bool draining = false; // the file is read to its end; the decoder gives what it holds
    std::int64_t frames = 0;

    // Also cleans up after each early return in open, when later members are still null; these
    // FFmpeg calls accept that.
    ~Codec() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
        avformat_close_input(&format);
    }
};

std::unique_ptr<VideoClip> VideoClip::open(const std::string& file, std::string& error) {
    std::unique_ptr<VideoClip> clip(new VideoClip());
    clip->codec_ = std::make_unique<Codec>();
    Codec& c = *clip->codec_;
    // FFmpeg's log level is global to the process, so this silences its other users too.
    av_log_set_level(AV_LOG_QUIET);
    if (const int r = avformat_open_input(&c.format, file.c_str(), nullptr, nullptr); r < 0) {
        error = fmt::format("{}: cannot be opened as a video ({})", file, avError(r));
        return nullptr;
    }
    if (const int r = avformat_find_stream_info(c.format, nullptr); r < 0) {
        error = fmt::format("{}: no stream can be read ({})", file, avError(r));
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    c.stream = av_find_best_stream(c.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (c.stream < 0 || !decoder) {
        error = fmt::format("{}: holds no video stream with a decoder", file);
        return nullptr;
    }
    AVStream* stream = c.format->streams[c.stream];
    c.decoder = avcodec_alloc_context3(decoder);
    // The stream's parameters must be copied in before the decoder is opened, as many codecs need
    // their setup data then.
    if (!c.decoder || avcodec_parameters_to_context(c.decoder, stream->codecpar) < 0 ||
        avcodec_open2(c.decoder, decoder, nullptr) < 0) {
        error = fmt::format("{}: the {} decoder cannot be started", file, decoder->name);
        return nullptr;
    }
    if (c.decoder->width <= 0 || c.decoder->height <= 0) {
        error = fmt::format("{}: the video has no picture size", file);
        return nullptr;
    }
    c.packet = av_packet_alloc();
    c.frame = av_frame_alloc();
    c.timeBase = av_q2d(stream->time_base);
    clip->width_ = c.decoder->width;
    clip->height_ = c.decoder->height;
    const AVRational rate = av_guess_frame_rate(c.format, stream, nullptr);
    // An unknown rate leaves the default of 25, so next never divides by zero.
    if (rate.num > 0 && rate.den > 0) clip->frameRate_ = av_q2d(rate);
    // Stream durations count in stream ticks, the container's in AV_TIME_BASE units: 90000 ticks
    // of 1/30000 s and 3000000 microseconds both give 3 s.
    if (stream->duration > 0)
        clip->duration_ = static_cast<double>(stream->duration) * c.timeBase;
    else if (c.format->duration > 0)
        clip->duration_ = static_cast<double>(c.format->duration) / AV_TIME_BASE;
    return clip;
}

VideoClip::~VideoClip() = default;

bool VideoClip::next(Bitmap& out, double& seconds) {
    Codec& c = *codec_;
    // One packet may yield no frame or several, so the decoder is asked first and fed only when it
    // wants more input.
    while (true) {
        const int got = avcodec_receive_frame(c.decoder, c.frame);
        if (got == 0) break;
        // The end of the clip leaves error_ untouched, which tells it apart from a decoding
        // failure.
        if (got == AVERROR_EOF) return false;
        if (got != AVERROR(EAGAIN)) {
            error_ = "the video cannot be decoded: " + avError(got);
            return false;
        }
        if (c.draining) return false;
        const int read = av_read_frame(c.format, c.packet);
        if (read < 0) {
            c.draining = true;
            // The null packet starts draining: the decoder gives up the frames it held back for
            // reordering, which would otherwise be lost.
            avcodec_send_packet(c.decoder, nullptr);
            continue;
        }
        // Packets of other streams, such as sound, are dropped here; each packet read is released
        // either way.
        if (c.packet->stream_index == c.stream) {
            const int sent = avcodec_send_packet(c.decoder, c.packet);
            if (sent < 0 && sent != AVERROR(EAGAIN)) {
                av_packet_unref(c.packet);
                error_ = "the video cannot be decoded: " + avError(sent);
                return false;
            }
        }
        av_packet_unref(c.packet);
    }
    const std::int64_t pts = c.frame->best_effort_timestamp;
    // Without a timestamp the time comes from the frames already returned: after 50 frames at 25
    // per second, 2.0 s.
    seconds = pts != AV_NOPTS_VALUE ? static_cast<double>(pts) * c.timeBase
                                    : static_cast<double>(c.frames) / frameRate_;
    ++c.frames;
    // The scaler is rebuilt only when the frame's size or format changes; the output keeps the
    // size found in open, even if the stream changes midway.
    c.scaler = sws_getCachedContext(c.scaler, c.frame->width, c.frame->height,
                                    static_cast<AVPixelFormat>(c.frame->format), width_, height_,
                                    AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!c.scaler) {
        error_ = "the video's pictures cannot be converted";
        av_frame_unref(c.frame);
        return false;
    }
    out.width = width_;
    out.height = height_;
    // Widened before multiplying so that large pictures don't overflow int; a bitmap passed in
    // again keeps its memory when the size is the same.
    out.rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    std::uint8_t* planes[1] = {out.rgba.data()};
    // Rows are packed with no padding: 1280 pixels make a stride of 5120 bytes.
    const int strides[1] = {width_ * 4};
    sws_scale(c.scaler, c.frame->data, c.frame->linesize, 0, c.frame->height, planes, strides);
    av_frame_unref(c.frame);
    return true;
}

} // namespace engine
