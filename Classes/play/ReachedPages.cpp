// Counts the reached forms from the saved flags.
#include "play/ReachedPages.h"

#include "app/GameManager.h"
#include "save/SaveKeys.h"

// Walks the forms in order, counting the reached ones: with forms 1, 3 and 4 reached, form 3 is
// page 1 and the last page is 2.
ReachedPages ReachedPages::find(int form) {
    ReachedPages pages;
    int count = 0;
    for (int k = 1; k <= GameManager::kFormCount; ++k) {
        if (!SaveKeys::formReached(k).get()) continue;
        if (k == form) pages.page = count;
        ++count;
    }
    pages.lastPage = count > 0 ? count - 1 : 0;
    return pages;
}
