// One check of the app's status with our server. The answer arrives as
// "CQCALLBACK" with an int payload (0: reviews and the ad dialog allowed).
// On the desktop there is no server to ask: the answer is 0 at once, posted
// before startConnect returns.
//
//   auto check = HttpConnectCQ::create();
//   if (check) check->startConnect();  // not added to any scene, not kept
#pragma once

#include "engine/scene/Scene.h"

#include <memory>

class HttpConnectCQ : public engine::Layer {
public:
    static constexpr int kAnswerAllowed = 0;

    static std::unique_ptr<HttpConnectCQ> create();
    void startConnect();
    void startConnectCQ();

private:
    HttpConnectCQ() = default;
};
