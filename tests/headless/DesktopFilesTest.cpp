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
