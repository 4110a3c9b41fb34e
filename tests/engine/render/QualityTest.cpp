// The quality levels: what each one turns on, the level a machine starts at from its GL
// renderer's name, and the steady frame figures the overlay shows.
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(QualityLevels, CostGrowsFromLowToHigh) {
    const auto& levels = QualitySettings::levels();
    ASSERT_EQ(levels.size(), 3u);
    // Only the highest pays for shadows and per-pixel lights; the lower two draw the 3D view
    // at a fraction of the window, the lowest in blocky pixels.
    EXPECT_FALSE(levels[0].shadows || levels[0].perPixelLighting || levels[0].depthPrepass);
    EXPECT_FALSE(levels[1].shadows || levels[1].perPixelLighting);
    EXPECT_TRUE(levels[2].shadows && levels[2].perPixelLighting);
    EXPECT_TRUE(levels[0].nearestUpscale);
    EXPECT_LT(levels[0].resolutionScale, levels[1].resolutionScale);
    EXPECT_LT(levels[1].resolutionScale, levels[2].resolutionScale);
    EXPECT_EQ(levels[2].resolutionScale, 1.0f);
}

TEST(QualityLevels, SoftwareRenderersStartAtTheLowest) {
    struct Case {
        const char* renderer;
        int level;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 0},
        {"softpipe", 0},
        {"Software Rasterizer", 0},
        {"Mesa X11 swrast", 0},
        {"Google SwiftShader", 0},
        {"Microsoft Basic Render Driver", 0},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 2},
        {"NVIDIA GeForce GTX 1050/PCIe/SSE2", 2},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)", 2},
        {"", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QualitySettings::suggestedLevel(c.renderer), c.level) << c.renderer;
}

TEST(FrameTimer, AveragesOverHalfASecondOfFrames) {
    // Frame times that are exact binary fractions, so the half second is reached exactly.
    FrameTimer timer;
    for (int i = 0; i < 15; ++i)
        timer.add(1.0 / 32.0);
    EXPECT_EQ(timer.fps(), 0.0) << "nothing to show before half a second has passed";
    timer.add(1.0 / 32.0);
    EXPECT_DOUBLE_EQ(timer.fps(), 32.0);
    EXPECT_DOUBLE_EQ(timer.frameMs(), 1000.0 / 32.0);
    // One slow frame among fast ones counts by its share, and the next half second replaces
    // the figure (one slow frame of 125 ms and 24 of 15.6 ms: 20 ms on average).
    timer.add(0.125);
    for (int i = 0; i < 23; ++i)
        timer.add(1.0 / 64.0);
    EXPECT_DOUBLE_EQ(timer.fps(), 32.0) << "the last figure stays until the next is complete";
    timer.add(1.0 / 64.0);
    EXPECT_DOUBLE_EQ(timer.frameMs(), 20.0);
}

} // namespace
