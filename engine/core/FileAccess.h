// Reading and writing the files a player or another program may have put in
// our way without surprises: no link followed, no open or read that waits on
// a FIFO, no read without a limit, no half-written file left in a file's
// place, and modes that do not follow the umask.
//
//   const engine::FileRead read = engine::readRegularFile(file, 64 * 1024);
//   if (!read.text) { say read.problem; }
//   if (auto problem = engine::replaceFile(file, text, 0600)) { say *problem; }
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What stands at `path` when it is not a regular file ("a symbolic link",
// "a FIFO", "a device", "a folder", "a socket"), looked at without following
// a link; nothing when it is a regular file or nothing is there.
std::optional<std::string> notARegularFile(const std::filesystem::path& path);

struct FileRead {
    std::optional<std::string> text;  // the whole file, when it could be read
    std::string problem;              // otherwise why, as the end of "cannot read FILE: ..."
    bool missing = false;             // nothing is there
    bool tooLarge = false;            // a regular file over the limit
};

// The whole regular file `file`, of at most `limit` bytes. It is opened
// without following a link or waiting on a FIFO, and anything but a regular
// file is refused with what it is.
FileRead readRegularFile(const std::filesystem::path& file, std::size_t limit);

// Replaces `file` with `contents`: written into a new file beside it (a
// random name, created exclusively), given `mode` whatever the umask,
// synced and renamed over `file` only once whole, so a failure leaves
// `file` as it was. Anything at `file` that is not a regular file (a link,
// a FIFO, a device, a folder) is refused and left alone. The problem, or
// nothing.
std::optional<std::string> replaceFile(const std::filesystem::path& file, std::string_view contents, mode_t mode);

// Writes `contents` into `file` as it stands, for a file another program
// reads (a dump): a new file gets at most `mode` and an existing one is
// narrowed to it, whatever the umask. A FIFO is written once a reader has
// opened it; a readable `stopFd` (-1: none) ends that wait, and any wait
// for the reader to take more, with `*stopped` set. The problem, or nothing.
std::optional<std::string> writeOut(const std::filesystem::path& file, std::string_view contents, mode_t mode,
                                    int stopFd = -1, bool* stopped = nullptr);

struct StreamRead {
    std::string text;     // what was read
    bool whole = false;   // read to its end
    bool stopped = false; // `stopFd` became readable first
    bool tooLarge = false;
    std::string problem;  // when neither whole nor stopped
};

// Reads `fd` (a pipe, a FIFO, a terminal or a file) to its end, at most
// `limit` bytes, waiting in poll() beside `stopFd` so a stop ends the wait.
StreamRead readStream(int fd, std::size_t limit, int stopFd);

}  // namespace engine
