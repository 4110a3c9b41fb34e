// make_logo: renders the start-up logo of the game frame by frame (the title lit by a failing
// bulb over a grainy dark screen, a red slash drawn under it, a fade to black) and encodes the
// frames as an MPEG-4 clip with FFmpeg's libraries:
//
//   make_logo --out assets/video/logo.mp4
//
// Every pixel comes from this program (the title is set in DejaVu Sans), so the clip is ours
// and can be made again at any time. The same run always gives the same pictures.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Draws a three-second clip in memory and encodes it as it goes. setText rasterises the title and
// the tagline once into coverage masks; render then composes each picture from nothing but the
// frame number and those masks. main rounds the float picture to 8-bit RGB, converts it to the
// encoder's YUV layout and passes the packets on to the container. The FFmpeg calls depend on
// their order: encoder flags before opening, stream parameters after it, the header before the
// first packet, and a flush before the trailer.
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kFps = 24;
// Three seconds at 24 fps make 72 frames. The times in render are absolute seconds fitted to this
// length: the last frame, 71 / 24 = 2.958 s, falls just after the fade ends at 2.95.
constexpr double kSeconds = 3.0;

struct Picture {
    // Starts black. The parentheses matter: braces would make a vector of two elements instead of
    // a filled one.
    std::vector<float> rgb = std::vector<float>(kWidth * kHeight * 3, 0.0f);
    // Blends a colour over the pixel with weight a, expected in 0..1: 0.2 under 0.6 at a = 0.5
    // gives 0.4. Points outside the picture are dropped, so callers need no clipping of their own.
    void add(int x, int y, float r, float g, float b, float a) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        float* p = &rgb[static_cast<std::size_t>((y * kWidth + x) * 3)];
        p[0] = p[0] * (1 - a) + r * a;
        p[1] = p[1] * (1 - a) + g * a;
        p[2] = p[2] * (1 - a) + b * a;
    }
};

// A line of text as coverage, centred on (cx, baseline).
struct Line {
    // Coverage in 0..1, row by row, width * height values. left and top place the mask's corner in
    // the picture.
    std::vector<float> alpha;
    int width = 0, height = 0, left = 0, top = 0;
};

// Works in two passes: the first adds up the advances to size the mask, the second draws the
// glyphs into it. Each char is passed as a code point, so the text must be plain ASCII.
Line setText(const stbtt_fontinfo& font, const std::string& text, float pixels, int cx,
             int baseline) {
    const float scale = stbtt_ScaleForPixelHeight(&font, pixels);
    int ascent = 0, descent = 0, gap = 0;
    // stb_truetype gives descent as a negative number, which is why ascent - descent below is the
    // full height.
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    float advance = 0.0f;
    for (char c : text) {
        int a = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&font, c, &a, &lsb);
        advance += static_cast<float>(a) * scale;
    }
    Line line;
    // The 4 spare pixels leave a margin of about two on each side, as the pen starts at x = 2.
    line.width = static_cast<int>(advance) + 4;
    line.height = static_cast<int>(static_cast<float>(ascent - descent) * scale) + 4;
    line.left = cx - line.width / 2;
    line.top = baseline - static_cast<int>(static_cast<float>(ascent) * scale);
    line.alpha.assign(static_cast<std::size_t>(line.width * line.height), 0.0f);
    float x = 2.0f;
    const int base = static_cast<int>(static_cast<float>(ascent) * scale);
    for (char c : text) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // The box is relative to the pen on the baseline with y pointing down, so y0 is negative
        // for parts above it and base + y0 counts from the mask's top.
        stbtt_GetCodepointBitmapBox(&font, c, scale, scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        // A space has an empty box: nothing is drawn, but the pen still advances below.
        if (w > 0 && h > 0) {
            std::vector<unsigned char> glyph(static_cast<std::size_t>(w * h));
            stbtt_MakeCodepointBitmap(&font, glyph.data(), w, h, w, scale, scale, c);
            for (int gy = 0; gy < h; ++gy)
                for (int gx = 0; gx < w; ++gx) {
                    const int px = static_cast<int>(x) + x0 + gx, py = base + y0 + gy;
                    if (px < 0 || py < 0 || px >= line.width || py >= line.height) continue;
                    float& a = line.alpha[static_cast<std::size_t>(py * line.width + px)];
                    // Taking the larger value keeps coverage at or below 1 where neighbouring
                    // glyph boxes overlap; a sum could pass it.
                    a = std::max(a, glyph[static_cast<std::size_t>(gy * w + gx)] / 255.0f);
                }
        }
        int a = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&font, c, &a, &lsb);
        x += static_cast<float>(a) * scale;
    }
    return line;
}

// A small deterministic noise: the grain and the bulb's flicker.
float noise(std::uint32_t n) {
    // An integer hash that relies on unsigned wrap-around. The same n always gives the same value
    // in 0..1, so no state is carried between frames.
    n = (n << 13) ^ n;
    n = n * (n * n * 15731u + 789221u) + 1376312589u;
    return static_cast<float>(n & 0x7fffffffu) / 2147483647.0f;
}

// Eases from 0 at a to 1 at b with flat ends: smooth(0.25, 1.0, 0.625) has x = 0.5 and gives 0.5.
// a and b must differ.
float smooth(float a, float b, float t) {
    const float x = std::clamp((t - a) / (b - a), 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

// Paints back to front: glow, title, slash, tagline, then grain and edge over the whole. A layer
// moved in this order would cover or miss the others.
Picture render(int frame, const Line& title, const Line& tagline) {
    Picture p;
    const float t = static_cast<float>(frame) / kFps;
    const float fadeOut = 1.0f - smooth(2.4f, 2.95f, t);
    // The bulb: comes on with two stutters, then hums with a faint flicker.
    float bulb = smooth(0.25f, 1.0f, t);
    // At 24 fps this dims frames 11 to 13, and the next line dims frame 20 alone.
    if (t > 0.45f && t < 0.55f) bulb *= 0.2f;
    if (t > 0.8f && t < 0.86f) bulb *= 0.4f;
    bulb *= 0.9f + 0.1f * noise(static_cast<std::uint32_t>(frame) * 7919u);
    // Folding the fade into the bulb darkens glow and title together; the slash and the tagline
    // multiply by fadeOut themselves.
    bulb *= fadeOut;
    // The warm glow of the bulb behind the title.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float dx = (x - kWidth * 0.5f) / (kWidth * 0.5f);
            const float dy = (y - kHeight * 0.42f) / (kHeight * 0.5f);
            // Falls to zero at distance 1, an ellipse reaching 320 pixels sideways and 180 up and
            // down.
            const float glow = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy)) * bulb;
            p.add(x, y, 0.30f, 0.20f, 0.12f, glow * 0.55f);
        }
    for (int y = 0; y < title.height; ++y)
        for (int x = 0; x < title.width; ++x) {
            const float a = title.alpha[static_cast<std::size_t>(y * title.width + x)];
            if (a > 0) p.add(title.left + x, title.top + y, 0.93f, 0.88f, 0.78f, a * bulb);
        }
    // The red slash under the title, drawn left to right.
    const float reach = smooth(1.1f, 1.8f, t);
    const int slashY = title.top + title.height + 6;
    const int slashLeft = title.left + 10, slashRight = title.left + title.width - 10;
    for (int x = slashLeft; x < slashLeft + static_cast<int>((slashRight - slashLeft) * reach);
         ++x) {
        // Runs from 0 to almost 1 over the full slash, not over the part drawn so far, so the
        // shape stays put while the slash grows.
        const float along = static_cast<float>(x - slashLeft) / (slashRight - slashLeft);
        // Half the thickness, swelling towards the middle: a quarter of the way along gives 2 + 2
        // = 4, so 9 rows are painted.
        const int thick = 2 + static_cast<int>(3 * std::sin(along * 3.14159f));
        for (int dy = -thick; dy <= thick; ++dy)
            p.add(x, slashY + dy + static_cast<int>(along * 4), 0.55f, 0.03f, 0.02f, fadeOut);
    }
    const float words = smooth(1.6f, 2.1f, t) * fadeOut;
    for (int y = 0; y < tagline.height; ++y)
        for (int x = 0; x < tagline.width; ++x) {
            const float a = tagline.alpha[static_cast<std::size_t>(y * tagline.width + x)];
            if (a > 0) p.add(tagline.left + x, tagline.top + y, 0.6f, 0.58f, 0.55f, a * words);
        }
    // Grain, and a dark edge around the picture.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // frame / 8 keeps one grain pattern for eight frames, three patterns a second. The
            // strength is at most 0.01 either way.
            const float g =
                (noise(static_cast<std::uint32_t>(((frame / 8) * kHeight + y) * kWidth + x)) -
                 0.5f) *
                0.02f;
            const float dx = (x - kWidth * 0.5f) / (kWidth * 0.5f);
            const float dy = (y - kHeight * 0.5f) / (kHeight * 0.5f);
            // The product is zero along both centre lines, so the corners darken most: 0.875
            // halfway out on both axes, 0.5 in the corner itself.
            const float edge = 1.0f - 0.5f * std::clamp(dx * dx * dy * dy * 4.0f, 0.0f, 1.0f);
            float* px = &p.rgb[static_cast<std::size_t>((y * kWidth + x) * 3)];
            // The clamp to 0..1 is what lets main scale by 255 into a byte without overflow.
            for (int c = 0; c < 3; ++c)
                px[c] = std::clamp((px[c] + g) * edge, 0.0f, 1.0f);
        }
    return p;
}

int fail(const char* what) {
    std::fprintf(stderr, "make_logo: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string out = "logo.mp4";
    std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Options are read in pairs; a last flag without a value and unknown names are passed over,
    // leaving the defaults.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--out") out = argv[i + 1];
        if (a == "--font") fontFile = argv[i + 1];
    }
    std::ifstream in(fontFile, std::ios::binary);
    // The extra parentheses stop this from being parsed as a function declaration. A file that
    // cannot be opened gives an empty vector, caught below.
    const std::vector<unsigned char> fontData((std::istreambuf_iterator<char>(in)), {});
    stbtt_fontinfo font;
    // stb_truetype keeps a pointer into fontData, so the vector must outlive every use of font.
    if (fontData.empty() || !stbtt_InitFont(&font, fontData.data(), 0))
        return fail("the font cannot be read");
    const Line title = setText(font, "VORHASK'S FARM", 58.0f, kWidth / 2, 175);
    const Line tagline = setText(font, "some doors stay locked", 20.0f, kWidth / 2, 250);

    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, nullptr, out.c_str()) < 0)
        return fail("no container for that file name");
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) return fail("no MPEG-4 encoder");
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    enc->width = kWidth;
    enc->height = kHeight;
    // One tick per frame, so the frame number can serve as the timestamp below.
    enc->time_base = {1, kFps};
    enc->framerate = {kFps, 1};
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    enc->gop_size = 24;
    // Encodes at a fixed quantiser, here 8, rather than a target bit rate; a lower number means
    // better pictures and a larger file.
    enc->flags |= AV_CODEC_FLAG_QSCALE;
    enc->global_quality = FF_QP2LAMBDA * 8;
    // Must be set before avcodec_open2, which decides where the codec headers go.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(enc, codec, nullptr) < 0) return fail("the encoder cannot start");
    avcodec_parameters_from_context(stream->codecpar, enc);
    stream->time_base = enc->time_base;
    if (avio_open(&format->pb, out.c_str(), AVIO_FLAG_WRITE) < 0)
        return fail("the output file cannot be written");
    // Writing the header may change stream->time_base, which is why drain rescales each packet's
    // times.
    if (avformat_write_header(format, nullptr) < 0) return fail("the header cannot be written");

    SwsContext* sws = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGB24, kWidth, kHeight,
                                     AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    AVFrame* frame = av_frame_alloc();
    frame->format = enc->pix_fmt;
    frame->width = kWidth;
    frame->height = kHeight;
    av_frame_get_buffer(frame, 0);
    AVPacket* packet = av_packet_alloc();
    // Writes out the packets that are ready and stops when the encoder wants more input or has
    // ended. One frame in need not mean one packet out.
    auto drain = [&] {
        while (avcodec_receive_packet(enc, packet) == 0) {
            av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(format, packet);
        }
    };
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth * kHeight * 3));
    const int frames = static_cast<int>(kSeconds * kFps);
    for (int f = 0; f < frames; ++f) {
        const Picture p = render(f, title, tagline);
        for (std::size_t i = 0; i < rgb.size(); ++i)
            rgb[i] = static_cast<std::uint8_t>(std::lround(p.rgb[i] * 255.0f));
        // The encoder may still hold the last picture's buffer; this gives the frame a fresh one
        // in that case.
        av_frame_make_writable(frame);
        const std::uint8_t* src[1] = {rgb.data()};
        const int stride[1] = {kWidth * 3};
        sws_scale(sws, src, stride, 0, kHeight, frame->data, frame->linesize);
        frame->pts = f;
        avcodec_send_frame(enc, frame);
        drain();
    }
    // A null frame tells the encoder that input has ended, so the drain after it collects what was
    // held back.
    avcodec_send_frame(enc, nullptr);
    drain();
    av_write_trailer(format);
    avio_closep(&format->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    sws_freeContext(sws);
    avcodec_free_context(&enc);
    avformat_free_context(format);
    std::printf("make_logo: %d frames of %dx%d at %d fps written to %s\n", frames, kWidth, kHeight,
                kFps, out.c_str());
    return 0;
}
