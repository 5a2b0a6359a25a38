// The settings reader on arbitrary file contents: reading never fails hard, and a key set and
// flushed afterwards reads back from the rewritten file (unless the save said it was not made:
// a file at the size cap has no room for another line).
#include <cstdlib>

#include "engine/runtime/Director.h"
#include "engine/services/FileSettings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::freshDirector();
    bool unsaved = false;
    eng::director().diagnostics().setSink([&](const std::string& text) {
        unsaved = unsaved || text.starts_with("settings not saved");
    });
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
    if (!unsaved && again.getInt("TracedCount_A", 0) != 7) std::abort();
    return 0;
}
