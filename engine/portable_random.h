#pragma once
// A random stream that deals the same numbers from the same seed on every
// standard library: xoshiro256** seeded by splitmix64, an unbiased range
// reduction of our own and a double from the top 53 bits. The standard
// distributions differ between libstdc++ and libc++, so anything players
// must share across platforms (the daily battle's racks) draws from this.
#include <cstdint>

namespace vz {

class PortableRandom {
public:
    explicit PortableRandom(uint64_t seed = 1) { this->seed(seed); }
    void seed(uint64_t s);
    // The next raw 64 bits.
    uint64_t next();
    // Whole number in [a, b], both ends included; a when b <= a.
    int range(int a, int b);
    // [0, 1), a multiple of 2^-53.
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

private:
    uint64_t s_[4] = {};
};

// One step of splitmix64 over `state`: also how other seeds are mixed.
uint64_t splitmix64(uint64_t& state);

}  // namespace vz
