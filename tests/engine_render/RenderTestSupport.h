// Helpers for the drawing tests: the fixture content tree and counting the
// lines the engine logs while a piece of code runs.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace rendertest {

inline const std::string kRenderFixtures = std::string(POMEREL_TEST_FIXTURES) + "/render";
inline const std::string kListFixtures = std::string(POMEREL_TEST_FIXTURES) + "/lists";

// What `body` wrote to stderr.
inline std::string stderrOf(const std::function<void()>& body) {
    testing::internal::CaptureStderr();
    body();
    return testing::internal::GetCapturedStderr();
}

inline int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace rendertest
