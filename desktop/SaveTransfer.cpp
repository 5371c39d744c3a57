// The import builds the new store beside the old one and puts it in place
// with one rename, after a copy of the old save is safely written: at every
// instant the data folder holds a whole save, the old or the new.
#include "desktop/SaveTransfer.h"

#include "shell/GameApp.h"
#include "engine/core/FileAccess.h"
#include "save/SaveImport.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/StateDump.h"
#include "engine/storage/DataDirectoryLock.h"
#include "engine/storage/KeyValueStore.h"

#include <cerrno>
#include <cstring>
#include <variant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop {

namespace {

namespace fs = std::filesystem;

// The store's own file and the companions SQLite keeps beside it.
constexpr const char* kStoreCompanions[] = {"", "-wal", "-shm"};
// The player's save is the player's alone.
constexpr mode_t kSaveMode = 0600;

int fail(std::ostream& errors, const std::string& message, int code = engine::kExitFailure) {
    errors << "pomerel: " << message << "\n";
    return code;
}

bool present(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Opens the store in `dataDir`; null with `error` set when it cannot.
std::unique_ptr<engine::KeyValueStore> openStore(const fs::path& file, std::string* error) {
    try {
        std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::open(
            file, engine::SystemClock().now().seconds(), GameApp::settings().storeApplicationId);
        // The store has said why (a newer build's layout, say).
        if (!store) *error = "the saved state " + file.string() + " cannot be opened; it is left alone";
        return store;
    } catch (const engine::StoreLockedError& locked) {
        *error = locked.message;
        return nullptr;
    } catch (const engine::StoreUnwritableError& unwritable) {
        *error = "cannot write " + unwritable.message;
        return nullptr;
    }
}

// A name beside `store` that nothing uses yet: "<store>.backup-<time>", with
// a counter when two saves were set aside in the same second.
fs::path backupName(const fs::path& store) {
    const std::string base = store.string() + ".backup-" + std::to_string(engine::SystemClock().now().seconds());
    fs::path candidate = base;
    for (int copy = 2; present(candidate) || present(candidate.string() + "-wal"); ++copy) {
        candidate = base + "." + std::to_string(copy);
    }
    return candidate;
}

// Removes the store file `file` and its companions (a link among them goes
// itself; nothing is followed).
void removeStore(const fs::path& file) {
    for (const char* suffix : kStoreCompanions) ::unlink((file.string() + suffix).c_str());
}

// The start of the names of the backup's temporary copies, which a cut-short
// import may leave behind.
std::string backupTemporaryPrefix(const fs::path& store) { return store.filename().string() + ".backup.new-"; }

void removeBackupTemporaries(const fs::path& store) {
    std::error_code ec;
    const std::string prefix = backupTemporaryPrefix(store);
    for (const fs::directory_entry& entry : fs::directory_iterator(store.parent_path(), ec)) {
        if (entry.path().filename().string().starts_with(prefix)) ::unlink(entry.path().c_str());
    }
}

bool syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Copies the store file `store` (settled: no journal beside it) to a new
// name beside it, written whole and synced before the name appears; the
// copy's name, or the problem.
std::variant<fs::path, std::string> copyAside(const fs::path& store) {
    const int from = ::open(store.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (from < 0) return "cannot read " + store.string() + ": " + std::strerror(errno);
    std::string pattern = (store.parent_path() / (backupTemporaryPrefix(store) + "XXXXXX")).string();
    const int to = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (to < 0) {
        const int error = errno;
        ::close(from);
        return "cannot copy " + store.string() + ": " + std::strerror(error);
    }
    int error = ::fchmod(to, kSaveMode) == 0 ? 0 : errno;
    char buffer[65536];
    while (error == 0) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got < 0) error = errno;
            break;
        }
        for (ssize_t done = 0; done < got && error == 0;) {
            const ssize_t put = ::write(to, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) error = put < 0 ? errno : EIO;
            else done += put;
        }
    }
    if (error == 0 && ::fsync(to) != 0) error = errno;
    if (::close(to) != 0 && error == 0) error = errno;
    ::close(from);
    fs::path name;
    if (error == 0) {
        // link() never replaces what is there: a name taken meanwhile is skipped.
        for (int attempt = 0; attempt < 100; ++attempt) {
            name = backupName(store);
            if (::link(pattern.c_str(), name.c_str()) == 0) break;
            if (errno != EEXIST) {
                error = errno;
                break;
            }
        }
    }
    ::unlink(pattern.c_str());
    if (error != 0) return "cannot copy " + store.string() + " aside: " + std::strerror(error);
    return name;
}

void setIn(engine::KeyValueStore& store, const engine::StoredEntry& entry) {
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>) store.setBool(entry.key, value);
            else if constexpr (std::is_same_v<T, std::int64_t>) store.setInt(entry.key, value);
            else if constexpr (std::is_same_v<T, double>) store.setFloat(entry.key, static_cast<float>(value));
            else store.setString(entry.key, value);
        },
        entry.value);
}

}  // namespace

int SaveTransfer::exportTo(const fs::path& dataDir, const fs::path& file, std::ostream& errors) {
    // Checked before the lock: nothing but a regular file is replaced, and a
    // FIFO would hold the lock while it waited for a reader.
    if (const std::optional<std::string> kind = engine::notARegularFile(file)) {
        return fail(errors, "cannot export to " + file.string() + ": it is " + *kind +
                                "; the export writes a regular file only");
    }
    if (const std::optional<std::string> problem = engine::dataFolderProblem(dataDir, GameApp::settings())) {
        return fail(errors, *problem);
    }
    const fs::path storeFile = dataDir / GameApp::settings().storeFileName;
    std::error_code ec;
    if (!fs::is_regular_file(storeFile, ec)) return fail(errors, "there is no saved state in " + dataDir.string());
    std::string error;
    const std::unique_ptr<engine::DataDirectoryLock> lock = engine::DataDirectoryLock::acquire(dataDir, &error, GameApp::settings());
    if (!lock) return fail(errors, error);
    const std::unique_ptr<engine::KeyValueStore> store = openStore(storeFile, &error);
    if (!store) return fail(errors, error);
    // Written beside the target and renamed over it once whole: a full disk
    // leaves an earlier export as it was.
    if (const std::optional<std::string> problem = engine::replaceFile(file, engine::StateDump::store(*store), kSaveMode)) {
        return fail(errors, *problem);
    }
    return engine::kExitOk;
}

int SaveTransfer::importFrom(const fs::path& dataDir, const fs::path& file, std::ostream& errors,
                             const ImportHook& hook) {
    const auto reached = [&](ImportStep step) {
        if (hook) hook(step);
    };
    const engine::FileRead read = engine::readRegularFile(file, SaveImport::kLargestFile);
    if (read.tooLarge) {
        return fail(errors, "cannot import " + file.string() + ": " + read.problem +
                                ", more than any saved state; the saved state is unchanged",
                    engine::kExitBadInput);
    }
    if (!read.text) return fail(errors, "cannot read " + file.string() + ": " + read.problem);
    const SaveImport::Result imported = SaveImport::read(*read.text);
    if (imported.error) {
        return fail(errors, "cannot import " + file.string() + ": " + *imported.error + "; the saved state is unchanged",
                    engine::kExitBadInput);
    }
    if (const std::error_code ec = engine::createPrivateFolders(dataDir)) {
        return fail(errors, "cannot create the data directory " + dataDir.string() + ": " + ec.message());
    }
    if (const std::optional<std::string> problem = engine::dataFolderProblem(dataDir, GameApp::settings())) {
        return fail(errors, *problem);
    }
    std::string error;
    const std::unique_ptr<engine::DataDirectoryLock> lock = engine::DataDirectoryLock::acquire(dataDir, &error, GameApp::settings());
    if (!lock) return fail(errors, error);

    const fs::path storeFile = dataDir / GameApp::settings().storeFileName;
    const fs::path incoming = storeFile.string() + ".importing";
    // Left by an import that was cut short.
    removeStore(incoming);
    removeBackupTemporaries(storeFile);
    {
        const std::unique_ptr<engine::KeyValueStore> store = openStore(incoming, &error);
        if (!store) return fail(errors, error);
        for (const engine::StoredEntry& entry : imported.entries) setIn(*store, entry);
        store->flush();
        if (const std::optional<std::string> failure = store->saveFailure()) {
            removeStore(incoming);
            return fail(errors, "cannot write the imported save: " + *failure + "; the saved state is unchanged");
        }
    }
    // Closed, the new store is one file: nothing of it waits in a journal.
    if (std::optional<std::string> problem = engine::KeyValueStore::settle(incoming)) {
        removeStore(incoming);
        return fail(errors, "cannot write the imported save: " + *problem + "; the saved state is unchanged");
    }
    reached(ImportStep::newSaveWritten);

    std::optional<fs::path> backup;
    if (present(storeFile)) {
        // The old save's journal goes into its file first, or the new file
        // would meet the old journal under the same name.
        if (std::optional<std::string> problem = engine::KeyValueStore::settle(storeFile)) {
            removeStore(incoming);
            return fail(errors, "cannot set the current save aside: " + *problem + "; the saved state is unchanged");
        }
        ::unlink((storeFile.string() + "-shm").c_str());  // an index of no journal
        reached(ImportStep::oldSaveSettled);
        std::variant<fs::path, std::string> copied = copyAside(storeFile);
        if (const std::string* problem = std::get_if<std::string>(&copied)) {
            removeStore(incoming);
            return fail(errors, *problem + "; the saved state is unchanged");
        }
        backup = std::get<fs::path>(copied);
        reached(ImportStep::backupWritten);
    }
    // One rename: before it the old save is in place, after it the new one.
    if (::rename(incoming.c_str(), storeFile.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        removeStore(incoming);
        return fail(errors, "cannot put the imported save in place: " + why + "; the saved state is unchanged");
    }
    syncFolder(dataDir);
    reached(ImportStep::swapped);
    errors << "pomerel: imported " << file.string() << " into " << dataDir.string();
    if (backup) errors << "; the previous save is kept as " << backup->string();
    errors << "\n";
    return engine::kExitOk;
}

}  // namespace desktop
