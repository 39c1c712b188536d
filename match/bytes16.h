// Sixteen bytes at a time, for the loops that look at every byte of the five books (reading a
// book file, folding a verse for matching). The compiler's own vectors, so that the same code
// builds on every processor: one instruction per sixteen bytes where the processor has them,
// plain byte operations where it has not.
#pragma once

#include <cstdint>
#include <cstring>

namespace bytes16 {

using block = unsigned char __attribute__((vector_size(16)));

// Sixteen bytes from p, which need not be aligned.
inline block
load(const char *p)
{
    block b;
    std::memcpy(&b, p, sizeof b);
    return b;
}

inline void
store(char *p, block b)
{
    std::memcpy(p, &b, sizeof b);
}

// Each byte as a mask: 0xFF where the test holds, 0 where it does not.
inline block
equal(block b, unsigned char c)
{
    return reinterpret_cast<block>(b == c);
}

// Bytes from low to low + count - 1 (count at most 128).
inline block
within(block b, unsigned char low, unsigned char count)
{
    return reinterpret_cast<block>(static_cast<block>(b - low) < count);
}

// Whether any byte of a mask is set.
inline bool
any(block m)
{
    std::uint64_t half[2];
    std::memcpy(half, &m, sizeof half);
    return (half[0] | half[1]) != 0;
}

// The place of the first byte set in a mask, 16 when none is.
inline int
first(block m)
{
    std::uint64_t half[2];
    std::memcpy(half, &m, sizeof half);
    for (int k = 0; k < 2; k++) {
        if (half[k] == 0)
            continue;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        return k * 8 + __builtin_ctzll(half[k]) / 8;
#else
        return k * 8 + __builtin_clzll(half[k]) / 8;
#endif
    }
    return 16;
}

} // namespace bytes16
