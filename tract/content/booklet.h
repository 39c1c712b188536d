// The booklet Velmaris: its pages in the page markup, the page count and the contents table.
#pragma once

#include <cstdint>

// The page texts, index 0..npages-1 for pages 1..npages: NUL-terminated code page 437 bytes.
extern const char *const pagetab[];
// The number of pages.
extern const std::int16_t npages;

// One chapter on the contents screen.
struct tocentry {
    std::uint8_t page; // the page on which the chapter starts
    const char *title; // its title, at most 26 (left) or 27 (right) characters
};

constexpr int tocrows = 19;
// The chapters row by row, left cell first: read down the left column, then the right one.
extern const tocentry toc[tocrows][2];
