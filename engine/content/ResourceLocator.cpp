// Content lookup: each search path first, then the root. Names come from
// content lists and game code, so anything that could reach outside the
// content tree is refused rather than resolved.
#include "engine/content/ResourceLocator.h"

#include "engine/core/Log.h"

#include <system_error>

namespace engine {

namespace {

bool isRegularFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

ResourceLocator::ResourceLocator(std::filesystem::path root) : root_(std::move(root)) {}

bool ResourceLocator::isSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> ResourceLocator::find(const std::string& name) const {
    if (!isSafeName(name)) {
        logOnce("refused resource name \"" + name + "\"");
        return std::nullopt;
    }
    for (const auto& folder : searchPaths_) {
        auto candidate = root_ / folder / name;
        if (isRegularFile(candidate)) return candidate;
    }
    auto candidate = root_ / name;
    if (isRegularFile(candidate)) return candidate;
    return std::nullopt;
}

}  // namespace engine
