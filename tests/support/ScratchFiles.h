// Files for tests that write to disk: a scratch folder that cleans up after
// itself, whole-file reads and writes, and a JSON file read back as a Value.
#pragma once

#include "engine/core/Value.h"
#include "support/JsonRead.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace testsupport {

// A fresh, empty folder under the temp directory, removed with the object.
// mkdtemp keeps parallel test programs out of each other's folders.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix = "pomerel-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder from " + pattern);
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The whole file; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file's content with `contents`; the folder must exist.
inline void writeFile(const std::filesystem::path& file, const std::string& contents) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << contents;
}

// A JSON file parsed; a null Value and a test failure naming the file when
// it is missing or not JSON.
inline engine::Value readJsonFile(const std::filesystem::path& file) {
    std::string error;
    std::optional<engine::Value> value = parseJson(readFile(file), &error);
    if (!value) {
        ADD_FAILURE() << file << ": " << error;
        return {};
    }
    return *value;
}

}  // namespace testsupport
