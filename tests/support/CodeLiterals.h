// The string literals of the game's own sources, comments left out, for the
// checks of what the code shows the player: plain literals ("…", u8"…",
// L"…"), raw literals (R"x(…)x") and character literals are told apart from
// comments, so a quote inside a comment or a "//" inside a literal is never
// taken for the other.
#pragma once

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

struct CodeLiteral {
    std::filesystem::path file;
    int line = 0;
    std::string text;  // as written between the quotes, escapes untouched
};

// The literals of one source text.
inline std::vector<CodeLiteral> literalsIn(const std::string& source, const std::filesystem::path& file = {}) {
    std::vector<CodeLiteral> found;
    int line = 1;
    std::size_t i = 0;
    auto advance = [&](std::size_t to) {
        for (; i < to && i < source.size(); ++i)
            if (source[i] == '\n') ++line;
    };
    while (i < source.size()) {
        const char c = source[i];
        const char next = i + 1 < source.size() ? source[i + 1] : '\0';
        if (c == '/' && next == '/') {
            advance(source.find('\n', i));
        } else if (c == '/' && next == '*') {
            const std::size_t end = source.find("*/", i + 2);
            advance(end == std::string::npos ? source.size() : end + 2);
        } else if (c == 'R' && next == '"' && (i == 0 || !(std::isalnum(static_cast<unsigned char>(source[i - 1])) ||
                                                         source[i - 1] == '_'))) {
            const std::size_t open = source.find('(', i + 2);
            if (open == std::string::npos) break;
            const std::string closing = ")" + source.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = source.find(closing, open);
            const std::size_t stop = end == std::string::npos ? source.size() : end;
            found.push_back({file, line, source.substr(open + 1, stop - open - 1)});
            advance(stop + closing.size());
        } else if (c == '"' || c == '\'') {
            std::size_t j = i + 1;
            while (j < source.size() && source[j] != c && source[j] != '\n') j += source[j] == '\\' ? 2 : 1;
            if (c == '"') found.push_back({file, line, source.substr(i + 1, j - i - 1)});
            advance(j + 1);
        } else {
            advance(i + 1);
        }
    }
    return found;
}

// The literals of every .cpp and .h file below each of `folders`.
inline std::vector<CodeLiteral> literalsBelow(const std::vector<std::filesystem::path>& folders) {
    std::vector<CodeLiteral> found;
    for (const std::filesystem::path& folder : folders) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            const auto extension = entry.path().extension();
            if (extension != ".cpp" && extension != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream source;
            source << in.rdbuf();
            for (CodeLiteral& literal : literalsIn(source.str(), entry.path())) found.push_back(std::move(literal));
        }
    }
    return found;
}

}  // namespace testsupport
