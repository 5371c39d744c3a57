// The creature's forms: numbered 1 to 12, one after the other up to form 9,
// where a question chooses one of the three final forms 10, 11 and 12; a
// final form that fills its bar ends in its ending.
#pragma once

namespace forms {

inline constexpr int kCount = 12;
inline constexpr int kFirstFinal = 10;

}  // namespace forms
