// Small files the shell's tests write into a scratch content root: PNG
// pictures of a given size and one colour, and text files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace shelltest {

// A fresh empty folder under the system's temporary folder, removed with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes an RGBA PNG of `width` × `height` filled with one colour.
void writePng(const std::filesystem::path& file, int width, int height, std::uint32_t rgba);
void writeText(const std::filesystem::path& file, const std::string& text);

}  // namespace shelltest
