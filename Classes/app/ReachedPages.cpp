// Counts the reached forms from the saved flags.
#include "app/ReachedPages.h"

#include "app/GameWords.h"
#include "save/SaveKeys.h"

// Numbers the reached forms from 0 in form order, so a page is a position among them and not a
// form number. With forms 1, 3 and 7 reached, form 3 is page 1 and lastPage is 2. The two lookups
// must skip and count alike to stay inverse, and the flags are read again on each call.
ReachedPages ReachedPages::find(int form) {
    ReachedPages pages;
    int count = 0;
    for (int k = 1; k <= SaveKeys::kForms; ++k) {
        if (!SaveKeys::formReached(k).get()) continue;
        if (k == form) pages.page = count;
        ++count;
    }
    pages.lastPage = count > 0 ? count - 1 : 0;
    return pages;
}

int ReachedPages::formOfPage(int page) {
    int count = 0;
    for (int form = 1; form <= SaveKeys::kForms; ++form) {
        if (!SaveKeys::formReached(form).get()) continue;
        if (count == page) return form;
        ++count;
    }
    // A negative page or one past the last ends here; 0 is free because forms start at 1.
    return 0;
}

std::string ReachedPages::progressText() {
    int reached = 0;
    for (int form = 1; form <= SaveKeys::kForms; ++form) {
        if (SaveKeys::formReached(form).get()) ++reached;
    }
    // Single precision on purpose: it fixes how the percentage rounds.
    const int percent = static_cast<int>(static_cast<float>(reached) / static_cast<float>(SaveKeys::kForms) * 100.0f);
    return GameWords::filled(GameWords::text("Progress"), percent);
}
