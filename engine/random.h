#pragma once
// The game's one source of randomness: a seeded generator so that a run
// (and every test) can be replayed exactly with the same seed.
#include <cstdint>
#include <random>

namespace vz {

class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // Whole number in [a, b], both ends included; a when b < a.
    int range(int a, int b) {
        if (b <= a) return a;
        return std::uniform_int_distribution<int>(a, b)(gen_);
    }
    // [0, 1)
    double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

private:
    std::mt19937_64 gen_;
};

}  // namespace vz
