// The import builds the new store beside the old one and swaps the files only
// once it is complete, so a failure on the way leaves the old save in place.
#include "desktop/SaveTransfer.h"

#include "app/GameApp.h"
#include "save/SaveImport.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/StateDump.h"
#include "engine/storage/DataDirectoryLock.h"
#include "engine/storage/KeyValueStore.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <variant>

namespace desktop {

namespace {

namespace fs = std::filesystem;

// The store's own file and the companions SQLite keeps beside it.
constexpr const char* kStoreCompanions[] = {"", "-wal", "-shm"};

int fail(std::ostream& errors, const std::string& message, int code = engine::kExitFailure) {
    errors << "pomerel: " << message << "\n";
    return code;
}

// Opens the store in `dataDir`; null with `error` set when it cannot.
std::unique_ptr<engine::KeyValueStore> openStore(const fs::path& file, std::string* error) {
    try {
        std::unique_ptr<engine::KeyValueStore> store =
            engine::KeyValueStore::open(file, engine::SystemClock().now(), GameApp::settings().storeApplicationId);
        if (!store) *error = "the saved state " + file.string() + " is of a newer build; it is left alone";
        return store;
    } catch (const engine::StoreLockedError& locked) {
        *error = locked.message;
        return nullptr;
    }
}

// A name beside `store` that nothing uses yet: "<store>.backup-<time>", with
// a counter when two saves were set aside in the same second.
fs::path backupName(const fs::path& store) {
    const std::string base = store.string() + ".backup-" + std::to_string(engine::SystemClock().now());
    fs::path candidate = base;
    std::error_code ec;
    for (int copy = 2; fs::exists(candidate, ec) || fs::exists(candidate.string() + "-wal", ec); ++copy) {
        candidate = base + "." + std::to_string(copy);
    }
    return candidate;
}

// Renames the store file `from` with its companions to `to`; the problem, if any.
std::optional<std::string> moveStore(const fs::path& from, const fs::path& to) {
    for (const char* suffix : kStoreCompanions) {
        const fs::path source = from.string() + suffix;
        std::error_code ec;
        if (!fs::exists(source, ec)) continue;
        fs::rename(source, to.string() + suffix, ec);
        if (ec) return "cannot move " + source.string() + " aside: " + ec.message();
    }
    return std::nullopt;
}

void removeStore(const fs::path& file) {
    for (const char* suffix : kStoreCompanions) {
        std::error_code ec;
        fs::remove(file.string() + suffix, ec);
    }
}

std::optional<std::string> readWhole(const fs::path& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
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
    const fs::path storeFile = dataDir / GameApp::settings().storeFileName;
    std::error_code ec;
    if (!fs::is_regular_file(storeFile, ec)) return fail(errors, "there is no saved state in " + dataDir.string());
    std::string error;
    const std::unique_ptr<engine::DataDirectoryLock> lock = engine::DataDirectoryLock::acquire(dataDir, &error, GameApp::settings());
    if (!lock) return fail(errors, error);
    const std::unique_ptr<engine::KeyValueStore> store = openStore(storeFile, &error);
    if (!store) return fail(errors, error);
    const std::string json = engine::StateDump::store(*store);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << json;
        out.close();
        if (out) return engine::kExitOk;
    }
    fs::remove(file, ec);
    return fail(errors, "cannot write " + file.string());
}

int SaveTransfer::importFrom(const fs::path& dataDir, const fs::path& file, std::ostream& errors) {
    const std::optional<std::string> text = readWhole(file);
    if (!text) return fail(errors, "cannot read " + file.string());
    const SaveImport::Result imported = SaveImport::read(*text);
    if (imported.error) {
        return fail(errors, "cannot import " + file.string() + ": " + *imported.error + "; the saved state is unchanged",
                    engine::kExitBadInput);
    }
    if (const std::error_code ec = engine::createPrivateFolders(dataDir)) {
        return fail(errors, "cannot create the data directory " + dataDir.string() + ": " + ec.message());
    }
    std::string error;
    const std::unique_ptr<engine::DataDirectoryLock> lock = engine::DataDirectoryLock::acquire(dataDir, &error, GameApp::settings());
    if (!lock) return fail(errors, error);

    const fs::path storeFile = dataDir / GameApp::settings().storeFileName;
    const fs::path incoming = storeFile.string() + ".importing";
    removeStore(incoming);  // left by an import that was cut short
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
    std::error_code ec;
    std::optional<fs::path> backup;
    if (fs::exists(storeFile, ec)) {
        backup = backupName(storeFile);
        if (std::optional<std::string> problem = moveStore(storeFile, *backup)) {
            removeStore(incoming);
            return fail(errors, *problem + "; the saved state is unchanged");
        }
    }
    if (std::optional<std::string> problem = moveStore(incoming, storeFile)) {
        if (backup) moveStore(*backup, storeFile);
        return fail(errors, *problem + "; the saved state is unchanged");
    }
    errors << "pomerel: imported " << file.string() << " into " << dataDir.string();
    if (backup) errors << "; the previous save is kept as " << backup->string();
    errors << "\n";
    return engine::kExitOk;
}

}  // namespace desktop
