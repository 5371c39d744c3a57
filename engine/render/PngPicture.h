// One PNG picture on its way into a texture: its pixels are decoded straight
// into the texture's own memory (SDL's software renderer lets a streaming
// texture be written in place; other renderers get them uploaded once), on
// the drawing thread or on a worker's. Whichever thread claims it first
// decodes it; the drawing thread waits for the worker when the picture is
// needed while the worker has it.
#pragma once

#include "engine/render/OpacityMap.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

struct SDL_Renderer;

namespace engine {

class Texture;
class PixelDestination;

class PngPicture {
public:
    PngPicture(SDL_Renderer* renderer, std::filesystem::path file, int width, int height, std::string name);
    ~PngPicture();
    PngPicture(const PngPicture&) = delete;
    PngPicture& operator=(const PngPicture&) = delete;

    // Drawing thread: makes the texture its pixels go to (before a worker
    // may decode it).
    void prepare();
    // Worker: decodes it unless another thread claimed it first; false when
    // it was not this worker's to decode.
    bool decodeIfUnclaimed();
    // Drawing thread: the picture is needed now; decodes it here unless the
    // worker has it, then waits for the worker. True when its pixels came.
    bool decodeNow();
    // Why it could not be decoded, when it could not.
    const std::string& error() const { return error_; }
    // Drawing thread: hands the pixels to `texture`, or the checkered
    // pattern and one log line when the file turned out broken.
    void finish(Texture& texture);
    // Drawing thread: the picture is no longer wanted; waits for a worker
    // decoding it and lets its texture go.
    void abandon();

private:
    enum class State { waiting, decoding, done };
    void makeDestination();
    void decode();

    SDL_Renderer* renderer_;
    std::filesystem::path file_;
    int width_;
    int height_;
    std::string name_;
    std::unique_ptr<PixelDestination> destination_;
    OpacityMap opacity_;
    std::string error_;
    bool decoded_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::waiting;
};

}  // namespace engine
