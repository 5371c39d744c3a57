// The saved state on SQLite. All values live in a map loaded at open, so reads
// never touch the disk; writes mark their key dirty and flush() commits the
// dirty keys in one IMMEDIATE transaction. WAL with synchronous=FULL makes every
// flush atomic and durable: a crash or kill leaves the previous or the new
// flush, never a mix. Every public method holds the store's mutex, so the
// store is safe from any thread.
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

#include <cerrno>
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

// The disk refuses writes: full, failing or read-only. The game cannot keep
// the player's progress, which is a failed save, not a damaged file.
bool isUnwritableCode(int code) { return code == SQLITE_IOERR || code == SQLITE_FULL || code == SQLITE_READONLY; }

void throwIfUnusable(const std::filesystem::path& file, const OpenFailure& failure) {
    if (isLockedCode(failure.code)) {
        throw StoreLockedError{"the saved state " + file.string() + " is in use by another program (" +
                               failure.message + ")"};
    }
    if (isUnwritableCode(failure.code)) throw StoreUnwritableError{failure.message + " (" + file.string() + ")"};
}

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

// One column of our table as SQLite describes it.
struct Column {
    std::string_view name;
    std::string_view type;
    bool notNull;
    bool primaryKey;
};
constexpr Column kColumns[] = {
    {"key", "TEXT", true, true},
    {"kind", "INTEGER", true, false},
    {"value", "", false, false},
};

std::string columnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? text : "";
}

// An "entries" table of another shape is another program's: one without a
// primary key, say, would take a second row for every key we write, and the
// next start would find it over the key limit. Ours is exactly kCreateTable.
void checkShape(sqlite3* db) {
    Statement columns = prepare(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('entries')");
    std::size_t count = 0;
    int rc;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const std::string name = columnText(columns.get(), 0);
        if (count == std::size(kColumns)) throw notOurs("its entries table has the extra column \"" + name + "\"");
        const Column& wanted = kColumns[count++];
        const bool same = name == wanted.name && sqlite3_stricmp(columnText(columns.get(), 1).c_str(),
                                                                  std::string(wanted.type).c_str()) == 0 &&
                          (sqlite3_column_int(columns.get(), 2) != 0) == wanted.notNull &&
                          (sqlite3_column_int(columns.get(), 3) != 0) == wanted.primaryKey;
        if (!same) {
            throw notOurs("its entries table's column \"" + name + "\" is not the game's column \"" +
                          std::string(wanted.name) + "\"");
        }
    }
    if (rc != SQLITE_DONE) throw OpenFailure{rc & 0xff, describe(db, rc)};
    if (count != std::size(kColumns)) throw notOurs("its entries table lacks columns");
    Statement layout = prepare(db, "SELECT wr FROM pragma_table_list('entries') WHERE schema = 'main'");
    if (sqlite3_step(layout.get()) != SQLITE_ROW || sqlite3_column_int(layout.get(), 0) != 1) {
        throw notOurs("its entries table keeps row ids");
    }
}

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
        } else {
            // Our table keeps its rows in its primary key and has no index.
            throw notOurs("it holds " + std::string(typeText) + " \"" + std::string(nameText) + "\"");
        }
    }
    if (rc != SQLITE_DONE) throw OpenFailure{rc & 0xff, describe(db, rc)};
    if (!haveTable) return false;
    checkShape(db);
    const std::int64_t keys = pragmaNumber(db, "SELECT count(*) FROM entries");
    if (keys > kStoreMostKeys) throw notOurs(std::to_string(keys) + " keys, more than the game ever writes");
    return true;
}

// Creates a missing file readable by its owner only, before SQLite opens it:
// its journal files then take the same mode, whatever the umask.
void createPrivately(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (fd < 0) return;  // there already, or SQLite's own open says what is wrong
    ::fchmod(fd, kFileMode);
    ::close(fd);
}

// Narrows a store file of ours left readable by others by an older build:
// the file itself, opened without following a link or waiting on a FIFO,
// and only when it is a regular file.
void narrowModes(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string path = file.string() + suffix;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat status {};
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 0777) != kFileMode) {
            ::fchmod(fd, kFileMode);
        }
        ::close(fd);
    }
}

// A row's value as the game reads it. `exact` is false when the row is not
// in the form the game writes (a kind it does not know, a value of another
// type than its kind): the value is then taken for what it holds, to be
// rewritten in the game's form, so a form stored with kind 7 stays the form
// instead of reading as absent and being overwritten.
struct ReadValue {
    StoredValue value;
    bool exact = true;
};

std::optional<ReadValue> readValue(sqlite3_stmt* row) {
    const int kind = sqlite3_column_int(row, 1);
    const int held = sqlite3_column_type(row, 2);
    switch (kind) {
    case static_cast<int>(ValueKind::Bool):
        if (held == SQLITE_INTEGER) return ReadValue{StoredValue{sqlite3_column_int64(row, 2) != 0}};
        break;
    case static_cast<int>(ValueKind::Int):
        if (held == SQLITE_INTEGER) return ReadValue{StoredValue{static_cast<std::int64_t>(sqlite3_column_int64(row, 2))}};
        break;
    case static_cast<int>(ValueKind::Float):
        // SQLite keeps NaN as NULL; give it back as NaN rather than 0.
        if (held == SQLITE_NULL) return ReadValue{StoredValue{std::numeric_limits<double>::quiet_NaN()}};
        if (held == SQLITE_FLOAT || held == SQLITE_INTEGER) return ReadValue{StoredValue{sqlite3_column_double(row, 2)}};
        break;
    case static_cast<int>(ValueKind::String):
        if (held == SQLITE_TEXT || held == SQLITE_BLOB) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            const int size = sqlite3_column_bytes(row, 2);
            return ReadValue{StoredValue{text ? std::string(text, static_cast<std::size_t>(size)) : std::string()}};
        }
        break;
    default:
        break;
    }
    switch (held) {
    case SQLITE_INTEGER:
        return ReadValue{StoredValue{static_cast<std::int64_t>(sqlite3_column_int64(row, 2))}, false};
    case SQLITE_FLOAT:
        return ReadValue{StoredValue{sqlite3_column_double(row, 2)}, false};
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        const int size = sqlite3_column_bytes(row, 2);
        return ReadValue{StoredValue{text ? std::string(text, static_cast<std::size_t>(size)) : std::string()}, false};
    }
    default:
        // No value, or bytes that mean nothing without their kind.
        return std::nullopt;
    }
}

// A key as a message may show it: a damaged or foreign file may hold anything.
std::string shownKey(std::string_view key) {
    constexpr std::size_t kLongest = 40;
    std::string out;
    for (const char c : key.substr(0, kLongest)) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    if (key.size() > kLongest) out += "...";
    return out;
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
    // Rows whose key is not text are deleted at the next flush (their value
    // is kept under the text key).
    bool dropNonTextKeys = false;
    int oddRowsLoaded = 0;
    std::optional<std::string> saveFailure;
    SaveFailureKind saveFailureKind = SaveFailureKind::other;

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
        // A link in the store's place is refused, not followed (NOFOLLOW).
        int rc = sqlite3_open_v2(file.c_str(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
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
        if (oddRowsLoaded > 0) {
            std::fprintf(stderr, "The saved state %s held %d row%s not in the game's form; %s rewritten in place.\n",
                         file.c_str(), oddRowsLoaded, oddRowsLoaded == 1 ? "" : "s",
                         oddRowsLoaded == 1 ? "it is" : "they are");
            flush();
        }
    }

    // Loads every row. A row the game did not write that way is taken for
    // what it holds and rewritten at once in the game's form, one row per
    // key: a key stored as a BLOB (the game's own text row beside it wins,
    // as it holds the latest progress), a kind the game does not know, a
    // value of another type than its kind. A value that cannot be read at
    // all makes the file damaged: it is set aside, never overwritten.
    void loadValues() {
        Statement select = prepare(db.get(), kSelectAll);
        std::set<std::string, std::less<>> fromTextKeys;
        int oddRows = 0;
        int rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            const bool textKey = sqlite3_column_type(select.get(), 0) == SQLITE_TEXT;
            const auto* rawKey = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
            if (!rawKey) continue;
            const std::string key(rawKey, static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)));
            const std::optional<ReadValue> read = readValue(select.get());
            if (!read) {
                throw OpenFailure{SQLITE_CORRUPT, "the value of \"" + shownKey(key) + "\" cannot be read (kind " +
                                                      std::to_string(sqlite3_column_int(select.get(), 1)) + ")"};
            }
            if (!textKey) {
                ++oddRows;
                dropNonTextKeys = true;
                if (fromTextKeys.contains(key)) continue;
                values.insert_or_assign(key, read->value);
                dirty.insert(key);
                continue;
            }
            if (!read->exact) {
                ++oddRows;
                dirty.insert(key);
            }
            fromTextKeys.insert(key);
            values.insert_or_assign(key, read->value);
        }
        if (rc == SQLITE_TOOBIG) {
            throw notOurs("a value larger than " + std::to_string(kStoreLargestValueBytes) + " bytes");
        }
        if (rc != SQLITE_DONE) throw OpenFailure{rc & 0xff, describe(db.get(), rc)};
        oddRowsLoaded = oddRows;
    }

    // A store that failed to open writes nothing: its file is set aside or
    // refused as it was, even where the load had begun a repair.
    void abandon() {
        dirty.clear();
        dropNonTextKeys = false;
    }

    // Writes the dirty keys in one transaction. On failure nothing is
    // committed and the keys stay dirty for the next flush.
    void flush() {
        if (dirty.empty() && !dropNonTextKeys) return;
        if (!db) {
            dirty.clear();
            return;
        }
        std::string failure;
        SaveFailureKind kind = SaveFailureKind::other;
        // SQLite's words for what went wrong, and its kind, taken before
        // anything else can change them.
        const auto sqliteFailed = [&] {
            failure = sqlite3_errmsg(db.get());
            kind = KeyValueStore::failureKind(sqlite3_errcode(db.get()), sqlite3_system_errno(db.get()));
        };
        if (sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqliteFailed();
        } else {
            if (dropNonTextKeys &&
                sqlite3_exec(db.get(), "DELETE FROM entries WHERE typeof(key) <> 'text'", nullptr, nullptr, nullptr) !=
                    SQLITE_OK) {
                sqliteFailed();
            }
            for (const std::string& key : dirty) {
                if (!failure.empty()) break;
                sqlite3_reset(upsert.get());
                sqlite3_bind_text64(upsert.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
                if (bindValue(upsert.get(), values.at(key)) != SQLITE_OK) {
                    failure = "the value of " + key + " is larger than the store takes";
                    break;
                }
                if (sqlite3_step(upsert.get()) != SQLITE_DONE) {
                    sqliteFailed();
                    break;
                }
            }
            sqlite3_reset(upsert.get());
            sqlite3_clear_bindings(upsert.get());
            if (failure.empty() && sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
                sqliteFailed();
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
            saveFailureKind = kind;
            return;
        }
        if (saveFailure) std::fprintf(stderr, "the game state is saved again\n");
        saveFailure.reset();
        dirty.clear();
        dropNonTextKeys = false;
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

std::optional<std::string> KeyValueStore::settle(const std::filesystem::path& file) {
    const std::filesystem::path journal = file.string() + "-wal";
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(journal, ec))) return std::nullopt;
    {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
        Database db(raw);
        if (rc != SQLITE_OK) return describe(db.get(), rc);
        sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
        // Closing the last connection checkpoints and deletes the journal;
        // TRUNCATE first makes sure of it even where closing would not.
        if (sqlite3_exec(db.get(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) != SQLITE_OK) {
            return std::string(sqlite3_errmsg(db.get()));
        }
    }
    if (std::filesystem::exists(std::filesystem::symlink_status(journal, ec))) {
        return "its journal " + journal.string() + " could not be folded into it";
    }
    return std::nullopt;
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& file, std::int64_t nowForCorruptName,
                                                   std::int64_t applicationId) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    try {
        store->impl_->load(file, applicationId);
        return store;
    } catch (const OpenFailure& failure) {
        store->impl_->abandon();
        store = std::unique_ptr<KeyValueStore>(new KeyValueStore());  // closes the database
        throwIfUnusable(file, failure);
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
        store->impl_->abandon();
        throwIfUnusable(file, failure);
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

std::optional<SaveFailureKind> KeyValueStore::saveFailureKind() const {
    std::lock_guard lock(mutex_);
    if (!impl_->saveFailure) return std::nullopt;
    return impl_->saveFailureKind;
}

SaveFailureKind KeyValueStore::failureKind(int result, int systemError) {
    switch (result & 0xff) {
    case SQLITE_FULL:
        return SaveFailureKind::diskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return SaveFailureKind::noPermission;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return SaveFailureKind::damaged;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        // A failed read or write: the system's own reason says which.
        switch (systemError) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return SaveFailureKind::diskFull;
        case EACCES:
        case EPERM:
        case EROFS:
            return SaveFailureKind::noPermission;
        default:
            return SaveFailureKind::other;
        }
    default:
        return SaveFailureKind::other;
    }
}

std::vector<StoredEntry> KeyValueStore::entries() const {
    std::lock_guard lock(mutex_);
    std::vector<StoredEntry> all;
    all.reserve(impl_->values.size());
    for (const auto& [key, value] : impl_->values) all.push_back({key, value});
    return all;
}

}  // namespace engine
