// The world of the rule classes' tests: a saved state in memory behind an
// engine of its own, and nothing else. The rules are handed the time, so no
// clock is needed; times in the tables are offsets from one fixed moment.
#pragma once

#include "engine/app/Engine.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"

#include <cstdint>
#include <memory>

namespace rules_test {

// 2026-05-28 20:26:40 UTC, far from 2038.
inline constexpr engine::UnixTime kNow{1'780'000'000};

inline engine::UnixTime at(std::int64_t offset) { return kNow + engine::Seconds{offset}; }

class RulesWorld {
public:
    RulesWorld() : store_(engine::KeyValueStore::inMemory()), engine_(parts()) {}

    engine::KeyValueStore& store() { return *store_; }

private:
    engine::EngineParts parts() {
        engine::EngineParts p;
        p.store = store_.get();
        return p;
    }

    std::unique_ptr<engine::KeyValueStore> store_;
    engine::Engine engine_;
};

}  // namespace rules_test
