// Helpers for the drawing tests: the fixture content tree, the plain colours
// the fixture pictures are painted in, and counting the lines the engine logs
// while a piece of code runs.
#pragma once

#include "engine/core/Geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace rendertest {

inline const std::string kRenderFixtures = std::string(POMEREL_TEST_FIXTURES) + "/render";
inline const std::string kListFixtures = std::string(POMEREL_TEST_FIXTURES) + "/lists";

inline constexpr engine::Color4 kBlack{0, 0, 0, 255};
inline constexpr engine::Color4 kRed{255, 0, 0, 255};
inline constexpr engine::Color4 kGreen{0, 255, 0, 255};
inline constexpr engine::Color4 kBlue{0, 0, 255, 255};
inline constexpr engine::Color4 kWhite{255, 255, 255, 255};
inline constexpr engine::Color4 kMagenta{255, 0, 255, 255};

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
