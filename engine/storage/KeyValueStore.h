// The saved state: a flat namespace of keys holding bool, int, float or
// string values, kept in a SQLite database. Values keep their type; an absent
// key reads as its type's default, and a key read as another type than it
// holds is converted (see the readers), never taken for absent. Writes
// between two flushes are committed together in one transaction at the flush,
// so a crash leaves the state of either the previous or the new flush. A
// flush that fails keeps every write in memory and tries again at the next
// one; saveFailure() says why until a flush succeeds. Safe to use from any
// thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using StoredValue = std::variant<bool, std::int64_t, double, std::string>;

// Beyond these a store is not something the game wrote: it is set aside.
inline constexpr std::int64_t kStoreMostKeys = 4096;
inline constexpr int kStoreLargestValueBytes = 1 << 20;

// Why a save failed, in the few kinds a player can be told about.
enum class SaveFailureKind { diskFull, noPermission, damaged, other };

struct StoredEntry {
    std::string key;
    StoredValue value;
};

class KeyValueStore {
public:
    // Opens (or creates) the database at `file`, readable by its owner only.
    // A file that is not a database, is corrupt, belongs to another program
    // (not marked as ours and holding anything but our one table, of exactly
    // our shape) or is beyond the size limits below is moved aside to
    // "<file>.corrupt-<unix time>" (said on stderr, naming both paths)
    // before anything is written to it, and a fresh store is started. Rows
    // the game did not write in its own form (a key stored as a BLOB, a kind
    // it does not know) are rewritten in place from what they hold; a value
    // that cannot be read makes the file damaged. A store of a newer schema
    // than this build knows is left alone: null. A link in the file's place
    // is not followed: null. Throws StoreLockedError when another process
    // holds the store, StoreUnwritableError when it cannot be written.
    // `applicationId` is the application's mark (SQLite's application_id) that
    // our files carry and files of other programs lack; 0 marks nothing (the
    // engine's own tests). The game hands its own (AppSettings).
    static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& file, std::int64_t nowForCorruptName,
                                               std::int64_t applicationId = 0);
    // A store that lives in memory only (tests, benchmarks).
    static std::unique_ptr<KeyValueStore> inMemory();
    // Folds the journal SQLite keeps beside a store nobody has open
    // ("<file>-wal") into the file itself, so that the file alone holds the
    // whole state and can be copied or replaced on its own. Nothing is
    // checked or changed beyond that. The problem, or nothing once no
    // journal is left.
    static std::optional<std::string> settle(const std::filesystem::path& file);
    ~KeyValueStore();

    // The readers convert a value of another type: a number reads as a bool
    // when it is not 0; a bool reads as 0 or 1; a float reads as an int
    // truncated toward zero and saturated (NaN as 0); a string reads as the
    // number or bool it spells ("12", " -3.5", "true", "false", "yes", "no"),
    // anything else as the default; a string reader gets the value's text.
    bool getBool(const std::string& key) const;
    std::int64_t getInt(const std::string& key) const;
    float getFloat(const std::string& key) const;
    std::string getString(const std::string& key) const;
    bool contains(const std::string& key) const;
    // The stored value as it is, when the key exists.
    std::optional<StoredValue> get(const std::string& key) const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, std::int64_t value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    // Commits the writes since the last flush; does nothing when there are none.
    void flush();
    // Why the last flush could not save (the writes are kept for the next
    // one); nothing once a flush has succeeded.
    std::optional<std::string> saveFailure() const;
    // The kind of that failure; nothing once a flush has succeeded.
    std::optional<SaveFailureKind> saveFailureKind() const;
    // The kind of a failure SQLite reports with the primary result code
    // `result`, and `systemError` (errno, 0 when none) beneath it.
    static SaveFailureKind failureKind(int result, int systemError);

    // Every key and value (flushed or not), sorted by key.
    std::vector<StoredEntry> entries() const;

private:
    KeyValueStore();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    mutable std::mutex mutex_;
};

// Another running instance holds the data directory.
struct StoreLockedError {
    std::string message;
};

// The store cannot be written at all (a full disk, an I/O error, a read-only
// file): the game could keep none of the player's progress.
struct StoreUnwritableError {
    std::string message;  // why, naming the file
};

}  // namespace engine
