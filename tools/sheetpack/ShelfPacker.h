// Places rectangles on shelves in a sheet of fixed width: tallest first, so
// the rows stay tight, with a gap between frames so filtering never bleeds.
#pragma once

#include <string>
#include <vector>

namespace sheetpack {

struct Placement {
    std::string name;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
};

struct PackResult {
    std::vector<Placement> placements;  // same order as given
    int sheetWidth = 0;
    int sheetHeight = 0;
    bool ok = false;
    std::string error;
};

// Packs `items` (name, width, height filled in) into a sheet `sheetWidth`
// wide; the height grows as needed. Fails when an item is wider than the
// sheet or has no size.
PackResult pack(std::vector<Placement> items, int sheetWidth, int gap);

}  // namespace sheetpack
