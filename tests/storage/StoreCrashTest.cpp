// A kill -9 at any moment of a stream of flushes leaves the state of one
// whole flush: a child rewrites every key with the round number and flushes,
// over and over, and is killed at a random point; every key must then hold
// the same round, the last one it reported or the one after.
#include "engine/storage/KeyValueStore.h"
#include "StoreTestSupport.h"

#include <csignal>
#include <cstdint>
#include <random>

namespace {

using engine::KeyValueStore;
using storetest::TempDir;

constexpr int kKeys = 24;
constexpr int kRounds = 20;
constexpr int kMaxFlushesBeforeKill = 40;

std::string keyName(int j) { return "k_" + std::to_string(j); }

// The child's whole life: write, flush, report, forever.
[[noreturn]] void writeForever(const std::filesystem::path& file, int reportFd) {
    auto store = KeyValueStore::open(file, 0);
    if (!store) ::_exit(1);
    for (std::int64_t round = store->getInt(keyName(0)) + 1;; ++round) {
        for (int j = 0; j < kKeys; ++j) store->setInt(keyName(j), round);
        store->setString("text", std::string(static_cast<std::size_t>(round % 97), 'x'));
        store->flush();
        if (::write(reportFd, &round, sizeof round) != sizeof round) ::_exit(1);
    }
}

TEST(StoreCrash, AKillDuringFlushesLeavesOneWholeFlush) {
    TempDir dir;
    const auto file = dir / "pomerel.db";
    std::mt19937 chance(20261223);
    std::uniform_int_distribution<int> flushesBeforeKill(1, kMaxFlushesBeforeKill);

    for (int attempt = 0; attempt < kRounds; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        int reports[2];
        ASSERT_EQ(::pipe(reports), 0);
        pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ::close(reports[0]);
            writeForever(file, reports[1]);
        }
        ::close(reports[1]);

        const int wanted = flushesBeforeKill(chance);
        std::int64_t lastReported = 0;
        int seen = 0;
        std::int64_t round = 0;
        while (seen < wanted && ::read(reports[0], &round, sizeof round) == sizeof round) {
            lastReported = round;
            ++seen;
        }
        ::kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself after " << seen << " flushes";
        // Reports already in the pipe are flushes that did finish.
        while (::read(reports[0], &round, sizeof round) == sizeof round) lastReported = round;
        ::close(reports[0]);
        ASSERT_EQ(seen, wanted);

        auto store = KeyValueStore::open(file, 0);
        ASSERT_NE(store, nullptr);
        const std::int64_t held = store->getInt(keyName(0));
        for (int j = 1; j < kKeys; ++j) ASSERT_EQ(store->getInt(keyName(j)), held) << keyName(j);
        EXPECT_EQ(store->getString("text").size(), static_cast<std::size_t>(held % 97));
        // The flush it was in when killed may or may not have committed.
        EXPECT_GE(held, lastReported);
        EXPECT_LE(held, lastReported + 1);
    }
}

}  // namespace
