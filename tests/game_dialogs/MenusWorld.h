// A headless world for the menu's dialogs: the shared test world on content
// lists the tests write (stories, news, words, terms), the sprite sheet
// loaded so buttons have their real sizes, a saved state with the forms the
// test reaches, and one dialog at a time on the stage.
#pragma once

#include "platform/ads/AdManager.h"
#include "app/Events.h"
#include "support/GameWorld.h"
#include "save/SaveKeys.h"

#include "engine/app/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace menus_test {

using testsupport::framesOf;

// Every event the menu's dialogs post or answer.
inline const std::vector<std::string>& watchedEvents() {
    static const std::vector<std::string> names{
        "OPENBOOK",  "OPENNEWS",  "OPENREVIEW", "OPENALBUM",      "OPENAGREEMENT", "OPENHELP",
        "OPENITEM",  "CLOSEMENU", "CLOSEBOOK",  "CLOSENEWS",      "CLOSEALBUM",    "CLOSEAGREEMENT",
        "CLOSEHELP", "OPENALBUMNARRATION", "CLOSEALBUMNARRATION"};
    return names;
}

// Stories whose title and text name their form: "title 3", "text 3".
inline std::string storyListBody() {
    std::ostringstream out;
    for (int form = 1; form <= 12; ++form)
        out << "<key>" << form << "</key><dict><key>Title</key><string>title " << form
            << "</string><key>Text</key><string>text " << form << "</string></dict>\n";
    return out.str();
}

// News with a title for every form but 2, each of two pages.
inline std::string newsListBody() {
    std::ostringstream out;
    for (int form = 1; form <= 12; ++form)
        out << "<key>" << form << "</key><dict><key>Title</key><string>" << (form == 2 ? "" : "news ")
            << (form == 2 ? "" : std::to_string(form)) << "</string><key>Texts</key><array><string>a" << form
            << "</string><string>b" << form << "</string></array></dict>\n";
    return out.str();
}

inline std::string wordListBody() {
    return "<key>Line</key><string>line words</string>\n<key>Twitter</key><string>tweet words</string>\n" +
           testsupport::captionWords();
}

// A terms list of `paragraphs`, keyed "1", "2", … in order.
inline std::string termsListBody(const std::vector<std::string>& paragraphs) {
    std::ostringstream out;
    out << "<key>Texts</key><dict>";
    for (std::size_t i = 0; i < paragraphs.size(); ++i)
        out << "<key>" << i + 1 << "</key><string>" << paragraphs[i] << "</string>";
    out << "</dict>\n";
    return out.str();
}

class ContentTree : public testsupport::ContentTree {
public:
    ContentTree() : testsupport::ContentTree("pomerel-menus", testsupport::BuiltLists::left) {
        writeList("Storys.plist", storyListBody());
        writeList("News.plist", newsListBody());
        writeList("Words.plist", wordListBody());
        writeList("Agreement.plist", termsListBody({"first", "heading", "third"}));
    }
};

class World : private ContentTree, public testsupport::GameWorld {
public:
    World()
        : GameWorld(ContentTree::root(), watchedEvents(), std::make_unique<testsupport::RecordingHost>(),
                    testsupport::WorldAudio::engine) {
        engine::Engine::current().frames().addSheet("image.plist");
        reach({1}, 1);
        SaveKeys::reviewOwed().set(false);
        for (int form = 10; form <= 12; ++form) SaveKeys::endingSeen(form).set(false);
        store().flush();
        AdManager::getInstance().initAd();
        host().clearCalls();
    }

    const ContentTree& content() const { return *this; }

    // Marks exactly `forms` as reached, `current` as the form played.
    void reach(const std::vector<int>& forms, int current) {
        for (int form = 1; form <= 12; ++form) SaveKeys::formReached(form).set(false);
        for (int form : forms) SaveKeys::formReached(form).set(true);
        SaveKeys::form().set(current);
        store().flush();
    }

    // Puts `layer` alone on a running scene and returns it.
    template <class T>
    T* show(std::unique_ptr<T> layer) {
        T* raw = layer.get();
        if (!raw) return nullptr;
        stage().runWithScene(engine::Scene::wrapping(std::move(layer)));
        step();
        return raw;
    }

    template <class Payload, class... Value>
    void post(const engine::EventName<Payload>& name, Value&&... value) {
        engine::Engine::current().events().post(name, std::forward<Value>(value)...);
    }

    // Taps the one button of `menu`.
    void press(const engine::Menu* menu) {
        ASSERT_NE(menu, nullptr);
        ASSERT_FALSE(menu->children().empty());
        tapNode(*menu->children().front());
    }

    // A touch that begins at `from`, moves to `to` in `moves` even steps and ends there.
    void drag(engine::Point from, engine::Point to, int moves = 5) {
        stage().dispatchTouch(engine::TouchPhase::began, from);
        for (int i = 1; i <= moves; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(moves);
            stage().dispatchTouch(engine::TouchPhase::moved, from + (to - from) * t);
        }
        stage().dispatchTouch(engine::TouchPhase::ended, to);
    }

    // The string payload of the first posted `name`, or "" when none was.
    std::string stringPayloadOf(const std::string& name) const {
        for (const auto& event : events())
            if (event.name == name) {
                const auto* text = std::get_if<std::string>(&event.payload);
                return text ? *text : std::string();
            }
        return {};
    }
};

// The frame or file name a node shows, as the tree dump reports it.
inline std::string imageOf(const engine::Node& node) {
    engine::NodeDescription description;
    node.describe(description);
    return description.image.value_or("");
}

}  // namespace menus_test
