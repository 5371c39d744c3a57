// Writes the sheet's property list: the sheet picture's name and every
// frame's rectangle, in the XML form the game's frame cache reads.
#pragma once

#include "ShelfPacker.h"

#include <string>
#include <vector>

namespace sheetpack {

std::string sheetListXml(const std::string& textureName, const std::vector<Placement>& placements);

}  // namespace sheetpack
