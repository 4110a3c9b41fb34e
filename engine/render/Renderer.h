// Renderer: draws the enabled cameras (meshes moved by their blend shapes, lights, fog,
// shadows, debug lines, post effects) and then the user interface into the current OpenGL 3.3
// context. Each camera runs the passes shadow, sky, depth, opaque, see-through, debug lines and
// post effects; what it draws and in which order comes from DrawOrder.h. Shaders are read from
// the assets folder (engine/data/Assets.h). It takes part in the engine loop as a
// system and draws in the late part of each frame, so end-of-frame routines see the picture.
// Headless runs have none.
#pragma once

#include "engine/core/Bitmap.h"
#include "engine/core/Engine.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace engine {

struct RenderStats {
    int drawCalls = 0;
    std::size_t triangles = 0;
    int lights = 0;        // local lights used
    std::size_t lines = 0; // debug lines drawn
    bool shadows = false;
    int batchesDrawn = 0; // static batches inside the view
    int batchesCulled = 0;
    int hiddenByRooms = 0;  // static batches and renderers in view but behind walls or doors
    int instancedDraws = 0; // draws of several copies of one mesh
};

// Frame rate and frame time over the last half second or more of frames, so that the figures
// read steadily on screen.
class FrameTimer {
public:
    void add(double seconds);
    double fps() const { return frameMs_ > 0.0 ? 1000.0 / frameMs_ : 0.0; }
    double frameMs() const { return frameMs_; }

private:
    double sum_ = 0.0;
    int frames_ = 0;
    double frameMs_ = 0.0;
};

// What the frame-time overlay shows and the console's `render stats` answers.
struct FrameFigures {
    double fps = 0.0;
    double frameMs = 0.0;
    int drawCalls = 0;
    std::size_t triangles = 0;
};

// The passes of a picture, for timing them one by one.
enum class RenderPass {
    Prepare,     // skinning, static batches, the screen image cleared, debug lines uploaded
    Shadow,      // the shadow map
    Sky,         // a camera's image cleared and its sky drawn
    Cull,        // the renderers and static batches a camera sees
    Depth,       // the depth pre-pass
    Opaque,      // static batches and opaque renderers, lit
    Transparent, // see-through renderers and debug lines
    Effects,     // post effects and their copy into the screen image
    Present,     // the screen image scaled up to the window
    Ui,          // the heads-up display and the overlay
    Count
};
const char* renderPassName(RenderPass pass);

// Milliseconds each pass took, summed over the pictures since the last reset.
struct PassTimes {
    double ms[static_cast<int>(RenderPass::Count)] = {};
    int pictures = 0;
    double& operator[](RenderPass p) { return ms[static_cast<int>(p)]; }
    double operator[](RenderPass p) const { return ms[static_cast<int>(p)]; }
};

class Renderer : public EngineSystem {
public:
    // Needs a current GL 3.3 context; null (logged) when the shaders cannot be built.
    static std::unique_ptr<Renderer> create();
    ~Renderer() override;

    // The renderer of the running game, or null (headless).
    static Renderer* current();

    // Pixels of the window's drawable; set on start and whenever the window changes size.
    void setScreenSize(const glm::ivec2& pixels);
    glm::ivec2 screenSize() const { return screen_; }

    void lateUpdate() override { render(); }
    // Draws one frame now.
    void render();

    // Saves the next rendered frame to a PNG file (with or without the user interface).
    void captureScreenshot(std::string path, bool withUi = true);
    // The picture now on screen (the last frame drawn, user interface included).
    Bitmap readScreen() const;

    const RenderStats& stats() const { return stats_; }
    FrameFigures figures() const;

    // The frame-time overlay in the top left corner (fps, frame ms, draw calls, triangles).
    void setOverlay(bool on) { overlay_ = on; }
    bool overlay() const { return overlay_; }

    // Benchmarks only: waits for the GL driver after every pass (glFinish) and sums each pass's
    // time, which slows the picture down a little: software GL draws on threads of its own and
    // would otherwise be timed wherever it happens to wait.
    void setPassTiming(bool on);
    const PassTimes& passTimes() const { return passTimes_; }
    void resetPassTimes() { passTimes_ = {}; }

    // The GL_RENDERER string of the context ("llvmpipe (LLVM 15.0.6, 256 bits)").
    const std::string& glRenderer() const { return glRenderer_; }

private:
    struct Gpu;
    Renderer();
    std::unique_ptr<Gpu> gpu_;
    glm::ivec2 screen_{1280, 720};
    RenderStats stats_;
    FrameTimer timer_;
    bool overlay_ = false;
    PassTimes passTimes_;
    std::string glRenderer_;
    struct Capture {
        std::string path;
        bool withUi;
    };
    std::vector<Capture> captures_;
};

// Saves the next frame to a PNG file through the running renderer; false (logged) in runs
// without one (headless).
bool captureScreenshot(const std::string& path, bool withUi = true);

} // namespace engine
