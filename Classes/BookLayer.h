// The book of the stories of every form reached, opened from the menu or a story's diary button; it may hand over to the news ("OPENNEWS").
#pragma once

#include "DialogLayer.h"

#include <memory>

namespace engine {
class Event;
}

class BookLayer : public DialogLayer {
public:
    // Builds the dialog hidden, its buttons disabled, listening for "OPENBOOK";
    // null on failure.
    static std::unique_ptr<BookLayer> create();

    // Runs on every "OPENBOOK"; the dialog ends with "CLOSEBOOK".
    void observerOpenBook(const engine::Event& event);

private:
    BookLayer();
    bool init();
};
