// WindowApp: the SDL event pump and the windowed main loop.
#include "engine/platform/WindowApp.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Product.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>

namespace engine {

namespace {

// Turns SDL events into engine input and drives the windowed frame loop. runWindowed creates the
// window, then the renderer, and adds the UI event system and the renderer to the engine before
// looping. On a pass, Pump::run drains SDL's queue into Input, the engine runs one frame, the
// window swaps, and the thread sleeps for as long as the limiter asks. Keys and buttons without a
// case in the lookup functions give nullopt and are dropped. F12 leaves a file name in the pump,
// which the loop reports after the frame and then clears.
std::optional<Key> keyOf(SDL_Keycode k) {
    switch (k) {
    case SDLK_w:
        return Key::W;
    case SDLK_a:
        return Key::A;
    case SDLK_s:
        return Key::S;
    case SDLK_d:
        return Key::D;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_RETURN:
        return Key::Enter;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_LCTRL:
        return Key::LeftControl;
    case SDLK_c:
        return Key::C;
    case SDLK_e:
        return Key::E;
    case SDLK_f:
        return Key::F;
    case SDLK_q:
        return Key::Q;
    case SDLK_r:
        return Key::R;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_F11:
        return Key::F11;
    case SDLK_BACKQUOTE:
        return Key::Backquote;
    case SDLK_t:
        return Key::T;
    case SDLK_F1:
        return Key::F1;
    case SDLK_F3:
        return Key::F3;
    case SDLK_F12:
        return Key::F12;
    default:
        return std::nullopt;
    }
}

// Face buttons go by position, not letter: SDL's A is the lower one, hence South, and B the right
// one, hence East.
std::optional<GamepadButton> buttonOf(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
        return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
        return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
        return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
        return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK:
        return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return GamepadButton::LeftStickPress;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return GamepadButton::RightStickPress;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return GamepadButton::DpadRight;
    default:
        return std::nullopt;
    }
}

// Holds references, so the window, input, renderer and event system must outlive it; runWindowed
// declares it after them. It has no destructor that closes pad: that happens when the device is
// removed, or in runWindowed after the loop.
struct Pump {
    Window& window;
    Input& input;
    Renderer& renderer;
    EventSystem& events;
    SDL_GameController* pad = nullptr;
    std::string screenshotFolder{}; // ends in "/"
    std::string pendingShot{};      // a picture asked for this frame, written when it is drawn
    std::function<void(bool)> onOverlay{};

    // Window points to drawable pixels, origin at the bottom left.
    glm::vec2 toPixels(float x, float y, bool normalised) const {
        const glm::vec2 px = window.drawableSize();
        const glm::vec2 pt = window.windowSize();
        // Touches arrive as 0..1 fractions of the window, the mouse in window points. With a
        // 1280x720 window on a 2560x1440 drawable, the mouse at (200, 100) scales to (400, 200),
        // and the flip makes it (400, 1240).
        const glm::vec2 p = normalised ? glm::vec2(x, y) * px : glm::vec2(x, y) * px / pt;
        return {p.x, px.y - p.y};
    }
    // Gives the renderer, the UI and AppServices the same size in pixels, the unit toPixels
    // produces, so pointer positions and the screen agree. runWindowed calls it once before the
    // first frame, since later calls depend on events.
    void resized() {
        const glm::ivec2 size = window.drawableSize();
        renderer.setScreenSize(size);
        events.screen = glm::vec2(size);
        AppServices::setScreenSize(size.x, size.y);
    }
    // The capture state last sent to SDL; comparing against it limits the mode switch to frames
    // where input.mouseCaptured has changed.
    bool captured = false;

    // Runs once per frame, before the engine's frame, so that frame sees the events polled here.
    // beginFrame comes ahead of the polling, so the new events land in the frame it opens.
    void run() {
        if (input.mouseCaptured != captured) {
            captured = input.mouseCaptured;
            SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
        }
        input.beginFrame();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT:
                AppServices::quit();
                break;
            case SDL_WINDOWEVENT:
                // SDL sends SIZE_CHANGED for changes made by the program as well as by the user.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized();
                // A key let go while another window has the focus need not be reported here, so
                // held input is released now.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.releaseAll();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (auto k = keyOf(e.key.keysym.sym)) {
                    input.setKey(*k, e.type == SDL_KEYDOWN);
                    // SDL repeats KEYDOWN while a key is held; without the repeat test, holding
                    // F11 would flip fullscreen back and forth. The same test guards F3 and F12.
                    // Input still receives the repeats through setKey.
                    if (*k == Key::F11 && e.type == SDL_KEYDOWN && !e.key.repeat) {
                        window.toggleFullscreen();
                        // Updates the size at once, so this frame is already drawn at the new one
                        // instead of waiting for the window event.
                        resized();
                    }
                    if (*k == Key::F3 && e.type == SDL_KEYDOWN && !e.key.repeat) {
                        renderer.setOverlay(!renderer.overlay());
                        if (onOverlay) onOverlay(renderer.overlay());
                    }
                    if (*k == Key::F12 && e.type == SDL_KEYDOWN && !e.key.repeat) {
                        // The name is picked now and the renderer told to capture; pendingShot
                        // keeps it until runWindowed has run the frame.
                        pendingShot = nextScreenshotFile(screenshotFolder);
                        renderer.captureScreenshot(pendingShot);
                        Log::info("screenshot {}", pendingShot);
                    }
                }
                break;
            case SDL_MOUSEMOTION:
                // SDL also reports touches as mouse events, marked with this id; taking them too
                // would count a finger twice.
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    // The movement gets the same points-to-pixels scale as the position, and its y
                    // is negated because SDL counts downwards. At scale 2, a move of (3, 5)
                    // becomes (6, -10).
                    const glm::vec2 scale =
                        glm::vec2(window.drawableSize()) / glm::vec2(window.windowSize());
                    input.mouseMove(toPixels(static_cast<float>(e.motion.x),
                                             static_cast<float>(e.motion.y), false),
                                    glm::vec2(e.motion.xrel, -e.motion.yrel) * scale);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break; // real fingers come as touches
                const MouseButton b = e.button.button == SDL_BUTTON_LEFT    ? MouseButton::Left
                                      : e.button.button == SDL_BUTTON_RIGHT ? MouseButton::Right
                                                                            : MouseButton::Middle;
                input.setMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                                     toPixels(static_cast<float>(e.button.x),
                                              static_cast<float>(e.button.y), false));
                break;
            }
            case SDL_FINGERDOWN:
                input.fingerDown(static_cast<int>(e.tfinger.fingerId),
                                 toPixels(e.tfinger.x, e.tfinger.y, true));
                break;
            case SDL_FINGERMOTION:
                input.fingerMove(static_cast<int>(e.tfinger.fingerId),
                                 toPixels(e.tfinger.x, e.tfinger.y, true));
                break;
            case SDL_FINGERUP:
                input.fingerUp(static_cast<int>(e.tfinger.fingerId),
                               toPixels(e.tfinger.x, e.tfinger.y, true));
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // One pad is used at a time: while one is open, further ones are ignored. If
                // opening fails, pad stays null and Input is told that none is connected.
                if (!pad) {
                    pad = SDL_GameControllerOpen(e.cdevice.which);
                    input.setGamepadConnected(pad != nullptr);
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // Here `which` is an instance id, while in the ADDED event it is a device index,
                // so it is compared with the open pad's own instance id. Unplugging another
                // controller leaves this one alone.
                if (pad &&
                    e.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))) {
                    SDL_GameControllerClose(pad);
                    pad = nullptr;
                    input.setGamepadConnected(false);
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (auto b = buttonOf(e.cbutton.button))
                    input.setButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            default:
                break;
            }
        }
        // Sticks are read as a state after the queue is drained, not from axis events. Dividing by
        // 32767 turns a full push to the right into 1.0 and 16384 into about 0.5.
        if (pad) {
            auto axis = [&](SDL_GameControllerAxis a) {
                return static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f;
            };
            // SDL's stick y grows downwards; ours grows upwards.
            input.setLeftStick({axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)});
            input.setRightStick(
                {axis(SDL_CONTROLLER_AXIS_RIGHTX), -axis(SDL_CONTROLLER_AXIS_RIGHTY)});
        }
    }
};

} // namespace

// Scans the whole folder because directory order is unspecified. With screenshot_3.png and
// screenshot_12.png present, the result ends in screenshot_13.png; gaps are not refilled.
std::string nextScreenshotFile(const std::string& folder) {
    long highest = 0;
    std::error_code error;
    // With the error_code overload a missing folder gives an empty range instead of an exception,
    // so numbering starts at 1.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        constexpr std::string_view prefix = "screenshot_", suffix = ".png";
        // Prefix and suffix take 11 + 4 = 15 characters, so a name needs at least 16 to have room
        // for a number. This also keeps the length computed below above zero.
        if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
            !name.ends_with(suffix))
            continue;
        const std::string number =
            name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        long n = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
        // The whole middle part must be a number that fits: "12b" stops at the b and is skipped,
        // as is a value too large for long.
        if (ec == std::errc() && end == number.data() + number.size())
            highest = std::max(highest, n);
    }
    std::string prefix = folder;
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    return prefix + "screenshot_" + std::to_string(highest + 1) + ".png";
}

// Blocks until a quit request or the time limit. Locals die in reverse order, so the renderer goes
// while the window and its GL context still exist; keep the window declared first.
int runWindowed(Engine& engine, const WindowRunOptions& options) {
    WindowConfig config;
    config.title = Product::info().title;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    config.vsync = options.vsync;
    auto window = Window::open(config);
    if (!window) return 1;
    auto renderer = Renderer::create();
    if (!renderer) return 1;
    Input input;
    EventSystem events;
    Pump pump{*window, input, *renderer, events};
    // An own folder gets the "/" appended here, while the data path is used as it comes.
    pump.screenshotFolder = options.screenshotFolder.empty() ? AppServices::persistentDataPath()
                                                             : options.screenshotFolder + "/";
    pump.onOverlay = options.onOverlay;
    // Sizes are set before the systems join the engine and before onStart, so scene building can
    // already rely on them.
    pump.resized();
    renderer->setOverlay(options.overlay);
    engine.addSystem(&events);
    engine.addSystem(renderer.get());
    if (options.onStart) options.onStart();

    FrameLimiter limiter;
    // The option is just the starting value: the loop reads the rate back from AppServices on
    // every pass, so a change during play takes effect on the next one.
    AppServices::setTargetFrameRate(options.targetFrameRate);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // Taken after onStart, so the time spent building the scene does not count towards
    // options.seconds.
    const auto began = last;
    // A quit request left from earlier would otherwise end the loop before its first frame.
    AppServices::clearQuit();
    while (!AppServices::quitRequested()) {
        const auto frameStart = Clock::now();
        // Measured from one frame start to the next, so it includes the swap and the sleep of the
        // previous pass.
        const double dt = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        limiter.targetFrameRate = AppServices::targetFrameRate();
        pump.run();
        // If two clock readings are equal, the step would be zero; a sixtieth of a second stands
        // in for it.
        engine.runFrame(dt > 0.0 ? dt : 1.0 / 60.0);
        if (!pump.pendingShot.empty()) { // drawn in this frame, without the notice
            if (options.onScreenshot) options.onScreenshot(pump.pendingShot);
            pump.pendingShot.clear();
        }
        window->swap();
        // Measured after the swap, so time spent blocked on vsync counts as work and the limiter
        // does not add it again.
        const double work = std::chrono::duration<double>(Clock::now() - frameStart).count();
        if (const double wait = limiter.waitAfter(work); wait > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        // Checked at the end of a pass, so even a very short limit draws one frame.
        if (options.seconds > 0.0 &&
            std::chrono::duration<double>(Clock::now() - began).count() >= options.seconds)
            break;
    }
    // Both systems belong to this function while the engine outlives it, so they are taken out
    // before they are destroyed.
    engine.removeSystem(renderer.get());
    engine.removeSystem(&events);
    // Closed while the window is alive, because destroying the last window shuts down SDL's
    // controller subsystem.
    if (pump.pad) SDL_GameControllerClose(pump.pad);
    return 0;
}

} // namespace engine
