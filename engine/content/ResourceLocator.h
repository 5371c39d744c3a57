// Finds content files by name under the content root. Names are looked up
// under each search path in order ("Images" first), then under the root
// itself. A name can never leave the root: absolute paths and ".." parts are
// refused with a log line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ResourceLocator {
public:
    explicit ResourceLocator(std::filesystem::path root = {});
    const std::filesystem::path& root() const { return root_; }
    void setRoot(std::filesystem::path root) { root_ = std::move(root); }
    void setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The full path of an existing file, or nothing (missing or refused).
    std::optional<std::filesystem::path> find(const std::string& name) const;
    // Whether `name` is a safe relative resource name.
    static bool isSafeName(const std::string& name);

private:
    std::filesystem::path root_;
    std::vector<std::string> searchPaths_;
};

}  // namespace engine
