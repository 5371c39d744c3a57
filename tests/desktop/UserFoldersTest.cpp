// Where the game looks for its content and its save when no flag says: the
// build folder's Resources, the installed tree in either install layout, and
// the XDG data folder.
#include "desktop/UserFolders.h"
#include "support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Layout {
    const char* name;
    const char* executableFolder;  // below the prefix
    const char* contentFromExecutable;
    const char* contentFolder;     // below the prefix, where it is installed
};

// The usual FHS layout, and Debian's games layout
// (-DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games).
constexpr Layout kLayouts[] = {
    {"bin", "bin", "../share/pomerel/Resources", "share/pomerel/Resources"},
    {"games", "games", "../share/games/pomerel/Resources", "share/games/pomerel/Resources"},
};

TEST(DefaultResources, AnInstalledExecutableFindsItsContentThroughTheInstallFolders) {
    for (const Layout& layout : kLayouts) {
        testsupport::ScratchFolder prefix;
        fs::create_directories(prefix / layout.executableFolder);
        fs::create_directories(prefix / layout.contentFolder);
        const fs::path found =
            desktop::defaultResourcesDirectory(prefix / layout.executableFolder, layout.contentFromExecutable);
        EXPECT_TRUE(fs::equivalent(found, prefix / layout.contentFolder)) << layout.name << ": " << found;
        // SDL reports the folder with a slash at its end.
        const fs::path slashed = (prefix / layout.executableFolder).string() + "/";
        EXPECT_TRUE(fs::equivalent(desktop::defaultResourcesDirectory(slashed, layout.contentFromExecutable),
                                   prefix / layout.contentFolder))
            << layout.name;
    }
}

TEST(DefaultResources, ABuildFolderUsesTheResourcesBesideItsExecutable) {
    testsupport::ScratchFolder prefix;
    const fs::path build = prefix / "bin";
    fs::create_directories(build / "Resources");
    fs::create_directories(prefix / "share/pomerel/Resources");  // an install beside it loses
    EXPECT_EQ(desktop::defaultResourcesDirectory(build, "../share/pomerel/Resources"), build / "Resources");
}

TEST(DefaultResources, WithNeitherTreeTheAnswerIsTheFolderBesideTheExecutable) {
    // The start-up then names that folder in its refusal.
    testsupport::ScratchFolder prefix;
    const fs::path bin = prefix / "bin";
    fs::create_directories(bin);
    EXPECT_EQ(desktop::defaultResourcesDirectory(bin, "../share/pomerel/Resources"), bin / "Resources");
}

// Sets or clears one environment variable for the life of the object.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvironmentValue() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultDataDirectory, FollowsTheXdgRules) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        std::optional<fs::path> expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/player", fs::path("/data/xdg/pomerel")},
        {"relative/xdg", "/home/player", fs::path("/home/player/.local/share/pomerel")},  // invalid, ignored
        {"", "/home/player", fs::path("/home/player/.local/share/pomerel")},
        {nullptr, "/home/player", fs::path("/home/player/.local/share/pomerel")},
        {nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        EnvironmentValue xdg("XDG_DATA_HOME", c.xdgDataHome);
        EnvironmentValue home("HOME", c.home);
        std::string error;
        const std::optional<fs::path> folder = desktop::defaultDataDirectory(&error);
        EXPECT_EQ(folder, c.expected) << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
        if (!c.expected) {
            EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
        }
    }
}

}  // namespace
