// The server check: no network here, so the answer is "no update" (0).
#include "platform/HttpConnectCQ.h"

#include "app/Events.h"
#include "engine/app/Engine.h"
#include "engine/events/EventBus.h"

std::unique_ptr<HttpConnectCQ> HttpConnectCQ::create() { return std::unique_ptr<HttpConnectCQ>(new HttpConnectCQ()); }

void HttpConnectCQ::startConnect() { startConnectCQ(); }

void HttpConnectCQ::startConnectCQ() { engine::Engine::current().events().post(Events::cqCallback, kAnswerAllowed); }
