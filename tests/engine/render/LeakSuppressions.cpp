// The GL driver, D-Bus and systemd keep a few allocations until the process ends; the leak
// checker of the sanitizer build is told they are not ours.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus\nleak:libsystemd\nleak:libGLX_mesa\nleak:swrast_dri\nleak:libLLVM\n"
           "leak:libX11\nleak:libglapi\nleak:libgallium\nleak:libSDL2\n";
}
