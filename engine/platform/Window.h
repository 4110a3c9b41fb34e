// Window: an SDL2 window with an OpenGL 3.3 core context (high-DPI aware, resizable, with
// fullscreen and vsync switches). Only the platform module and the windowed run use it.
#pragma once

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace engine {

struct WindowConfig {
    std::string title = "Engine";
    int width = 1280; // window size in screen points
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false; // tests render without showing the window
    bool resizable = true;
};

class Window {
public:
    // Opens the window; null (logged with SDL's reason) when there is no display or no GL 3.3.
    static std::unique_ptr<Window> open(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the drawable in pixels (larger than the window size on high-DPI screens).
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on); // desktop fullscreen
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    void setVsync(bool on);
    bool vsync() const { return vsync_; }
    void swap();
    // The open window (the settings switch fullscreen through it), or null.
    static Window* current();
    // The SDL window (SDL_Window*) for the platform's own code.
    void* native() const { return window_; }

private:
    Window() = default;
    void* window_ = nullptr;  // SDL_Window*
    void* context_ = nullptr; // SDL_GLContext
    bool fullscreen_ = false;
    bool vsync_ = true;
};

} // namespace engine
