// The saved state on SQLite. All values live in a map loaded at open, so reads
// never touch the disk; writes mark their key dirty and flush() commits the
// dirty keys in one IMMEDIATE transaction. WAL with synchronous=FULL makes every
// flush atomic and durable: a crash or kill leaves the previous or the new
// flush, never a mix. Every public method holds the store's mutex, because
// the host's share callback writes from its own thread.
//
// Our files carry our application id and schema number in their header. Until
// a file is known to be ours (marked, or unmarked and holding nothing but our
// table), sound and within the size limits, nothing is written to it: not even
// the journal mode, which lives in the header too.
#include "engine/storage/KeyValueStore.h"

#include "engine/storage/StoredValueReading.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

// How long open and flush wait for another connection's lock before giving up.
constexpr int kBusyTimeoutMs = 500;

// The layout of the entries table; a file from a later layout is left alone.
constexpr std::int64_t kSchemaVersion = 1;
// Owner read and write only: the saved state is nobody else's business.
constexpr mode_t kFileMode = 0600;

// The type of a stored value as written in the `kind` column.
enum class ValueKind : int { Bool = 0, Int = 1, Float = 2, String = 3 };

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM entries";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ?3)";

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// A failure while opening, with SQLite's primary result code.
struct OpenFailure {
    int code = SQLITE_OK;
    std::string message;
};

bool isLockedCode(int code) { return code == SQLITE_BUSY || code == SQLITE_LOCKED; }

// SQLite's word for what went wrong, or the code alone when there is no connection.
std::string describe(sqlite3* db, int code) {
    if (db) return sqlite3_errmsg(db);
    return sqlite3_errstr(code);
}

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) throw OpenFailure{rc & 0xff, describe(db, rc)};
    return statement;
}

// Runs `sql`, stepping through any rows it returns; throws OpenFailure on error.
void execute(sqlite3* db, const char* sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw OpenFailure{rc & 0xff, message};
    }
}

// quick_check lists every fault on lines of their own; the message about a
// damaged store must stay one sentence, so keep the first real fault.
std::string firstFault(const std::string& answer) {
    constexpr std::size_t kLongestReason = 160;
    std::string fault;
    std::size_t start = 0;
    while (start < answer.size()) {
        std::size_t end = answer.find('\n', start);
        if (end == std::string::npos) end = answer.size();
        std::string line = answer.substr(start, end - start);
        start = end + 1;
        // "*** in database main ***" only says which database the list is about.
        if (line.empty() || line.rfind("***", 0) == 0) continue;
        fault = line;
        break;
    }
    if (fault.empty()) fault = "damaged database";
    if (fault.size() > kLongestReason) fault.resize(kLongestReason);
    return fault;
}

// quick_check answers "ok" on a sound file and one row per fault otherwise.
void checkIntegrity(sqlite3* db) {
    Statement check = prepare(db, "PRAGMA quick_check");
    int rc = sqlite3_step(check.get());
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        std::string answer = text ? text : "";
        if (answer != "ok") throw OpenFailure{SQLITE_CORRUPT, firstFault(answer)};
        return;
    }
    if (rc != SQLITE_DONE) throw OpenFailure{rc & 0xff, describe(db, rc)};
}

std::int64_t pragmaNumber(sqlite3* db, const char* sql) {
    Statement statement = prepare(db, sql);
    int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) throw OpenFailure{rc & 0xff, describe(db, rc)};
    return sqlite3_column_int64(statement.get(), 0);
}

OpenFailure notOurs(const std::string& why) { return OpenFailure{SQLITE_NOTADB, "not a saved state: " + why}; }

// Whether the file is ours: marked with our id, or unmarked and either empty
// or holding our one table alone (a store from before the marks). Anything
// else belongs to another program and is as unreadable to us as a damaged
// file. Asked before anything is written, so a file set aside is kept exactly
// as we found it. A store marked with a later schema is refused as it is.
// True when our table is there to be read.
bool checkOwnership(sqlite3* db, std::int64_t applicationId) {
    const std::int64_t id = pragmaNumber(db, "PRAGMA application_id");
    if (id != 0 && id != applicationId) throw notOurs("another program's database");
    const std::int64_t schema = pragmaNumber(db, "PRAGMA user_version");
    if (id == applicationId && schema > kSchemaVersion) {
        throw OpenFailure{SQLITE_CANTOPEN, "it was written by a newer version of the game (layout " +
                                               std::to_string(schema) + ")"};
    }
    Statement objects = prepare(db, "SELECT type, name FROM sqlite_master");
    bool haveTable = false;
    int rc;
    while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 0));
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 1));
        const std::string_view typeText = type ? type : "";
        const std::string_view nameText = name ? name : "";
        if (typeText == "table" && nameText == "entries") {
            haveTable = true;
        } else if (!(typeText == "index" && nameText.rfind("sqlite_autoindex_entries", 0) == 0)) {
            throw notOurs("it holds " + std::string(typeText) + " \"" + std::string(nameText) + "\"");
        }
    }
    if (rc != SQLITE_DONE) throw OpenFailure{rc & 0xff, describe(db, rc)};
    if (!haveTable) return false;
    try {
        prepare(db, kSelectAll);
    } catch (const OpenFailure& failure) {
        if (failure.code == SQLITE_ERROR) throw notOurs(failure.message);
        throw;
    }
    const std::int64_t keys = pragmaNumber(db, "SELECT count(*) FROM entries");
    if (keys > kStoreMostKeys) throw notOurs(std::to_string(keys) + " keys, more than the game ever writes");
    return true;
}

// Creates a missing file readable by its owner only, before SQLite opens it:
// its journal files then take the same mode, whatever the umask.
void createPrivately(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
    if (fd < 0) return;  // there already, or SQLite's own open says what is wrong
    ::fchmod(fd, kFileMode);
    ::close(fd);
}

// Narrows a store file of ours left readable by others by an older build.
void narrowModes(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string path = file.string() + suffix;
        struct stat status {};
        if (::stat(path.c_str(), &status) == 0 && (status.st_mode & 0777) != kFileMode) ::chmod(path.c_str(), kFileMode);
    }
}

std::optional<StoredValue> readValue(sqlite3_stmt* row) {
    switch (static_cast<ValueKind>(sqlite3_column_int(row, 1))) {
    case ValueKind::Bool:
        return StoredValue{sqlite3_column_int64(row, 2) != 0};
    case ValueKind::Int:
        return StoredValue{static_cast<std::int64_t>(sqlite3_column_int64(row, 2))};
    case ValueKind::Float:
        // SQLite keeps NaN as NULL; give it back as NaN rather than 0.
        if (sqlite3_column_type(row, 2) == SQLITE_NULL) return StoredValue{std::numeric_limits<double>::quiet_NaN()};
        return StoredValue{sqlite3_column_double(row, 2)};
    case ValueKind::String: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        int size = sqlite3_column_bytes(row, 2);
        return StoredValue{text ? std::string(text, static_cast<std::size_t>(size)) : std::string()};
    }
    }
    // A kind this build does not know: leave the row alone on disk.
    return std::nullopt;
}

// SQLITE_OK, or why the value cannot be bound (a text beyond the size limit).
int bindValue(sqlite3_stmt* statement, const StoredValue& value) {
    struct Binder {
        sqlite3_stmt* statement;
        int bind(ValueKind kind) const { return sqlite3_bind_int(statement, 2, static_cast<int>(kind)); }
        int operator()(bool v) const { return bind(ValueKind::Bool) | sqlite3_bind_int(statement, 3, v ? 1 : 0); }
        int operator()(std::int64_t v) const { return bind(ValueKind::Int) | sqlite3_bind_int64(statement, 3, v); }
        int operator()(double v) const { return bind(ValueKind::Float) | sqlite3_bind_double(statement, 3, v); }
        int operator()(const std::string& v) const {
            return bind(ValueKind::String) |
                   sqlite3_bind_text64(statement, 3, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
    };
    return std::visit(Binder{statement}, value);
}

// A name beside `file` that nothing uses yet: "<file>.corrupt-<time>", with a
// counter when two stores were set aside in the same second.
std::filesystem::path corruptName(const std::filesystem::path& file, std::int64_t now) {
    std::string base = file.string() + ".corrupt-" + std::to_string(now);
    std::filesystem::path candidate = base;
    std::error_code ec;
    for (int copy = 2; std::filesystem::exists(candidate, ec); ++copy) {
        candidate = base + "." + std::to_string(copy);
    }
    return candidate;
}

}  // namespace

struct KeyValueStore::Impl {
    Database db;  // null for an in-memory store
    Statement upsert;
    std::map<std::string, StoredValue, std::less<>> values;
    std::set<std::string, std::less<>> dirty;
    std::optional<std::string> saveFailure;

    const StoredValue* find(std::string_view key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }

    // Writing what is already stored changes nothing on disk, so it costs no
    // flush (the main scene rewrites the same values every frame).
    void write(const std::string& key, StoredValue value) {
        if (auto known = values.find(key); known != values.end() && known->second == value) return;
        values.insert_or_assign(key, std::move(value));
        dirty.insert(key);
    }

    // Opens the database and loads every value; throws OpenFailure.
    void load(const std::filesystem::path& file, std::int64_t applicationId) {
        createPrivately(file);
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        db.reset(raw);
        if (rc != SQLITE_OK) throw OpenFailure{rc & 0xff, describe(db.get(), rc)};
        sqlite3_extended_result_codes(db.get(), 0);
        sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
        // A value beyond the limit stops the read below before it is loaded.
        sqlite3_limit(db.get(), SQLITE_LIMIT_LENGTH, kStoreLargestValueBytes);

        // Only look until the file is known to be ours, sound and of a sane size.
        checkIntegrity(db.get());
        if (checkOwnership(db.get(), applicationId)) loadValues();

        narrowModes(file);
        execute(db.get(), "PRAGMA journal_mode=WAL");
        execute(db.get(), "PRAGMA synchronous=FULL");
        execute(db.get(), kCreateTable);
        if (pragmaNumber(db.get(), "PRAGMA application_id") != applicationId) {
            execute(db.get(), ("PRAGMA application_id=" + std::to_string(applicationId)).c_str());
        }
        if (pragmaNumber(db.get(), "PRAGMA user_version") != kSchemaVersion) {
            execute(db.get(), ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
        }
        upsert = prepare(db.get(), kUpsert);
    }

    void loadValues() {
        Statement select = prepare(db.get(), kSelectAll);
        int rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
            if (!key) continue;
            if (auto value = readValue(select.get())) values.insert_or_assign(key, std::move(*value));
        }
        if (rc == SQLITE_TOOBIG) {
            throw notOurs("a value larger than " + std::to_string(kStoreLargestValueBytes) + " bytes");
        }
        if (rc != SQLITE_DONE) throw OpenFailure{rc & 0xff, describe(db.get(), rc)};
    }

    // Writes the dirty keys in one transaction. On failure nothing is
    // committed and the keys stay dirty for the next flush.
    void flush() {
        if (dirty.empty()) return;
        if (!db) {
            dirty.clear();
            return;
        }
        std::string failure;
        if (sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            failure = sqlite3_errmsg(db.get());
        } else {
            for (const std::string& key : dirty) {
                sqlite3_reset(upsert.get());
                sqlite3_bind_text64(upsert.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
                if (bindValue(upsert.get(), values.at(key)) != SQLITE_OK) {
                    failure = "the value of " + key + " is larger than the store takes";
                    break;
                }
                if (sqlite3_step(upsert.get()) != SQLITE_DONE) {
                    failure = sqlite3_errmsg(db.get());
                    break;
                }
            }
            sqlite3_reset(upsert.get());
            sqlite3_clear_bindings(upsert.get());
            if (failure.empty() && sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
                failure = sqlite3_errmsg(db.get());
            }
            if (!failure.empty() && !sqlite3_get_autocommit(db.get())) {
                sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            }
        }
        if (!failure.empty()) {
            // Said once per spell of failures, not at every frame's flush.
            if (saveFailure != failure) {
                std::fprintf(stderr, "could not save the game state (%s); will try again at the next save\n",
                             failure.c_str());
            }
            saveFailure = failure;
            return;
        }
        if (saveFailure) std::fprintf(stderr, "the game state is saved again\n");
        saveFailure.reset();
        dirty.clear();
    }
};

KeyValueStore::KeyValueStore() : impl_(std::make_unique<Impl>()) {}

KeyValueStore::~KeyValueStore() {
    std::lock_guard lock(mutex_);
    impl_->flush();
}

std::unique_ptr<KeyValueStore> KeyValueStore::inMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore());
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& file, std::int64_t nowForCorruptName,
                                                   std::int64_t applicationId) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    try {
        store->impl_->load(file, applicationId);
        return store;
    } catch (const OpenFailure& failure) {
        store = std::unique_ptr<KeyValueStore>(new KeyValueStore());  // closes the database
        if (isLockedCode(failure.code)) {
            throw StoreLockedError{"the saved state " + file.string() + " is in use by another program (" +
                                   failure.message + ")"};
        }
        if (failure.code != SQLITE_NOTADB && failure.code != SQLITE_CORRUPT) {
            std::fprintf(stderr, "could not open the saved state %s: %s\n", file.c_str(), failure.message.c_str());
            return nullptr;
        }
        // Unreadable as a store: keep it for inspection and start afresh.
        std::filesystem::path aside = corruptName(file, nowForCorruptName);
        std::error_code ec;
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            std::fprintf(stderr, "the saved state %s is unreadable (%s) and could not be moved to %s: %s\n",
                         file.c_str(), failure.message.c_str(), aside.c_str(), ec.message().c_str());
            return nullptr;
        }
        for (const char* companion : {"-wal", "-shm"}) {
            std::filesystem::path from = file.string() + companion;
            if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, aside.string() + companion, ec);
        }
        std::fprintf(stderr, "The saved state %s was unreadable (%s), so it was moved to %s and a fresh one was started.\n",
                     file.c_str(), failure.message.c_str(), aside.c_str());
    }
    try {
        store->impl_->load(file, applicationId);
        return store;
    } catch (const OpenFailure& failure) {
        if (isLockedCode(failure.code)) {
            throw StoreLockedError{"the saved state " + file.string() + " is in use by another program (" +
                                   failure.message + ")"};
        }
        std::fprintf(stderr, "could not start a fresh saved state at %s: %s\n", file.c_str(), failure.message.c_str());
        return nullptr;
    }
}

bool KeyValueStore::getBool(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const StoredValue* value = impl_->find(key);
    return value ? readAsBool(*value) : false;
}

std::int64_t KeyValueStore::getInt(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const StoredValue* value = impl_->find(key);
    return value ? readAsInt(*value) : 0;
}

float KeyValueStore::getFloat(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const StoredValue* value = impl_->find(key);
    return value ? static_cast<float>(readAsReal(*value)) : 0.0f;
}

std::string KeyValueStore::getString(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const StoredValue* value = impl_->find(key);
    return value ? readAsText(*value) : std::string();
}

std::optional<StoredValue> KeyValueStore::get(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const StoredValue* value = impl_->find(key);
    if (!value) return std::nullopt;
    return *value;
}

bool KeyValueStore::contains(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return impl_->find(key) != nullptr;
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    std::lock_guard lock(mutex_);
    impl_->write(key, value);
}

void KeyValueStore::setInt(const std::string& key, std::int64_t value) {
    std::lock_guard lock(mutex_);
    impl_->write(key, value);
}

void KeyValueStore::setFloat(const std::string& key, float value) {
    std::lock_guard lock(mutex_);
    impl_->write(key, static_cast<double>(value));
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    impl_->write(key, value);
}

void KeyValueStore::flush() {
    std::lock_guard lock(mutex_);
    impl_->flush();
}

std::optional<std::string> KeyValueStore::saveFailure() const {
    std::lock_guard lock(mutex_);
    return impl_->saveFailure;
}

std::vector<StoredEntry> KeyValueStore::entries() const {
    std::lock_guard lock(mutex_);
    std::vector<StoredEntry> all;
    all.reserve(impl_->values.size());
    for (const auto& [key, value] : impl_->values) all.push_back({key, value});
    return all;
}

}  // namespace engine
