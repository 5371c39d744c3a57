// Shared helpers of the content check: finding a content name in the built
// tree the way the game does ("Images/" first, then the root), reading a
// picture's size from its PNG header, and reading the sprite sheet.
#pragma once

#include "app/ContentCatalog.h"
#include "engine/content/PropertyList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace content {

namespace fs = std::filesystem;

inline fs::path root() { return fs::path(POMEREL_RESOURCES); }

// The file a name reaches, searched as the game's locator does.
inline std::optional<fs::path> find(const std::string& name) {
    for (const fs::path& candidate : {root() / "Images" / name, root() / name}) {
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Size& size) {
    return out << size.width << " x " << size.height;
}

// Width and height from a PNG's header; nothing when it is not a PNG.
inline std::optional<Size> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, header)) return std::nullopt;
    auto word = [&](int at) {
        return static_cast<int>((std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
                                (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]});
    };
    return Size{word(16), word(20)};
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Sheet {
    std::string problem;  // empty when the sheet was read
    Size size;
    std::map<std::string, Rect> frames;
};

// The sprite sheet listed by `list`: its picture's size and its frames.
inline Sheet readSheet(const fs::path& list) {
    Sheet s;
    engine::PropertyListError error;
    auto value = engine::readPropertyListFile(list, &error);
    if (!value) {
        s.problem = error.message;
        return s;
    }
    auto picture = list.parent_path() / (*value)["texture"].asString();
    auto size = pngSize(picture);
    if (!size) {
        s.problem = "the sheet picture " + picture.string() + " is not a readable PNG";
        return s;
    }
    s.size = *size;
    for (const auto& [name, entry] : (*value)["frames"].asDictionary()) {
        s.frames[name] = Rect{static_cast<int>(entry["x"].asInt()), static_cast<int>(entry["y"].asInt()),
                              static_cast<int>(entry["w"].asInt()), static_cast<int>(entry["h"].asInt())};
    }
    return s;
}

// The sprite sheet of Images/`folder` ("" for the Japanese one, "en" for the
// English one), read once.
inline const Sheet& sheetIn(const fs::path& folder) {
    static std::map<fs::path, Sheet> sheets;
    if (auto known = sheets.find(folder); known != sheets.end()) return known->second;
    Sheet& s = sheets[folder];
    const fs::path list = root() / "Images" / folder / "image.plist";
    if (!fs::is_regular_file(list)) {
        s.problem = "image.plist is missing from " + (root() / "Images" / folder).string();
        return s;
    }
    s = readSheet(list);
    return s;
}

inline const Sheet& sheet() {
    static const Sheet loaded = [] {
        auto list = find("image.plist");
        if (!list) {
            Sheet s;
            s.problem = "image.plist is missing from " + root().string();
            return s;
        }
        return readSheet(*list);
    }();
    return loaded;
}

// The size of a frame or of a picture file; nothing when it is missing.
inline std::optional<Size> sizeOf(const std::string& name) {
    if (auto frame = sheet().frames.find(name); frame != sheet().frames.end()) {
        return Size{frame->second.w, frame->second.h};
    }
    if (auto file = find(name)) return pngSize(*file);
    return std::nullopt;
}

inline const engine::Value& listRoot(const std::string& listName) {
    static std::map<std::string, engine::Value> cache;
    auto known = cache.find(listName);
    if (known != cache.end()) return known->second;
    engine::Value value;
    if (auto file = find(listName)) {
        if (auto read = engine::readPropertyListFile(*file)) value = std::move(*read);
    }
    return cache[listName] = std::move(value);
}

}  // namespace content
