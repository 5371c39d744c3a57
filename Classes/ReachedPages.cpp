// Counts the reached forms from the saved flags.
#include "ReachedPages.h"

#include "GameManager.h"

#include "engine/app/Engine.h"
#include "engine/storage/KeyValueStore.h"

#include <string>

// Walks the forms in ascending order, numbering reached ones from 0. With 1, 3 and 5 reached,
// find(3) gives page 1 and lastPage 2. An unreached form leaves page at its default.
ReachedPages ReachedPages::find(int form) {
    engine::KeyValueStore& store = engine::Engine::current().store();
    ReachedPages pages;
    int count = 0;
    for (int k = 1; k <= GameManager::kFormCount; ++k) {
        if (!store.getBool("OTYR_" + std::to_string(k))) continue;
        if (k == form) pages.page = count;
        ++count;
    }
    pages.lastPage = count > 0 ? count - 1 : 0;
    return pages;
}
