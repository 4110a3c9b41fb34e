// The windowed game under the sanitizer build: the GL driver, D-Bus, systemd and SDL keep a few
// allocations until the process ends; the leak checker is told they are not the game's (the
// same list as the rendering tests'). Without the sanitizer nothing calls this.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus\nleak:libsystemd\nleak:libGLX_mesa\nleak:swrast_dri\nleak:libLLVM\n"
           "leak:libX11\nleak:libglapi\nleak:libgallium\nleak:libSDL2\n";
}
