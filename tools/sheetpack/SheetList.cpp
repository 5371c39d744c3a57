// The sheet's property list as XML text.
#include "SheetList.h"

#include <algorithm>
#include <sstream>

namespace sheetpack {

namespace {

// Turns placements into property list text: the texture's name first, then one dictionary per
// frame with its rectangle. sheetListXml passes both kinds of name through escaped, so an
// ampersand or angle bracket in a file name cannot break the XML. Quotes stay as they are, because
// names appear only as element text.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string sheetListXml(const std::string& textureName, const std::vector<Placement>& placements) {
    std::vector<const Placement*> sorted;
    // Sorting pointers leaves the caller's vector in its own order and copies no Placement.
    for (const auto& p : placements) sorted.push_back(&p);
    // With distinct names, the text does not depend on the order the placements arrive in.
    std::sort(sorted.begin(), sorted.end(), [](const Placement* a, const Placement* b) { return a->name < b->name; });

    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<plist version=\"1.0\">\n<dict>\n"
        << "  <key>texture</key><string>" << escaped(textureName) << "</string>\n"
        << "  <key>frames</key>\n  <dict>\n";
    for (const Placement* p : sorted) {
        out << "    <key>" << escaped(p->name) << "</key><dict>"
            << "<key>x</key><integer>" << p->x << "</integer>"
            << "<key>y</key><integer>" << p->y << "</integer>"
            << "<key>w</key><integer>" << p->width << "</integer>"
            << "<key>h</key><integer>" << p->height << "</integer></dict>\n";
    }
    out << "  </dict>\n</dict>\n</plist>\n";
    return out.str();
}

}  // namespace sheetpack
