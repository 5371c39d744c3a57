// The one list of every content name the game reads: the sprite sheet and
// its frames, picture files, music, effects, the font, the content lists and
// the entries read from them with their types. Names built from formats in
// code ("character/character_%02d%s.png") are kept with the format and
// expanded here, so the content check sees every concrete file.
//
// When code starts to read a new name, add it here too: the content check
// fails for any quoted content name in Classes/ that this catalog lacks.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class ContentKind { Sheet, Frame, Image, Music, Effect, Font, List };

struct ContentName {
    std::string name;  // as the code passes it ("touchstart.png", "background/title2.png", "Lists/Storys.plist")
    ContentKind kind;
};

// A format string used in code and the names it expands to.
struct ContentFormat {
    std::string format;
    std::vector<std::string> names;
};

enum class ListValueType { String, Int, Real, StringArray, Dictionary };

// Where a list value points: the folder its file name is read from.
enum class ListReference { None, Background, Music, Effect, Icon };

// The numbers a list value may hold; the loader repairs one outside them.
struct ListNumberRange {
    double lowest;
    double highest;
};

struct ListEntry {
    std::string list;               // "Lists/Storys.plist"
    std::vector<std::string> path;  // keys from the root; "*" stands for every key of that dictionary
    ListValueType type;
    ListReference reference = ListReference::None;
    bool mayBeEmpty = false;        // a reference whose "" means "none"
    std::optional<ListNumberRange> range = std::nullopt;  // Int and Real values the game computes with
};

class ContentCatalog {
public:
    static const std::vector<ContentName>& names();
    static const std::vector<ContentFormat>& formats();
    static const std::vector<ListEntry>& listEntries();

    // The names of one kind.
    static std::vector<std::string> namesOf(ContentKind kind);

    // Whether a quoted text from the code is a name (or a format) that the
    // catalog knows. Bare file names ("bg_03.png", "Storys.plist") count when
    // a known name ends with them.
    static bool knows(const std::string& literal);

    // The folder a list reference's file name is looked up in ("background/").
    static std::string referenceFolder(ListReference reference);
};
