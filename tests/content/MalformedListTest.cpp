// A damaged copy of any real list never half-reads: the loader returns
// nothing and its error names the file, for a list cut short, one with a
// broken tag and one that is not XML at all.
#include "ContentSupport.h"
#include "support/ScratchFiles.h"

namespace {

using testsupport::ScratchFolder;
using testsupport::readFile;

TEST(MalformedLists, ADamagedListReadsAsNothingAndNamesItsFile) {
    ScratchFolder scratch;
    ASSERT_FALSE(scratch.path().empty());
    for (const auto& list : ContentCatalog::namesOf(ContentKind::List)) {
        auto source = content::find(list);
        ASSERT_TRUE(source) << list;
        const std::string text = readFile(*source);
        ASSERT_GT(text.size(), 200u) << list;
        const std::string tag = "<string>";
        const auto at = text.find(tag);
        ASSERT_NE(at, std::string::npos) << list;
        struct Damage {
            const char* name;
            std::string text;
        };
        const Damage damages[] = {
            {"cut", text.substr(0, text.size() / 2)},
            {"tag", text.substr(0, at) + "<strin>" + text.substr(at + tag.size())},
            {"binary", std::string("bplist00\x01\x02\x03", 11)},
        };
        for (const auto& damage : damages) {
            const auto file = scratch.path() / (std::string(damage.name) + "-" + source->filename().string());
            std::ofstream(file, std::ios::binary) << damage.text;
            engine::PropertyListError error;
            auto value = engine::readPropertyListFile(file, &error);
            EXPECT_FALSE(value) << damage.name << " " << list << " was read";
            EXPECT_NE(error.message.find(file.filename().string()), std::string::npos)
                << damage.name << " " << list << ": \"" << error.message << "\" does not name the file";
        }
    }
}

}  // namespace
