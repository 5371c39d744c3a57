// The creature's forms: numbered 1 to 12, one after the other up to form 9,
// where a question chooses one of the three final forms 10, 11 and 12; a
// final form that fills its bar ends in its ending. The saved state's table
// fixes the numbers (its families of keys run over them).
#pragma once

#include "save/SaveKeys.h"

namespace forms {

inline constexpr int kFirst = 1;
inline constexpr int kCount = SaveKeys::kForms;
// Its evolution asks the question that chooses the final form.
inline constexpr int kQuestion = 9;
inline constexpr int kFirstFinal = SaveKeys::kFirstFinalForm;
inline constexpr int kLastFinal = kCount;

inline constexpr bool isFinal(int form) { return form >= kFirstFinal; }

}  // namespace forms
