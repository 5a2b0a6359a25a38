#pragma once
// Loading the pack's files for the tests: pictures (stb_image), mp3 (libmpg123),
// property lists (pugixml) and the manifest.

#include <cstdint>
#include <string>
#include <vector>

namespace abc_assets_test {

std::string assetPath(const std::string& name);
bool fileExists(const std::string& name);
std::vector<std::string> manifestNames();
std::vector<std::string> directoryNames();
std::vector<unsigned char> readFile(const std::string& name);

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // row 0 is the top row
    bool ok() const { return width > 0 && height > 0; }
    const unsigned char* at(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
    int alpha(int x, int y) const;  // 0 outside the picture
};
Picture loadPicture(const std::string& name);

struct Sound {
    long rate = 0;
    int channels = 0;
    std::vector<float> samples;  // first channel only, -1..1
    std::string error;
    bool ok() const { return error.empty() && rate > 0 && !samples.empty(); }
    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
};
Sound loadSound(const std::string& name);

bool hasSuffix(const std::string& s, const std::string& suffix);

}  // namespace abc_assets_test
