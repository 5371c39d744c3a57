// The news pages of one story, opened from the book with the story number as payload.
#pragma once

#include "DialogLayer.h"

#include <memory>

namespace engine {
class Event;
}

class NewsLayer : public DialogLayer {
public:
    // Builds the dialog hidden, its buttons disabled, listening for "OPENNEWS";
    // null on failure.
    static std::unique_ptr<NewsLayer> create();

    // Runs on every "OPENNEWS"; the dialog ends with "CLOSENEWS".
    void observerOpenNews(const engine::Event& event);

private:
    NewsLayer();
    bool init();
};
