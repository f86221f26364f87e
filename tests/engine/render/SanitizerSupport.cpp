// Leak checking with Mesa's software OpenGL driver in the sanitizer build. The driver
// (and the LLVM it compiles shaders with) keeps process-lifetime allocations that
// LeakSanitizer reports at exit; they are not this program's. Keeping the driver
// loaded until exit lets the reports name it, so the suppressions below can skip
// exactly those, while leaks in the engine's own code are still reported.

#include <dlfcn.h>

#include <initializer_list>

namespace {

struct KeepDriverLoaded {
    KeepDriverLoaded() {
        for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
                                 "/usr/lib/dri/swrast_dri.so"}) {
            if (dlopen(path, RTLD_LAZY | RTLD_NODELETE)) break;
        }
        // What SDL loads and unloads around the driver: the EGL dispatcher and Mesa's EGL.
        for (const char* name : {"libEGL.so.1", "libEGL_mesa.so.0", "libglapi.so.0", "libGLdispatch.so.0", "libgbm.so.1"}) {
            dlopen(name, RTLD_LAZY | RTLD_NODELETE);
        }
    }
};
const KeepDriverLoaded keepDriverLoaded;

}  // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libEGL_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libgbm.so\n"
           "leak:libEGL.so\n";
}
