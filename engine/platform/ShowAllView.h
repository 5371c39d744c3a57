// Where the design canvas lands in a window of any size: scaled as large
// as fits, keeping its shape, centred with bars on the other axis. The window
// shell uses it to turn mouse and finger positions back into design units.
//
//   auto view = engine::ShowAllView::fit({640, 960}, 1280, 960);
//   engine::Point p = view.toDesign(640, 480);  // (320, 480), the centre
#pragma once

#include "engine/core/Geometry.h"

#include <algorithm>

namespace engine {

struct ShowAllView {
    Size canvas;
    float scale = 1;    // output pixels per design unit
    float offsetX = 0;  // width of the left bar, in output pixels
    float offsetY = 0;  // height of the top bar, in output pixels

    static ShowAllView fit(Size canvas, float outputWidth, float outputHeight) {
        ShowAllView view;
        view.canvas = canvas;
        if (canvas.width <= 0 || canvas.height <= 0 || outputWidth <= 0 || outputHeight <= 0) return view;
        view.scale = std::min(outputWidth / canvas.width, outputHeight / canvas.height);
        view.offsetX = (outputWidth - canvas.width * view.scale) / 2;
        view.offsetY = (outputHeight - canvas.height * view.scale) / 2;
        return view;
    }

    // An output pixel position (origin top left, y down) as a design point
    // (origin bottom left, y up). Points in the bars map outside the canvas.
    Point toDesign(float outputX, float outputY) const {
        return {(outputX - offsetX) / scale, canvas.height - (outputY - offsetY) / scale};
    }
};

}  // namespace engine
