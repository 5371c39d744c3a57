// Keeps a second copy of the game off a data directory that one copy is
// already using: an exclusive flock on "<dir>/<lock file>", held for as long
// as the lock object lives and dropped by the system if the process dies.
//
//   std::string error;
//   auto lock = engine::DataDirectoryLock::acquire(dataDir, &error);
//   if (!lock) { print error; exit with code 1 before writing anything }
#pragma once

#include "engine/app/AppSettings.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DataDirectoryLock {
public:
    // Locks `dir` (which must exist) through the file `app.lockFileName` in
    // it. Returns null and fills `error` (when given) with one sentence when
    // another copy (named `app.otherCopy`) is already using `dir` or the lock
    // file cannot be opened.
    static std::unique_ptr<DataDirectoryLock> acquire(const std::filesystem::path& dir, std::string* error,
                                                      const AppSettings& app = {});
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    const std::filesystem::path& directory() const { return directory_; }

private:
    DataDirectoryLock(std::filesystem::path directory, int fd) : directory_(std::move(directory)), fd_(fd) {}
    std::filesystem::path directory_;
    int fd_;
};

}  // namespace engine
