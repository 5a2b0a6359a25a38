// The settings reader on arbitrary file contents: reading never fails hard, and a key set and
// flushed afterwards reads back from the rewritten file.
#include <cstdlib>

#include "engine/runtime/Director.h"
#include "engine/services/FileSettings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::freshDirector();
    fuzz::writeInput("settings", data, size);
    const std::string path = (fuzz::scratch() / "settings").string();
    {
        eng::FileSettingsStore store(path);
        store.getBool("SoundOn", true);
        store.getInt("MusicVolume", 100);
        store.setInt("TracedCount_A", 7);
        store.flush();
    }
    eng::FileSettingsStore again(path);
    if (again.getInt("TracedCount_A", 0) != 7) std::abort();
    return 0;
}
