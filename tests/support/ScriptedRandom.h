// The one scripted random source of the tests: the numbers a test pushes,
// in order, then a fallback. Installed with Runtime::useRandom.
#pragma once

#include "engine/core/Random.h"

#include <cstdint>
#include <deque>
#include <initializer_list>

namespace testsupport {

// Hands out the numbers it was given, then `fallback` for ever. With the
// default fallback of 1 nothing wanders: 1 mod 50 and 1 mod 2 are not 0.
class ScriptedRandom final : public engine::Random {
public:
    explicit ScriptedRandom(std::uint32_t fallback = 1) : fallback_(fallback) {}
    void push(std::initializer_list<std::uint32_t> values) { queue_.insert(queue_.end(), values); }
    bool empty() const { return queue_.empty(); }
    void setFallback(std::uint32_t fallback) { fallback_ = fallback; }
    std::uint32_t next() override {
        if (queue_.empty()) return fallback_;
        const std::uint32_t value = queue_.front();
        queue_.pop_front();
        return value;
    }

private:
    std::deque<std::uint32_t> queue_;
    std::uint32_t fallback_;
};

}  // namespace testsupport
