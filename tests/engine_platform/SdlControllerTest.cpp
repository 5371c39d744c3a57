// Game controllers on SDL without a device: SDL's virtual controllers are
// plugged in and out while the window system runs, and their buttons arrive
// as the loop's controller events.
#include "engine/platform/Runtime.h"
#include "engine/platform/SdlWindowSystem.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Runs the real SdlWindowSystem on a fresh Runtime for each test and feeds it through a virtual
// SDL joystick. A state change goes in through SDL's own calls and comes back out of nextEvent, so
// the whole path from device to PadButton is exercised. Plugging in, unplugging and pressing all
// drain the queue afterwards, which keeps one step's events out of the next step's result. device
// holds SDL's index while a controller is attached and is negative otherwise.
class VirtualController : public ::testing::Test {
protected:
    void SetUp() override {
        RuntimeOptions options;
        options.resources = POMEREL_RESOURCES;
        std::string error;
        runtime = Runtime::create(options, &error);
        // A fatal failure here leaves SetUp before the null runtime is dereferenced, and the test
        // body is skipped.
        ASSERT_TRUE(runtime) << error;
        system = std::make_unique<SdlWindowSystem>(*runtime);
    }
    void TearDown() override {
        // Skipped after unplug or a failed attach, when there is nothing left to detach.
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        system.reset();
    }

    // Plugs a controller in; its joystick once the system has opened it.
    SDL_Joystick* plugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // With one joystick button for each controller button, press can use the
        // SDL_GameControllerButton value directly as the joystick's button index.
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.name = "test controller";
        device = SDL_JoystickAttachVirtualEx(&desc);
        if (device < 0) return nullptr;
        // Reading the queue lets the system meet the new device and open it; SDL finds a joystick
        // by instance ID only once it is open, so otherwise the lookup below gives null.
        drain();
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    }
    void unplug() {
        SDL_JoystickDetachVirtual(device);
        device = -1;
        drain();
    }
    // Every event waiting, as the loop would read them.
    std::vector<WindowEvent> drain() {
        std::vector<WindowEvent> events;
        while (auto event = system->nextEvent(0)) events.push_back(*event);
        return events;
    }
    std::vector<PadButton> press(SDL_Joystick* joystick, SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick, button, 1);
        std::vector<PadButton> pressed;
        for (const WindowEvent& event : drain())
            if (event.type == WindowEvent::Type::padButton) pressed.push_back(event.pad);
        // Let go again, or a second press of the same button would be no change and give no event.
        SDL_JoystickSetVirtualButton(joystick, button, 0);
        drain();
        return pressed;
    }

    // Declared before system, which is built on a reference to it, so it is destroyed after it.
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<SdlWindowSystem> system;
    int device = -1;
};

TEST_F(VirtualController, ItsButtonsArriveAsTheGameNamesThem) {
    SDL_Joystick* joystick = plugIn();
    ASSERT_TRUE(joystick) << SDL_GetError();
    const struct {
        SDL_GameControllerButton sdl;
        PadButton pad;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::right},
        {SDL_CONTROLLER_BUTTON_A, PadButton::a},            {SDL_CONTROLLER_BUTTON_B, PadButton::b},
        {SDL_CONTROLLER_BUTTON_START, PadButton::start},
    };
    // Comparing with a one-element list also catches a press that is reported twice.
    for (const auto& c : cases) EXPECT_EQ(press(joystick, c.sdl), std::vector<PadButton>{c.pad}) << c.sdl;
    EXPECT_TRUE(press(joystick, SDL_CONTROLLER_BUTTON_X).empty()) << "buttons the game has no use for are not passed on";
}

TEST_F(VirtualController, AControllerPluggedInLaterWorksToo) {
    SDL_Joystick* first = plugIn();
    ASSERT_TRUE(first) << SDL_GetError();
    unplug();
    SDL_Joystick* again = plugIn();
    ASSERT_TRUE(again) << SDL_GetError();
    EXPECT_EQ(press(again, SDL_CONTROLLER_BUTTON_A), std::vector<PadButton>{PadButton::a});
}

}  // namespace
}  // namespace engine
