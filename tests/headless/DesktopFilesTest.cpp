// What `cmake --install` hands the desktop besides the executable: the
// desktop entry, the AppStream description software centres read (its
// releases from CHANGELOG.md, its screenshots), the manual page, and the
// icon at the sizes desktops look for first. Debian's own validators check
// them when they are installed (./test installs them).
#include "support/GameRunner.h"
#include "support/PngSize.h"
#include "support/ScratchFiles.h"

#include "pomerel/Version.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path desktopBuildFolder() { return fs::path(POMEREL_DESKTOP_ENTRY).parent_path(); }
fs::path metainfo() { return desktopBuildFolder() / "com.kestwick.pomerel.metainfo.xml"; }
fs::path manPage() { return desktopBuildFolder() / "pomerel.6"; }

bool installed(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

struct Output {
    int status = -1;
    std::string text;  // standard output and error
};

Output run(const std::string& command) {
    Output output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.text.append(buffer, n);
    output.status = ::pclose(pipe);
    return output;
}

std::string quotedPath(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(DesktopFiles, TheDesktopEntryPassesDesktopFileValidate) {
    if (!installed("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate is not installed";
    const Output check = run("desktop-file-validate " + quotedPath(POMEREL_DESKTOP_ENTRY));
    EXPECT_EQ(check.status, 0) << check.text;
    EXPECT_EQ(check.text, "") << "no hints either";
}

TEST(DesktopFiles, TheDesktopEntryNamesTheGameInJapaneseToo) {
    const std::string entry = testsupport::readFile(POMEREL_DESKTOP_ENTRY);
    EXPECT_NE(entry.find("\nName=Pomerel\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nName[ja]=ぽめれる\n"), std::string::npos) << entry;
    EXPECT_TRUE(std::regex_search(entry, std::regex("\nComment\\[ja\\]=[^\n]+\n"))) << entry;
}

TEST(DesktopFiles, TheMetainfoNamesTheDesktopEntryAndThisVersion) {
    const std::string text = testsupport::readFile(metainfo());
    EXPECT_NE(text.find("<launchable type=\"desktop-id\">pomerel.desktop</launchable>"), std::string::npos);
    EXPECT_NE(text.find(std::string("<release version=\"") + pomerel::kVersion + "\""), std::string::npos) << text;
}

TEST(DesktopFiles, TheMetainfoSpeaksBothLanguagesOfTheGame) {
    const std::string text = testsupport::readFile(metainfo());
    auto count = [](const std::string& in, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = in.find(what); at != std::string::npos; at = in.find(what, at + 1)) ++n;
        return n;
    };
    const std::size_t start = text.find("<description>");
    const std::size_t end = text.find("</description>");
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string description = text.substr(start, end - start);
    // Every paragraph of the description and every screenshot caption in
    // English, then again in Japanese; the name and the summary too.
    EXPECT_GT(count(description, "<p>"), 0u);
    EXPECT_EQ(count(description, "<p xml:lang=\"ja\">"), count(description, "<p>"));
    EXPECT_EQ(count(text, "<caption xml:lang=\"ja\">"), count(text, "<caption>"));
    EXPECT_EQ(count(text, "<name xml:lang=\"ja\">"), 1u);
    EXPECT_EQ(count(text, "<summary xml:lang=\"ja\">"), 1u);
    EXPECT_NE(text.find("<lang percentage=\"100\">ja</lang>"), std::string::npos);
    EXPECT_NE(text.find("<lang percentage=\"100\">en</lang>"), std::string::npos);
}

// Every licence the metainfo names has its full text in the repo's LICENSES/,
// which an install copies to share/doc/pomerel/.
TEST(DesktopFiles, TheMetainfoNamesLicencesWhoseTextsTheRepoShips) {
    const std::string text = testsupport::readFile(metainfo());
    EXPECT_NE(text.find("<project_license>MIT AND CC-BY-4.0 AND Apache-2.0 AND OFL-1.1</project_license>"), std::string::npos);
    EXPECT_NE(text.find("<metadata_license>CC0-1.0</metadata_license>"), std::string::npos);
    for (const char* id : {"MIT", "CC-BY-4.0", "Apache-2.0", "OFL-1.1", "CC0-1.0"}) {
        EXPECT_TRUE(fs::is_regular_file(fs::path(POMEREL_SOURCE_DIR) / "LICENSES" / (std::string(id) + ".txt"))) << id;
    }
}

// Pedantic, and clean but for one note: the AppStream of Debian 12 (0.16)
// does not know yet the <developer> tag of AppStream 1.0, which names the
// developer's id; it is there for the software centres that do.
TEST(DesktopFiles, TheMetainfoPassesPedanticAppStreamValidation) {
    if (!installed("appstreamcli")) GTEST_SKIP() << "appstreamcli is not installed";
    const Output check = run("appstreamcli validate --pedantic --no-net --no-color " + quotedPath(metainfo()));
    EXPECT_EQ(check.status, 0) << check.text;
    std::istringstream lines(check.text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.find("Validation was successful") != std::string::npos) continue;
        EXPECT_NE(line.find("unknown-tag developer"), std::string::npos) << "an issue: " << line;
    }
}

// The newest release is this version, and every release of CHANGELOG.md is
// in the metainfo with its day.
TEST(DesktopFiles, TheMetainfoReleasesAreTheChangelogs) {
    const std::string changelog = testsupport::readFile(fs::path(POMEREL_SOURCE_DIR) / "CHANGELOG.md");
    const std::string text = testsupport::readFile(metainfo());
    const std::regex heading("\n## ([0-9.]+) - ([0-9]{4}-[0-9]{2}-[0-9]{2})\n");
    std::vector<std::string> releases;
    for (auto it = std::sregex_iterator(changelog.begin(), changelog.end(), heading); it != std::sregex_iterator(); ++it) {
        const std::string version = (*it)[1];
        const std::string date = (*it)[2];
        releases.push_back(version);
        EXPECT_NE(text.find("<release version=\"" + version + "\" date=\"" + date + "\">"), std::string::npos) << version;
    }
    ASSERT_FALSE(releases.empty());
    EXPECT_EQ(releases.front(), pomerel::kVersion) << "CHANGELOG.md needs an entry for this version";
    EXPECT_LT(text.find(std::string("<release version=\"") + pomerel::kVersion), text.find("</releases>"));
}

// Software centres fetch the screenshots from the published docs/screenshots/
// (tools/tour-sheet makes them from the screenshot tour).
TEST(DesktopFiles, EveryScreenshotTheMetainfoNamesIsInDocsScreenshots) {
    const std::string text = testsupport::readFile(metainfo());
    const std::regex image("<image type=\"source\" width=\"640\" height=\"960\">https://[^<]*/([a-z-]+\\.png)</image>");
    int count = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), image); it != std::sregex_iterator(); ++it, ++count) {
        const fs::path shot = fs::path(POMEREL_SOURCE_DIR) / "docs" / "screenshots" / (*it)[1].str();
        EXPECT_EQ(testsupport::pngSize(shot), (testsupport::PngSize{640, 960})) << shot;
    }
    EXPECT_GE(count, 3);
    const std::regex screenshot("<screenshot[ >]");
    EXPECT_EQ(count, std::distance(std::sregex_iterator(text.begin(), text.end(), screenshot), std::sregex_iterator()))
        << "every screenshot has a 640 x 960 source image";
}

// The manual page reads without a warning from groff, and names every flag
// the two helps list.
TEST(DesktopFiles, TheManualPageIsCleanAndNamesEveryFlag) {
    if (installed("groff")) {
        const Output check = run("groff -man -ww -z " + quotedPath(manPage()));
        EXPECT_EQ(check.status, 0) << check.text;
        EXPECT_EQ(check.text, "");
    }
    const std::string page = testsupport::readFile(manPage());
    std::set<std::string> flags;
    for (const char* help : {"--help", "--help-scripts"}) {
        const std::string text = testsupport::runPomerel({help}).out;
        const std::regex flag("(^|[ ,])(--?[a-zA-Z][a-z-]*)");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), flag); it != std::sregex_iterator(); ++it) {
            flags.insert((*it)[2]);
        }
    }
    EXPECT_GE(flags.size(), 20u);
    for (const std::string& flag : flags) {
        const std::string escaped = std::regex_replace(flag, std::regex("-"), "\\-");
        EXPECT_NE(page.find(escaped), std::string::npos) << flag << " is not in pomerel.6";
    }
    for (const char* section : {".SH OPTIONS", ".SH KEYS", ".SH FILES", ".SH EXIT STATUS"}) {
        EXPECT_NE(page.find(section), std::string::npos) << section;
    }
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
