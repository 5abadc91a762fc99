// Linked into the executables of the sanitizer build only.
//
// LeakSanitizer looks for leaks when the process exits. By then the window's teardown has unloaded
// the GL driver (Mesa's libGLX_mesa and its dri driver), so blocks that only the driver's globals
// pointed at are reported as leaks from a module with no name, which no suppression can match. In
// this build a shared library therefore stays loaded until exit: its globals are still scanned, and
// what a library really leaks is reported under its own name (tools/lsan.supp lists those we accept).
#include <dlfcn.h>

extern "C" int dlclose(void*) noexcept { return 0; }
