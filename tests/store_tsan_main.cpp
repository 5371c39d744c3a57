// Built with ThreadSanitizer on its own (see store_tsan.cmake): two threads
// hammer one saved state with writes, reads and flushes, the way the game's
// thread and the host's share callback do. Any data race fails the run;
// the final check makes sure both threads' last writes were committed.
#include "engine/storage/KeyValueStore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

constexpr int kRounds = 300;

int fail(const char* what) {
    std::fprintf(stderr, "store_tsan: %s\n", what);
    return 1;
}

// The game's side: many keys, read back at once, flushed every few writes.
void gameThread(engine::KeyValueStore& store) {
    for (int i = 0; i < kRounds; ++i) {
        store.setInt("NNNA", i);
        store.setFloat("OUIK", static_cast<float>(i) * 0.5f);
        store.setString("SVV6I", std::to_string(i));
        if (store.getInt("NNNA") < 0) std::abort();
        (void)store.getBool("OEDS");
        (void)store.entries();
        if (i % 3 == 0) store.flush();
    }
    store.flush();
}

// The host's side: the share-finished callback.
void hostThread(engine::KeyValueStore& store) {
    for (int i = 0; i < kRounds; ++i) {
        store.setBool("OEDS", i % 2 == 0);
        store.setInt("HOST", i);
        store.flush();
        (void)store.getString("SVV6I");
    }
}

}  // namespace

int main() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pomerel-tsan-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return fail("no temporary folder");
    const std::filesystem::path dir = pattern;
    const std::filesystem::path file = dir / "pomerel.db";
    int result = 0;
    {
        auto store = engine::KeyValueStore::open(file, 0);
        if (!store) return fail("the store did not open");
        std::thread game(gameThread, std::ref(*store));
        std::thread host(hostThread, std::ref(*store));
        game.join();
        host.join();
    }
    {
        auto store = engine::KeyValueStore::open(file, 0);
        if (!store) {
            result = fail("the store did not reopen");
        } else if (store->getInt("NNNA") != kRounds - 1 || store->getInt("HOST") != kRounds - 1 ||
                   store->getBool("OEDS") != ((kRounds - 1) % 2 == 0)) {
            result = fail("a committed write was lost");
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (result == 0) std::puts("store_tsan: two threads, no race, nothing lost");
    return result;
}
