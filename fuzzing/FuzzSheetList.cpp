// Fuzzes reading a sprite-sheet list: any property list gives a sheet with
// valid frame rectangles or a message, never a crash.
#include "engine/content/PropertyList.h"
#include "engine/render/SheetList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    const std::optional<engine::Value> root = engine::parsePropertyList(xml, "image.plist");
    if (!root) return 0;
    std::string problem;
    const std::optional<engine::SheetList> sheet = engine::readSheetList(*root, "Images/image.plist", &problem);
    if (!sheet) return 0;
    for (const engine::SheetFrame& frame : sheet->frames) {
        if (!(frame.rect.size.width > 0) || !(frame.rect.size.height > 0)) std::abort();
        if (frame.rect.origin.x < 0 || frame.rect.origin.y < 0) std::abort();
    }
    return 0;
}
