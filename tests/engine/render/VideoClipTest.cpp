// The video decoder on the committed logo clip and on files that are no clip.
#include "engine/render/VideoClip.h"
#include "engine/data/Assets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Opens clips through the decoder and pulls pictures until it stops, checking size, count, order
// and brightness against known values of the logo. Paths are built from VORHASK_SOURCE_DIR, or
// from the working directory when it is unset, so without the variable the tests must run from the
// source root.
std::string sourceFile(const std::string& relative) {
    const char* root = std::getenv("VORHASK_SOURCE_DIR");
    return std::string(root ? root : ".") + "/" + relative;
}

TEST(VideoClip, DecodesEveryPictureOfTheLogoInTimeOrder) {
    std::string error;
    auto clip = engine::VideoClip::open(sourceFile("assets/video/logo.mp4"), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->width(), 640);
    EXPECT_EQ(clip->height(), 360);
    EXPECT_NEAR(clip->frameRate(), 24.0, 0.01);
    engine::Bitmap picture;
    // Starting last at -1 lets a first picture at 0.0 pass the strictly-greater check below.
    double seconds = 0.0, last = -1.0;
    int frames = 0;
    bool litSomewhere = false;
    while (clip->next(picture, seconds)) {
        ASSERT_EQ(picture.width, 640);
        ASSERT_EQ(picture.rgba.size(), 640u * 360u * 4u);
        EXPECT_GT(seconds, last);
        last = seconds;
        // The title is lit in the middle of the clip: bright pixels where it stands.
        if (frames == 36) litSomewhere = picture.average(170, 120, 300, 60).r > 0.2f;
        ++frames;
    }
    // The loop ends on any false from next, so the error text is checked to tell a normal end from
    // a failure.
    EXPECT_TRUE(clip->error().empty()) << clip->error();
    EXPECT_EQ(frames, 72);
    EXPECT_TRUE(litSomewhere);
    // Times count from zero: picture 72 has index 71 and starts at 71/24, about 2.958 s.
    EXPECT_NEAR(last, 71.0 / 24.0, 0.01);
}

TEST(VideoClip, FilesThatAreNoClipAreRefusedWithTheirName) {
    const std::string cases[] = {sourceFile("assets/video/no_such_clip.mp4"),
                                 sourceFile("assets/lang/en.json")};
    for (const std::string& file : cases) {
        std::string error;
        EXPECT_FALSE(engine::VideoClip::open(file, error)) << file;
        EXPECT_NE(error.find(file), std::string::npos) << error;
    }
}

} // namespace
