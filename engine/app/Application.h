// The game's application object: the shell calls it when the game has
// launched, when it goes to the background and when it comes back.
#pragma once

namespace engine {

class Application {
public:
    virtual ~Application() = default;
    virtual bool onLaunched() = 0;
    virtual void onBackground() = 0;
    virtual void onForeground() = 0;
};

}  // namespace engine
