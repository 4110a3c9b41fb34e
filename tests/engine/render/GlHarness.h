// Test harness for pictures: a display (an Xvfb server of its own when the environment has
// none), a window with a GL context, the renderer, and an engine to build scenes in.
#pragma once

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace test {

// Starts `Xvfb :N` when DISPLAY is unset; stops it when the process ends.
class XvfbDisplay {
public:
    static bool ensure() {
        static XvfbDisplay display;
        return display.ok_;
    }

private:
    XvfbDisplay() {
        const char* existing = std::getenv("DISPLAY");
        if (existing && *existing) {
            ok_ = true;
            return;
        }
        // A display number of our own: tests run in parallel processes.
        for (int attempt = 0; attempt < 20 && !ok_; ++attempt) {
            const int number = 100 + static_cast<int>((getpid() + attempt * 7919) % 800);
            const std::string name = fmt::format(":{}", number);
            const std::string socket = fmt::format("/tmp/.X11-unix/X{}", number);
            if (std::filesystem::exists(socket)) continue;
            pid_ = fork();
            if (pid_ == 0) {
                // The server goes with the test process however it ends, and keeps quiet (an
                // inherited output pipe would keep whoever reads the test's output waiting).
                prctl(PR_SET_PDEATHSIG, SIGTERM);
                const int null = open("/dev/null", O_RDWR);
                dup2(null, STDOUT_FILENO);
                dup2(null, STDERR_FILENO);
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1280x720x24", "-nolisten",
                       "tcp", static_cast<char*>(nullptr));
                _exit(127);
            }
            for (int i = 0; i < 200 && !ok_; ++i) {
                int status = 0;
                if (waitpid(pid_, &status, WNOHANG) == pid_) break; // it failed to start
                if (std::filesystem::exists(socket)) ok_ = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (ok_) setenv("DISPLAY", name.c_str(), 1);
        }
    }
    ~XvfbDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    pid_t pid_ = -1;
    bool ok_ = false;
};

// One window and renderer per test; `engine` holds the test's scene.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    void SetUp() override {
        ASSERT_TRUE(XvfbDisplay::ensure()) << "no display and Xvfb could not start";
        engine::WindowConfig config;
        config.width = kWidth;
        config.height = kHeight;
        config.vsync = false;
        config.resizable = false;
        // One window for the whole test program: closing it would unload the GL driver, whose
        // own allocations could then no longer be told apart from ours.
        static engine::Window* shared = engine::Window::open(config).release();
        window = shared;
        ASSERT_NE(window, nullptr);
        renderer = engine::Renderer::create();
        ASSERT_NE(renderer, nullptr);
        renderer->setScreenSize(window->drawableSize());
    }
    void TearDown() override { renderer.reset(); }
    // Renders one frame and returns the picture. With VORHASK_SAVE_PICTURES set to a folder,
    // every picture is also saved there (named after the test) to look at.
    engine::Bitmap frame() {
        renderer->render();
        engine::Bitmap b = renderer->readScreen();
        if (const char* dir = std::getenv("VORHASK_SAVE_PICTURES"); dir && *dir) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            engine::savePng(b, fmt::format("{}/{}_{}.png", dir, info->name(), saved_++));
        }
        return b;
    }

    engine::Engine engine{1};
    int saved_ = 0;
    engine::Window* window = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
};

} // namespace test
