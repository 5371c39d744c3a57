// The data-directory lock on flock(2): the lock belongs to the open file, so
// it ends with the descriptor, including when the process is killed.
#include "engine/storage/DataDirectoryLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

void setError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

}  // namespace

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::acquire(const std::filesystem::path& dir, std::string* error,
                                                              const AppSettings& app) {
    const std::filesystem::path lockFile = dir / app.lockFileName;
    constexpr mode_t kLockFileMode = 0600;
    // Neither followed through a link nor waited on as a FIFO; only a
    // regular file is ours to lock and narrow.
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kLockFileMode);
    if (fd < 0) {
        const int reason = errno;
        const std::string what =
            reason == ELOOP ? "it is a symbolic link, which the game does not follow" : std::strerror(reason);
        setError(error, "could not open the lock file " + lockFile.string() + ": " + what);
        return nullptr;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        setError(error, "could not open the lock file " + lockFile.string() + ": it is not a regular file");
        return nullptr;
    }
    if ((status.st_mode & 0777) != kLockFileMode) ::fchmod(fd, kLockFileMode);  // an older build left it readable by all
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK) {
            setError(error, app.otherCopy + " is already using " + dir.string());
        } else {
            setError(error, "could not lock " + lockFile.string() + ": " + std::strerror(reason));
        }
        return nullptr;
    }
    return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(dir, fd));
}

DataDirectoryLock::~DataDirectoryLock() {
    // Closing the only descriptor of the open file releases the flock.
    ::close(fd_);
}

}  // namespace engine
