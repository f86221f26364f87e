// Built into stuntcar only with STUNTCAR_SANITIZE. Mesa's software OpenGL driver (and
// the LLVM it compiles shaders with) keeps allocations for the life of the process,
// which LeakSanitizer reports at exit after --record runs, as does the D-Bus library SDL
// talks to the desktop through in a window; they are not the game's.
// Keeping the driver loaded to the end lets the reports name its libraries, so the
// suppressions below skip exactly those and leaks in our own code still show.

#include <dlfcn.h>

namespace {

struct DriverStaysLoaded {
    DriverStaysLoaded() {
        const char* drivers[] = {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                 "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"};
        for (const char* path : drivers) {
            if (dlopen(path, RTLD_LAZY | RTLD_NODELETE)) break;
        }
        const char* loaders[] = {"libEGL.so.1", "libEGL_mesa.so.0", "libglapi.so.0", "libGLdispatch.so.0", "libgbm.so.1",
                                 "libGLX_mesa.so.0"};
        for (const char* name : loaders) dlopen(name, RTLD_LAZY | RTLD_NODELETE);
    }
};
const DriverStaysLoaded driverStaysLoaded;

}  // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libEGL_mesa.so\n"
           "leak:libEGL.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:libgbm.so\n"
           "leak:libdbus-1.so\n";
}
