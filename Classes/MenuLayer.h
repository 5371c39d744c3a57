// The menu the main scene's menu button opens: it leads to the web page, the book, the album, the terms, the help pages and the store page, or closes with "CLOSEMENU".
#pragma once

#include "DialogLayer.h"

#include <memory>

class MenuLayer : public DialogLayer {
public:
    // Builds the dialog hidden, its buttons disabled; null on failure.
    static std::unique_ptr<MenuLayer> create();

    // Shows the dialog; it ends with "CLOSEMENU".
    void open();

private:
    MenuLayer();
    bool init();
};
