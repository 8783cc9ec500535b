/*
 * Finds the plugin that holds the driver's vtable and compares the address it resolves for the
 * symbol with the program's own.
 */
#include "platform/driverlibrary.h"

#include <dlfcn.h>

namespace platform {

bool DriverCallsOurLibrary(const QSqlDriver* driver, const char* symbol, const void* ours) {
    Dl_info plugin{};
    if (!driver || !dladdr(*reinterpret_cast<void* const*>(driver), &plugin) || !plugin.dli_fname)
        return false;
    // RTLD_NOLOAD takes a handle only on a library already in memory, so asking loads nothing;
    // dlclose gives that handle back.
    void* loaded = dlopen(plugin.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (!loaded)
        return false;
    const bool same = dlsym(loaded, symbol) == ours;
    dlclose(loaded);
    return same;
}

} // namespace platform
