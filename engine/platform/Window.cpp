// Window: SDL2 window and GL context creation.
#include "engine/platform/Window.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

namespace engine {

namespace {
// Creates the game's window with an OpenGL 3.3 core context and tears both down again. videoUsers
// counts live Window objects, so SDL's video and controller subsystems start with the first and
// stop with the last. open() fills the object step by step, and a failure at any step returns null
// and leaves the cleanup to the destructor. currentWindow is set once everything has succeeded, so
// current() does not return a half-built window.
int videoUsers = 0;
Window* currentWindow = nullptr;
} // namespace

Window* Window::current() {
    return currentWindow;
}

std::unique_ptr<Window> Window::open(const WindowConfig& config) {
    if (videoUsers == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::error("no window: SDL could not start its video ({})", SDL_GetError());
        return nullptr;
    }
    // Counted before the Window exists because its destructor takes one off; a failed SDL start
    // returns above without touching the count.
    ++videoUsers;
    std::unique_ptr<Window> w(new Window());
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         config.width, config.height, flags);
    if (!window) {
        Log::error("no window: {}", SDL_GetError());
        return nullptr; // the destructor of w releases the video subsystem
    }
    // Stored before the context is tried, so that a failure there still destroys the window
    // through w.
    w->window_ = window;
    w->fullscreen_ = config.fullscreen;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::error("no OpenGL 3.3 core context: {}", SDL_GetError());
        return nullptr;
    }
    w->context_ = context;
    // epoxy encodes the version as major * 10 + minor, so 4.6 reads as 46 and 3.3 as 33. The query
    // needs a current context, which SDL_GL_CreateContext has just made.
    if (epoxy_gl_version() < 33) {
        Log::error("OpenGL {}.{} is too old: the renderer needs 3.3", epoxy_gl_version() / 10,
                   epoxy_gl_version() % 10);
        return nullptr;
    }
    w->setVsync(config.vsync);
    currentWindow = w.get();
    Log::info("window {}x{} with {} ({})", config.width, config.height,
              reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return w;
}

// Releases in reverse order of creation: context, window, then SDL's subsystems. The null checks
// cover an object abandoned partway through open().
Window::~Window() {
    if (currentWindow == this) currentWindow = nullptr;
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    if (--videoUsers == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return {w, h};
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
    return {w, h};
}

// fullscreen_ changes after SDL agrees, so after a refusal toggleFullscreen() still starts from
// the real state.
void Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_),
                                on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning("fullscreen switch refused: {}", SDL_GetError());
        return;
    }
    fullscreen_ = on;
}

// Acts on the current GL context, so open() calls it after creating one.
void Window::setVsync(bool on) {
    // Adaptive vsync first, then plain vsync; some drivers refuse both.
    if (on && SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0)
        Log::info("vsync is not available here: the frame limiter paces frames");
    if (!on) SDL_GL_SetSwapInterval(0);
    vsync_ = on;
}

void Window::swap() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

} // namespace engine
