// sheetpack: the content build's sprite-sheet packer.
//   sheetpack OUT.plist OUT.png LIST.txt [WIDTH]
// LIST.txt names one frame picture per line; each frame is called by its file
// name ("touchstart.png"). Both outputs are written whole or not at all.
#define SDL_MAIN_HANDLED
#include "SheetList.h"
#include "ShelfPacker.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Loads the listed pictures as RGBA, has pack choose their positions, copies them onto a
// transparent sheet, and writes the sheet and its property list. A frame's file name ties the
// steps together: it keys `pictures`, names the Placement and ends up as the key in the list.
// Errors found along the way go through fail, which prints the message and gives exit code 1.
// SurfacePtr owns each surface, so early returns free them too.
struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// False means the file could not be opened; an empty file gives true and adds no lines. Carriage
// returns at line ends are dropped so that lists with Windows line endings work, and blank lines
// are skipped.
bool readLines(const std::filesystem::path& file, std::vector<std::string>& lines) {
    std::ifstream in(file);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return true;
}

int fail(const std::string& message) {
    std::cerr << "sheetpack: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) return fail("usage: sheetpack OUT.plist OUT.png LIST.txt [WIDTH]");
    const std::filesystem::path listOut = argv[1];
    const std::filesystem::path pictureOut = argv[2];
    // atoi gives 0 for text that does not start with a number, so the check below rejects that as
    // well.
    const int sheetWidth = argc == 5 ? std::atoi(argv[4]) : 2048;
    if (sheetWidth <= 0) return fail("the sheet width must be a positive number");

    std::vector<std::string> files;
    if (!readLines(argv[3], files)) return fail(std::string("cannot read the frame list ") + argv[3]);
    if (files.empty()) return fail(std::string("the frame list ") + argv[3] + " names no frame");

    std::map<std::string, SurfacePtr> pictures;
    std::vector<sheetpack::Placement> items;
    for (const auto& file : files) {
        std::string name = std::filesystem::path(file).filename().string();
        // The name leaves out the folder, so a/x.png and b/x.png clash. Without this check the
        // second picture would replace the first in the map, and both placements would draw it.
        if (pictures.count(name)) return fail("two frames are called \"" + name + "\"");
        SurfacePtr loaded(IMG_Load(file.c_str()));
        if (!loaded) return fail("cannot read " + file + ": " + IMG_GetError());
        // Brings every source format, palettes included, to the pixel layout of the sheet.
        SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba) return fail("cannot convert " + file + ": " + SDL_GetError());
        items.push_back({name, rgba->w, rgba->h, 0, 0});
        pictures[name] = std::move(rgba);
    }

    auto packed = sheetpack::pack(items, sheetWidth, 2);
    if (!packed.ok) return fail(packed.error);

    SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(0, packed.sheetWidth, packed.sheetHeight, 32, SDL_PIXELFORMAT_RGBA32));
    if (!sheet) return fail(std::string("cannot make the sheet: ") + SDL_GetError());
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 0, 0, 0, 0));
    for (const auto& p : packed.placements) {
        SDL_Surface* frame = pictures[p.name].get();
        // Copies colour and alpha unchanged. Blending onto the transparent sheet would darken
        // half-transparent pixels.
        SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
        SDL_Rect to{p.x, p.y, p.width, p.height};
        if (SDL_BlitSurface(frame, nullptr, sheet.get(), &to) != 0) return fail("cannot place " + p.name);
    }

    // Write beside the targets first so a failed run never leaves half a sheet.
    const auto pictureTemp = pictureOut.string() + ".tmp";
    const auto listTemp = listOut.string() + ".tmp";
    if (IMG_SavePNG(sheet.get(), pictureTemp.c_str()) != 0) return fail("cannot write " + pictureTemp + ": " + IMG_GetError());
    {
        // The enclosing block closes this file before it is renamed below.
        std::ofstream out(listTemp, std::ios::binary);
        out << sheetpack::sheetListXml(pictureOut.filename().string(), packed.placements);
        if (!out) return fail("cannot write " + listTemp);
    }
    std::error_code error;
    std::filesystem::rename(pictureTemp, pictureOut, error);
    // The list moves only once the picture is in place, so a new list never ends up beside an old
    // picture.
    if (!error) std::filesystem::rename(listTemp, listOut, error);
    if (error) return fail("cannot move the sheet into place: " + error.message());
    std::cout << "sheetpack: " << packed.placements.size() << " frames in a " << packed.sheetWidth << " x "
              << packed.sheetHeight << " sheet\n";
    return 0;
}
