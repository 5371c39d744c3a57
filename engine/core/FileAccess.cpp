// POSIX underneath: the checks are made on the open descriptor (fstat,
// fchmod), never again by name, so nothing can be swapped in between.
#include "engine/core/FileAccess.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Both callers have already ruled out a regular file, so the last answer covers types the tests
// above do not name.
std::string kindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string reason(int error) { return std::strerror(error); }

// Owns one descriptor and closes it on every way out of a function. It accepts a negative value
// from a failed open, which callers test through get().
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now; false when the close reports a failed write.
    bool close() {
        // fd_ is cleared before closing so the destructor does not close the same number again,
        // which by then could belong to another file.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// write may take fewer bytes than asked, so the loop drops what was taken and goes on with the
// rest: 10 bytes with 4 written leaves 6. A result of zero ends it, or it could spin for ever.
bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Waits until `fd` is ready for `events` or `stopFd` is readable; true when
// `fd` is ready, false on a stop. `timeoutMs` -1 waits for ever; a timeout
// answers true.
bool waitFor(int fd, short events, int stopFd, int timeoutMs) {
    for (;;) {
        pollfd watched[2] = {{fd, events, 0}, {stopFd, POLLIN, 0}};
        const int count = ::poll(watched, stopFd >= 0 ? 2 : 1, timeoutMs);
        if (count < 0 && errno == EINTR) {
            // With a stop descriptor the wait is simply restarted. Without one the caller goes on
            // to its read or write, and comes back here if that answers EAGAIN.
            if (stopFd >= 0) continue;
            return true;
        }
        // A poll error also counts as ready: the caller's next read or write then reports what is
        // wrong.
        if (count <= 0) return true;
        // The stop is looked at first, so it wins when both descriptors are ready.
        if (stopFd >= 0 && watched[1].revents) return false;
        return true;
    }
}

}  // namespace

// A failed lstat also gives nothing, so an empty answer does not prove that a regular file exists.
std::optional<std::string> notARegularFile(const std::filesystem::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return std::nullopt;
    return kindOf(status.st_mode);
}

FileRead readRegularFile(const std::filesystem::path& file, std::size_t limit) {
    FileRead result;
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        // errno is saved at once because the lstat inside notARegularFile may overwrite it.
        const int error = errno;
        result.missing = error == ENOENT;
        // O_NOFOLLOW answers a link with ELOOP: say what it is instead.
        if (std::optional<std::string> kind = notARegularFile(file); kind && error == ELOOP) {
            result.problem = "it is " + *kind;
        } else {
            result.problem = reason(error);
        }
        return result;
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        result.problem = reason(errno);
        return result;
    }
    // Opening a folder for reading, or a FIFO without blocking, can succeed, so the type is
    // checked on the open descriptor.
    if (!S_ISREG(status.st_mode)) {
        result.problem = "it is " + kindOf(status.st_mode);
        return result;
    }
    // The limit is inclusive: with a limit of 100, a file of 100 bytes is read and one of 101 is
    // refused before any reading.
    if (static_cast<std::size_t>(status.st_size) > limit) {
        result.tooLarge = true;
        result.problem = "it is larger than " + std::to_string(limit) + " bytes";
        return result;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.problem = reason(errno);
            return result;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        // A file that grows while it is read is held to the limit too.
        if (text.size() > limit) {
            result.tooLarge = true;
            result.problem = "it is larger than " + std::to_string(limit) + " bytes";
            return result;
        }
    }
    // The text is handed over only at the end of the file, so a failed read returns none of it,
    // unlike readStream.
    result.text = std::move(text);
    return result;
}

std::optional<std::string> replaceFile(const std::filesystem::path& file, std::string_view contents, mode_t mode) {
    if (std::optional<std::string> kind = notARegularFile(file)) {
        return file.string() + " is " + *kind + ", which is never replaced";
    }
    // The new file goes into the target's own folder because rename cannot cross file systems. A
    // bare name such as "save" has no parent path and uses ".".
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::string pattern = (folder / (file.filename().string() + ".new-XXXXXX")).string();
    // mkostemp creates the name exclusively, so nothing planted there is used.
    Descriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (fd.get() < 0) return "cannot write " + file.string() + ": " + reason(errno);
    const std::filesystem::path temporary = pattern;
    int error = 0;
    // The order matters: the contents are synced before the rename, so the name does not come to
    // point at data still waiting to reach the disk.
    if (::fchmod(fd.get(), mode) != 0 || !writeAll(fd.get(), contents) || ::fsync(fd.get()) != 0) error = errno;
    // close stands first in the condition so it runs even after an earlier error, whose errno is
    // then kept.
    if (!fd.close() && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), file.c_str()) == 0) return std::nullopt;
    if (error == 0) error = errno;
    ::unlink(temporary.c_str());
    return "cannot write " + file.string() + ": " + reason(error != 0 ? error : EIO);
}

// Works on the file in place: O_TRUNC empties an existing one at the open, so a later failure or
// stop leaves it partly written. A stop also returns nothing, like success, so callers that pass
// stopFd need `stopped` to tell them apart.
std::optional<std::string> writeOut(const std::filesystem::path& file, std::string_view contents, mode_t mode,
                                    int stopFd, bool* stopped) {
    if (stopped) *stopped = false;
    int raw = -1;
    for (;;) {
        // Without O_NONBLOCK, opening a FIFO would wait for its reader
        // beyond the reach of a stop signal.
        raw = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, mode);
        if (raw >= 0) break;
        if (errno == EINTR) continue;
        if (errno != ENXIO) return "cannot write " + file.string() + ": " + reason(errno);
        // A FIFO nobody reads yet: look again shortly, unless told to stop.
        constexpr int kReaderCheckMs = 10;
        if (stopFd >= 0) {
            pollfd stop{stopFd, POLLIN, 0};
            // One poll serves as both the pause between attempts and the check for a stop.
            if (::poll(&stop, 1, kReaderCheckMs) > 0) {
                if (stopped) *stopped = true;
                return std::nullopt;
            }
        } else {
            ::usleep(kReaderCheckMs * 1000);
        }
    }
    Descriptor fd(raw);
    struct stat status {};
    // Only bits beyond `mode` are removed, none added: 0640 with mode 0600 has 0040 too many and
    // becomes 0600. This comes before the first write, so the contents are not written under the
    // wider mode.
    if (::fstat(fd.get(), &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 07777 & ~mode) != 0) {
        ::fchmod(fd.get(), status.st_mode & mode);
    }
    while (!contents.empty()) {
        const ssize_t written = ::write(fd.get(), contents.data(), contents.size());
        if (written > 0) {
            contents.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        // The pipe is full: wait for the reader to make room instead of retrying in a busy loop.
        if (written < 0 && errno == EAGAIN) {
            if (!waitFor(fd.get(), POLLOUT, stopFd, -1)) {
                if (stopped) *stopped = true;
                return std::nullopt;
            }
            continue;
        }
        return "cannot write " + file.string() + ": " + reason(written < 0 ? errno : EIO);
    }
    if (!fd.close()) return "cannot write " + file.string() + ": " + reason(errno);
    return std::nullopt;
}

// Text read before a stop, an error or the limit stays in the result, so callers must check
// `whole` before treating it as complete. Over the limit, the text can exceed it by up to one
// buffer.
StreamRead readStream(int fd, std::size_t limit, int stopFd) {
    StreamRead result;
    char buffer[65536];
    for (;;) {
        if (!waitFor(fd, POLLIN, stopFd, -1)) {
            result.stopped = true;
            return result;
        }
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got < 0) {
            result.problem = reason(errno);
            return result;
        }
        if (got == 0) {
            result.whole = true;
            return result;
        }
        result.text.append(buffer, static_cast<std::size_t>(got));
        if (result.text.size() > limit) {
            result.tooLarge = true;
            result.problem = "it is longer than " + std::to_string(limit) + " bytes";
            return result;
        }
    }
}

}  // namespace engine
