// Every file a list of any language names (backgrounds, music, eating
// sounds, story pictures) exists in the built runtime tree, found the way
// the game finds it: under "Images" first, then under the root.
#include "ListSupport.h"

#include "engine/content/ResourceLocator.h"

#include <string>
#include <vector>

namespace {

struct Reference {
    std::string list;
    std::string path;    // entry inside the list
    std::string folder;  // the folder the game puts before the name
};

std::vector<Reference> references() {
    std::vector<Reference> table;
    std::vector<std::string> entries = lists::formKeys();
    entries.push_back("Bonus");
    for (const auto& entry : entries) {
        table.push_back({"Storys.plist", entry + "/Background", "background/"});
        table.push_back({"Storys.plist", entry + "/Bgm", "Sounds/bgm/"});
        table.push_back({"Storys.plist", entry + "/Se", "Sounds/se/"});
    }
    for (const auto& form : lists::formKeys()) table.push_back({"Storys.plist", form + "/Icon", "icon/"});
    table.push_back({"Selects.plist", "9/Icon", "icon/"});
    for (const char* name : {"Opening", "10", "11", "12", "Ending"}) {
        table.push_back({"Narrations.plist", std::string(name) + "/Bgm", "Sounds/bgm/"});
    }
    return table;
}

TEST(ReferencedFiles, EveryFileAListNamesIsInTheBuiltTree) {
    engine::ResourceLocator locator(POMEREL_RESOURCES);
    locator.setSearchPaths({"Images"});
    for (const auto& language : testsupport::languages()) {
        for (const auto& reference : references()) {
            const std::string list = lists::in(language, reference.list);
            const auto& value = lists::entry(list, reference.path);
            ASSERT_TRUE(value.isString()) << list << " \"" << reference.path << "\"";
            // "" means "none" for pictures and narration music.
            if (value.asString().empty()) continue;
            std::string name = reference.folder + value.asString();
            EXPECT_TRUE(locator.find(name).has_value())
                << list << " \"" << reference.path << "\" names " << name << ", which is not in "
                << POMEREL_RESOURCES << " (build the content target)";
        }
    }
}

}  // namespace
