// The file helpers hold against what may stand in a file's place: a link, a
// FIFO nobody opens, a folder, a file far too large. Nothing is followed,
// waited on without end, replaced or left half-written; modes ignore the
// umask. Everything is made inside the test's own folder.
#include "engine/core/FileAccess.h"

#include "support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <thread>

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::ScratchFolder;
using testsupport::writeFile;

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode;
}

struct InTheWay {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* says;  // what readRegularFile says of it
};

const InTheWay kInTheWay[] = {
    {"a link", [](const fs::path& p) {
         writeFile(p.string() + ".target", "{}");
         fs::create_symlink(p.string() + ".target", p);
     }, "it is a symbolic link"},
    {"a FIFO nobody writes", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "it is a FIFO"},
    {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "it is a folder"},
};

TEST(FileAccess, ReadsOnlyARegularFileWithinItsLimit) {
    ScratchFolder folder;
    for (const InTheWay& c : kInTheWay) {
        const fs::path path = folder / (std::string("read-") + c.name);
        c.make(path);
        const engine::FileRead read = engine::readRegularFile(path, 1024);
        EXPECT_FALSE(read.text) << c.name;
        EXPECT_EQ(read.problem, c.says) << c.name;
    }
    const fs::path huge = folder / "huge";
    writeFile(huge, "x");
    fs::resize_file(huge, 1ull << 32);  // sparse
    const engine::FileRead tooLarge = engine::readRegularFile(huge, 1024);
    EXPECT_TRUE(tooLarge.tooLarge);
    EXPECT_FALSE(tooLarge.text);
    EXPECT_TRUE(engine::readRegularFile(folder / "absent", 1024).missing);
    writeFile(folder / "fine", "{}");
    EXPECT_EQ(engine::readRegularFile(folder / "fine", 2).text, std::optional<std::string>("{}"));
}

TEST(FileAccess, ReplacesOnlyARegularFileAndOnlyOnceWhole) {
    ScratchFolder folder;
    for (const InTheWay& c : kInTheWay) {
        const fs::path path = folder / (std::string("replace-") + c.name);
        c.make(path);
        const mode_t before = modeOf(path);
        const std::optional<std::string> problem = engine::replaceFile(path, "new", 0600);
        ASSERT_TRUE(problem) << c.name;
        EXPECT_NE(problem->find("never replaced"), std::string::npos) << *problem;
        EXPECT_EQ(modeOf(path), before) << c.name;
    }
    const mode_t old = ::umask(0);
    const fs::path file = folder / "save.json";
    EXPECT_FALSE(engine::replaceFile(file, "first", 0600));
    EXPECT_EQ(modeOf(file) & 07777, 0600u);
    ::umask(old);
    // A failed write (no such folder) leaves nothing behind.
    EXPECT_TRUE(engine::replaceFile(folder / "absent" / "save.json", "x", 0600));
    EXPECT_EQ(readFile(file), "first");
}

TEST(FileAccess, WritesADumpNarrowedAndAFifoOnlyForItsReaderOrUntilAStop) {
    ScratchFolder folder;
    const fs::path dump = folder / "tree.json";
    writeFile(dump, "old");
    ::chmod(dump.c_str(), 0666);
    EXPECT_FALSE(engine::writeOut(dump, "new", 0644));
    EXPECT_EQ(modeOf(dump) & 07777, 0644u);
    EXPECT_EQ(readFile(dump), "new");

    const fs::path fifo = folder / "dump.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A reader comes: it gets the whole dump, larger than a pipe holds.
    const std::string large(1 << 20, 'd');
    std::string received;
    std::thread reader([&] { received = readFile(fifo); });
    EXPECT_FALSE(engine::writeOut(fifo, large, 0644));
    reader.join();
    EXPECT_EQ(received, large);

    // No reader ever comes: a stop ends the wait.
    int stop[2];
    ASSERT_EQ(::pipe(stop), 0);
    ASSERT_EQ(::write(stop[1], "x", 1), 1);
    bool stopped = false;
    EXPECT_FALSE(engine::writeOut(fifo, "never read", 0644, stop[0], &stopped));
    EXPECT_TRUE(stopped);
    ::close(stop[0]);
    ::close(stop[1]);
}

}  // namespace
