// What a save costs: writing 1, 10 or 100 keys and flushing them to the
// SQLite file (one durable transaction each time), and opening a store that
// holds 100 keys, as the game does at start-up.
#include "engine/storage/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A temporary folder for one benchmark, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pomerel-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::filesystem::path file() const { return path_ / "pomerel.db"; }
    bool ok() const { return !path_.empty(); }

private:
    std::filesystem::path path_;
};

std::string keyName(std::int64_t i) { return "R8YU_" + std::to_string(i); }

void BM_StoreWriteAndFlush(benchmark::State& state) {
    ScratchFolder folder;
    auto store = folder.ok() ? engine::KeyValueStore::open(folder.file(), 0) : nullptr;
    if (!store) {
        state.SkipWithError("could not open a store");
        return;
    }
    const std::int64_t keys = state.range(0);
    std::int64_t round = 0;
    for (auto _ : state) {
        ++round;
        for (std::int64_t k = 0; k < keys; ++k) store->setInt(keyName(k), round);
        store->flush();
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_StoreWriteAndFlush)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_StoreOpenWith100Keys(benchmark::State& state) {
    ScratchFolder folder;
    if (!folder.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        auto store = engine::KeyValueStore::open(folder.file(), 0);
        if (!store) {
            state.SkipWithError("could not create the store");
            return;
        }
        for (std::int64_t k = 0; k < 100; ++k) store->setInt(keyName(k), k);
        store->flush();
    }
    for (auto _ : state) {
        auto store = engine::KeyValueStore::open(folder.file(), 0);
        benchmark::DoNotOptimize(store);
        if (!store || store->getInt(keyName(99)) != 99) {
            state.SkipWithError("the store lost its keys");
            return;
        }
    }
}
BENCHMARK(BM_StoreOpenWith100Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
