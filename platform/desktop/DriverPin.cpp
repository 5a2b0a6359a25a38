#include "platform/desktop/DriverPin.h"

#include <dlfcn.h>
#include <link.h>

namespace desktop {

std::set<std::string> loadedLibraries() {
    std::set<std::string> out;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            if (info->dlpi_name && info->dlpi_name[0])
                static_cast<std::set<std::string>*>(data)->insert(info->dlpi_name);
            return 0;
        },
        &out);
    return out;
}

void pinLibrariesLoadedSince(const std::set<std::string>& before) {
    for (const std::string& name : loadedLibraries()) {
        if (before.count(name)) continue;
        // Already loaded: this only adds the no-delete mark (the extra reference is kept).
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

}  // namespace desktop
