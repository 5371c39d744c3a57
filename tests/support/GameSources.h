// The code of the game as text, for tests that hold the sources to a rule
// of the tree (a key or an event is named only in its table): every .cpp and
// .h below the given folders of the repo, with comments taken out so that a
// name in a comment counts for nothing.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>

namespace testsupport {

// The source without its comments; string literals are kept whole.
inline std::string withoutComments(const std::string& text) {
    std::string out;
    bool inString = false;
    bool inBlock = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (inBlock) {
            if (c == '*' && next == '/') {
                inBlock = false;
                ++i;
            }
            continue;
        }
        if (inString) {
            out += c;
            if (c == '\\' && next)
                out += text[++i];
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '/' && next == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            out += '\n';
            continue;
        }
        if (c == '/' && next == '*') {
            inBlock = true;
            ++i;
            continue;
        }
        if (c == '"') inString = true;
        out += c;
    }
    return out;
}

// Path -> source without comments, for every .cpp and .h below `folders`
// (relative to the repo).
inline std::map<std::filesystem::path, std::string> sourcesUnder(std::initializer_list<const char*> folders) {
    namespace fs = std::filesystem;
    std::map<fs::path, std::string> sources;
    for (const char* folder : folders) {
        for (const auto& file : fs::recursive_directory_iterator(fs::path(POMEREL_SOURCE_DIR) / folder)) {
            const auto extension = file.path().extension();
            if (extension != ".cpp" && extension != ".h") continue;
            std::ifstream in(file.path());
            std::stringstream text;
            text << in.rdbuf();
            sources[file.path()] = withoutComments(text.str());
        }
    }
    return sources;
}

}  // namespace testsupport
