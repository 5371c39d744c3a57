// Small files the shell's tests write into a scratch content root: PNG
// pictures of a given size and one colour, and text files.
#pragma once

#include "support/ScratchFiles.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace shelltest {

using testsupport::ScratchFolder;

// Writes an RGBA PNG of `width` × `height` filled with one colour.
void writePng(const std::filesystem::path& file, int width, int height, std::uint32_t rgba);
// Writes a text file, making its folders first.
void writeText(const std::filesystem::path& file, const std::string& text);

}  // namespace shelltest
