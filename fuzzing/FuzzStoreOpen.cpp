// Fuzzes opening a saved state from an arbitrary file: the store opens (the
// file set aside when it is not ours or damaged), refuses with a message, or
// says it is locked or cannot be written; it never crashes, and what it opens reads and saves.
#include "engine/storage/KeyValueStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

// The mark of the seed saved state, which ./fuzz has the game write ("Pomr"),
// so that inputs near it are read as our own files, not set aside.
constexpr std::int64_t kSeedMark = 0x506F6D72;

void removeScratch();

// In memory where the system has a memory file system: every open syncs.
const std::filesystem::path& scratchFolder() {
    // Made before the clean-up below is registered, so it outlives it.
    static std::filesystem::path folder;
    if (folder.empty()) {
        std::error_code ec;
        const std::filesystem::path parent = std::filesystem::is_directory("/dev/shm", ec)
                                                 ? std::filesystem::path("/dev/shm")
                                                 : std::filesystem::temp_directory_path();
        folder = parent / ("pomerel-fuzz-store-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::atexit(removeScratch);
    }
    return folder;
}

void removeScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = scratchFolder();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove(entry.path(), ec);
    const std::filesystem::path file = folder / "pomerel.db";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The store's lines about set-aside files are expected: the runner
    // closes the target's standard error (-close_fd_mask=2).
    try {
        std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::open(file, 1, kSeedMark);
        if (store) {
            for (const engine::StoredEntry& entry : store->entries()) {
                (void)store->getBool(entry.key);
                (void)store->getInt(entry.key);
                (void)store->getFloat(entry.key);
                (void)store->getString(entry.key);
            }
            store->setInt("O7ES", 2);
            store->flush();
        }
    } catch (const engine::StoreLockedError&) {
    } catch (const engine::StoreUnwritableError&) {
    }
    return 0;
}
