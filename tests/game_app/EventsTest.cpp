// The table of events: every name once, every event used by the game, and no
// event named anywhere in the game's code but in its table.
#include "app/Events.h"
#include "support/GameSources.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace {

// Tests the table of events from two sides. The first tests query it in memory through table(),
// find() and the typed handles; the later ones read the game's source files as text and search
// them for handles and quoted names. The in-memory table then supplies the names to search for and
// the count that the handles read from Events.h must match.
TEST(Events, EveryNameIsInTheTableOnceAndFoundByIt) {
    std::set<std::string> names;
    for (const Events::Entry& entry : Events::table()) {
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " is in the table twice";
        EXPECT_TRUE(std::regex_match(entry.name, std::regex("[A-Z]+"))) << entry.name;
        // Addresses are compared, so find() has to return the table's own entry and not an equal
        // copy.
        EXPECT_EQ(Events::find(entry.name), &entry);
    }
    // Lookup is exact: lower case, a trailing space and an empty name each find nothing.
    EXPECT_EQ(Events::find("closestory"), nullptr);
    EXPECT_EQ(Events::find("CLOSESTORY "), nullptr);
    EXPECT_EQ(Events::find(""), nullptr);
}

TEST(Events, TheTypedNamesAreTheTablesNamesWithTheirPayloads) {
    const struct {
        std::string_view name;
        Events::Payload payload;
    } cases[] = {
        {Events::closeStory.name(), Events::Payload::none},
        {Events::openNews.name(), Events::Payload::number},
        {Events::openNarration.name(), Events::Payload::text},
        {Events::openBook.name(), Events::Payload::textOrNone},
        {Events::adFrame.name(), Events::Payload::flag},
        {Events::cqCallback.name(), Events::Payload::number},
    };
    for (const auto& c : cases) {
        const Events::Entry* entry = Events::find(c.name);
        // A missing entry ends the test here, because the next check reads through the pointer.
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(entry->payload, c.payload) << c.name;
    }
}

TEST(EventsSources, EveryEventOfTheTableIsUsedByTheGame) {
    const auto sources = testsupport::sourcesUnder({"Classes"});
    // Group 1 is the handle and group 2 the event's name: X(foo, "BAR" gives foo and BAR.
    const std::regex handle(R"re(X\((\w+), "([A-Z]+)")re");
    // The handles, read from the table's own lines.
    std::string table;
    for (const auto& [path, text] : sources)
        if (path.filename() == "Events.h") table = text;
    // Without the header's text the loop below would match nothing and check no handle.
    ASSERT_FALSE(table.empty());
    int handles = 0;
    for (std::sregex_iterator it(table.begin(), table.end(), handle), end; it != end; ++it, ++handles) {
        const std::string use = "Events::" + (*it)[1].str();
        bool used = false;
        // Events.h declares the handles, so a mention there does not count as a use.
        for (const auto& [path, text] : sources) used = used || (path.filename() != "Events.h" && text.find(use) != std::string::npos);
        EXPECT_TRUE(used) << (*it)[2] << " (" << use << ") is in the table but the game neither posts nor hears it";
    }
    // Guards the pattern itself: a table line written in a form it does not match would go
    // unchecked above, and the counts would differ.
    EXPECT_EQ(handles, static_cast<int>(Events::table().size()));
}

TEST(EventsSources, NoEventIsNamedOutsideTheTable) {
    // An event name made from a string, or one that takes any payload.
    const std::regex madeName(R"re(EventName<[^<>;]*>\s*\w*\s*[({]\s*"|AnyEventName)re");
    for (const auto& [path, text] : testsupport::sourcesUnder({"Classes", "android", "desktop"})) {
        if (path.filename() == "Events.h" || path.filename() == "Events.cpp") continue;
        EXPECT_FALSE(std::regex_search(text, madeName))
            << path.filename() << " makes an event name of its own: add it to the table in app/Events.h";
        for (const Events::Entry& entry : Events::table()) {
            // The quotes are part of what is searched for, so the bare word in a comment or a
            // longer string is not reported.
            EXPECT_EQ(text.find(std::string("\"") + entry.name + "\""), std::string::npos)
                << path.filename() << " spells " << entry.name << ": use its Events handle";
        }
    }
}

}  // namespace
