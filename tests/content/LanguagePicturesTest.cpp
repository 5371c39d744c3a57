// The pictures with words come in English too, drawn from the same sources:
// each English picture stands in for a Japanese one of the same name and
// size under Images/en/, and the English sprite sheet holds every frame of
// the Japanese one, at the same sizes, so an English run finds every frame.
#include "ContentSupport.h"

#include <set>

namespace {

const content::fs::path kEnglish = "en";

// The picture files below `folder`, by their names relative to it.
std::set<std::string> picturesIn(const content::fs::path& folder) {
    std::set<std::string> names;
    if (!content::fs::exists(folder)) return names;
    for (const auto& entry : content::fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png" && entry.path().filename() != "image.png")
            names.insert(content::fs::relative(entry.path(), folder).generic_string());
    }
    return names;
}

}  // namespace

TEST(LanguagePictures, EveryEnglishPictureReplacesAJapaneseOneOfTheSameSize) {
    const content::fs::path images = content::root() / "Images";
    const std::set<std::string> english = picturesIn(images / kEnglish);
    ASSERT_FALSE(english.empty()) << "no English pictures under " << (images / kEnglish);
    for (const std::string& name : english) {
        SCOPED_TRACE(name);
        const auto japanese = content::pngSize(images / name);
        ASSERT_TRUE(japanese) << "an English picture with no Japanese one beside it";
        EXPECT_EQ(content::pngSize(images / kEnglish / name), japanese);
    }
}

TEST(LanguagePictures, ThePicturesWithWordsHaveTheirEnglishOnes) {
    // The help pages, the title and the start sign are the ones every new
    // player reads first.
    for (const char* name : {"help/help_1.png", "help/help_2.png", "help/help_3.png", "help/help_4.png",
                             "background/title2.png"}) {
        EXPECT_TRUE(content::fs::exists(content::root() / "Images" / kEnglish / name)) << name;
    }
    const content::Sheet& english = content::sheetIn(kEnglish);
    ASSERT_TRUE(english.problem.empty()) << english.problem;
    EXPECT_TRUE(english.frames.count("touchstart.png"));
}

TEST(LanguagePictures, TheEnglishSheetHoldsEveryFrameAtItsSize) {
    const content::Sheet& japanese = content::sheet();
    const content::Sheet& english = content::sheetIn(kEnglish);
    ASSERT_TRUE(japanese.problem.empty()) << japanese.problem;
    ASSERT_TRUE(english.problem.empty()) << english.problem;
    EXPECT_EQ(english.frames.size(), japanese.frames.size());
    for (const auto& [name, rect] : japanese.frames) {
        const auto found = english.frames.find(name);
        ASSERT_NE(found, english.frames.end()) << "the English sheet lacks \"" << name << "\"";
        EXPECT_EQ(found->second.w, rect.w) << name;
        EXPECT_EQ(found->second.h, rect.h) << name;
    }
}
