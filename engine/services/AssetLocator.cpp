#include <filesystem>
#include <fstream>

#include "engine/runtime/Director.h"
#include "engine/services/Services.h"

namespace eng {

namespace {

// Only bare file names: nothing that could name a path outside the asset folder.
bool acceptable(const std::string& name) {
    if (name.empty()) return false;
    if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return false;
    return name.find("..") == std::string::npos;
}

}  // namespace

bool AssetLocator::exists(const std::string& name) const {
    if (!acceptable(name)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(root_) / name, ec);
}

bool AssetLocator::read(const std::string& name, std::vector<uint8_t>& out) {
    out.clear();
    if (readHook_) readHook_(name);
    if (exists(name)) {
        std::ifstream in(std::filesystem::path(root_) / name, std::ios::binary);
        if (in) {
            out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (!in.bad()) return true;
            out.clear();
        }
    }
    director().diagnostics().warnOnce("missing asset: " + name);
    return false;
}

}  // namespace eng
