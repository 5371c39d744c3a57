// Text between the game (UTF-8) and the JVM's string constructor, which takes
// "modified" UTF-8: characters beyond the first 65536 as two three-byte
// surrogate halves, and the zero character as two bytes. Handing it plain
// UTF-8 garbles emoji and makes a checking JVM abort on a stray byte, so
// every text is converted on its way in and out.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Plain UTF-8 to modified UTF-8. A byte that starts no valid character
// becomes U+FFFD, so the result is always well formed.
std::string toModifiedUtf8(std::string_view utf8);

// Modified UTF-8 (as the JVM hands it out) back to plain UTF-8: surrogate
// pairs join into one character, an unpaired half becomes U+FFFD.
std::string fromModifiedUtf8(std::string_view modified);

}  // namespace platform
