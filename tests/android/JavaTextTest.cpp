// Texts on their way to and from the JVM's string constructor: characters
// beyond the basic plane as surrogate halves, the zero character as two
// bytes, and broken input as U+FFFD, never as bytes a checking JVM rejects.
#include "android/JavaText.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* what;
    std::string plain;
    std::string modified;
};

TEST(JavaTextTest, PlainAndModifiedUtf8) {
    using namespace std::string_literals;
    const TextCase cases[] = {
        {"ascii", "Pomerel 1.0", "Pomerel 1.0"},
        {"japanese", "進化したよ", "進化したよ"},
        {"emoji as two halves", "\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80"},
        {"zero as two bytes", "a\0b"s, "a\xC0\x80" "b"},
        {"empty", "", ""},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(platform::toModifiedUtf8(c.plain), c.modified) << c.what;
        EXPECT_EQ(platform::fromModifiedUtf8(c.modified), c.plain) << c.what;
    }
}

TEST(JavaTextTest, BrokenInputBecomesReplacementCharacters) {
    const TextCase cases[] = {
        {"stray byte", "a\xFF" "b", "a\xEF\xBF\xBD" "b"},
        {"cut-off character, one per byte", "\xE3\x81", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"cut-off before more text", "\xE3\x81" "x", "\xEF\xBF\xBD\xEF\xBF\xBD" "x"},
        {"overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"encoded surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(platform::toModifiedUtf8(c.plain), c.modified) << c.what;
    EXPECT_EQ(platform::fromModifiedUtf8("\xED\xA0\xBD" "x"), "\xEF\xBF\xBD" "x") << "unpaired high half";
    EXPECT_EQ(platform::fromModifiedUtf8("\xED\xB8\x80"), "\xEF\xBF\xBD") << "unpaired low half";
}

}  // namespace
