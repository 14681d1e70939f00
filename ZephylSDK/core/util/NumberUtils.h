#pragma once
#include <cstdint>

namespace QuillfenZephylSDK {

class NumberUtils {
public:
    // Number of 1 bits of a positive n; 0 for n <= 0.
    static int GetPopCount(int n) {
        if (n <= 0) return 0;
        int count = 0;
        for (uint32_t v = uint32_t(n); v; v &= v - 1) ++count;
        return count;
    }
    // Smallest power of two not below n (1 for n <= 1); n must not exceed 2^30.
    static int CeilToPowerOfTwo(int n) {
        int p = 1;
        while (p < n && p < (1 << 30)) p <<= 1;
        return p;
    }
    // Largest power of two not above n (1 for 0 and 1); n must not be negative.
    static int FloorToPowerOfTwo(int n) {
        int p = 1;
        while (p <= n / 2) p <<= 1;
        return p;
    }
};

} // namespace QuillfenZephylSDK
