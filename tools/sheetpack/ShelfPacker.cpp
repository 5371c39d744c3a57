// Shelf packing of the sheet's frames.
#include "ShelfPacker.h"

#include <algorithm>
#include <numeric>

namespace sheetpack {

// Checks every item first, then fills rows from left to right, going through a sorted index list
// so that the returned placements keep the input order. A failed check returns with `ok` false and
// no placements. The gap also runs along the sheet's edges.
PackResult pack(std::vector<Placement> items, int sheetWidth, int gap) {
    PackResult result;
    for (const auto& item : items) {
        if (item.width <= 0 || item.height <= 0) {
            result.error = "frame \"" + item.name + "\" has no size";
            return result;
        }
        // At width 2048 and gap 2 the widest frame allowed is 2044. This guarantees that a frame
        // fits on a fresh shelf, so the wrap below needs no second test.
        if (item.width + 2 * gap > sheetWidth) {
            result.error = "frame \"" + item.name + "\" is wider than the sheet (" + std::to_string(item.width) +
                           " > " + std::to_string(sheetWidth - 2 * gap) + ")";
            return result;
        }
    }
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Tallest first, then by name so the same frames always give the same sheet.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (items[a].height != items[b].height) return items[a].height > items[b].height;
        return items[a].name < items[b].name;
    });
    int shelfY = gap;
    int shelfHeight = 0;
    int cursorX = gap;
    for (size_t index : order) {
        Placement& item = items[index];
        // At width 100 and gap 2, a frame 60 wide moves the cursor to 64; one 40 wide would then
        // need 106, so it opens a new shelf.
        if (cursorX + item.width + gap > sheetWidth) {
            shelfY += shelfHeight + gap;
            shelfHeight = 0;
            cursorX = gap;
        }
        item.x = cursorX;
        item.y = shelfY;
        cursorX += item.width + gap;
        shelfHeight = std::max(shelfHeight, item.height);
    }
    result.sheetWidth = sheetWidth;
    result.sheetHeight = shelfY + shelfHeight + gap;
    // Rounds the height up to a multiple of 4: 33 becomes 36, and 36 stays.
    result.sheetHeight = (result.sheetHeight + 3) / 4 * 4;
    result.placements = std::move(items);
    result.ok = true;
    return result;
}

}  // namespace sheetpack
