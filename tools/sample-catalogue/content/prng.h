#pragma once

// A small deterministic generator (splitmix64): the catalogue must be the same
// on every run and every platform, which std distributions do not promise.

#include <cstdint>
#include <vector>

namespace sample {

class Prng
{
public:
    explicit Prng(std::uint64_t seed) : _state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 … bound-1 (bound > 0).
    int below(int bound) { return int(next() % std::uint64_t(bound)); }
    // lo … hi inclusive.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool percent(int chance) { return below(100) < chance; }
    double unit() { return double(next() >> 11) / double(1ull << 53); }

    template <typename T>
    const T &pick(const std::vector<T> &items) { return items[std::size_t(below(int(items.size())))]; }

private:
    std::uint64_t _state;
};

} // namespace sample
