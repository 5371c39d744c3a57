// The one random source of the game: uniformly distributed unsigned 32-bit
// numbers. Injectable so that headless runs with a fixed seed are repeatable.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    virtual ~Random() = default;
    virtual std::uint32_t next() = 0;
};

class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    std::uint32_t next() override { return static_cast<std::uint32_t>(engine_()); }

private:
    std::mt19937 engine_;
};

}  // namespace engine
