#pragma once
// Shared by the fuzz targets: a private scratch folder that serves as the asset folder, and a
// fresh, quiet director for every input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

// Made on first use, removed when the process exits.
const std::filesystem::path& scratch();
// A fresh director whose assets are read from scratch(), with warnings kept off stderr.
void freshDirector();
// Writes the input as scratch()/name.
void writeInput(const std::string& name, const uint8_t* data, std::size_t size);

}  // namespace fuzz
