// What `cmake --install` hands the desktop besides the executable: the
// AppStream description software centres read, and the icon at the sizes
// desktops look for first.
#include "support/PngSize.h"
#include "support/ScratchFiles.h"

#include "pomerel/Version.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path desktopBuildFolder() { return fs::path(POMEREL_DESKTOP_ENTRY).parent_path(); }
fs::path metainfo() { return desktopBuildFolder() / "com.kestwick.pomerel.metainfo.xml"; }

TEST(DesktopFiles, TheMetainfoNamesTheDesktopEntryAndThisVersion) {
    const std::string text = testsupport::readFile(metainfo());
    EXPECT_NE(text.find("<launchable type=\"desktop-id\">pomerel.desktop</launchable>"), std::string::npos);
    EXPECT_NE(text.find(std::string("<release version=\"") + pomerel::kVersion + "\""), std::string::npos) << text;
}

// Every licence the metainfo names has its full text in the repo's LICENSES/,
// which an install copies to share/doc/pomerel/.
TEST(DesktopFiles, TheMetainfoNamesLicencesWhoseTextsTheRepoShips) {
    const std::string text = testsupport::readFile(metainfo());
    EXPECT_NE(text.find("<project_license>MIT AND CC-BY-4.0 AND Apache-2.0</project_license>"), std::string::npos);
    EXPECT_NE(text.find("<metadata_license>CC0-1.0</metadata_license>"), std::string::npos);
    for (const char* id : {"MIT", "CC-BY-4.0", "Apache-2.0", "CC0-1.0"}) {
        EXPECT_TRUE(fs::is_regular_file(fs::path(POMEREL_SOURCE_DIR) / "LICENSES" / (std::string(id) + ".txt"))) << id;
    }
}

TEST(DesktopFiles, TheMetainfoPassesAppStreamValidation) {
    if (std::system("command -v appstreamcli >/dev/null 2>&1") != 0) GTEST_SKIP() << "appstreamcli is not installed";
    const std::string command = "appstreamcli validate --no-net '" + metainfo().string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run: appstreamcli validate --no-net " << metainfo();
}

TEST(DesktopFiles, TheIconComesAtEveryUsualSize) {
    for (unsigned size : {16u, 24u, 32u, 48u, 64u, 128u, 256u}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(testsupport::pngSize(desktopBuildFolder() / "icons" / folder / "pomerel.png"),
                  (testsupport::PngSize{size, size}))
            << folder;
    }
}

}  // namespace
