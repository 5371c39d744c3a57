// The saved state: a flat namespace of keys holding bool, int, float or
// string values, kept in a SQLite database. Values keep their type; an absent
// key reads as its type's default. Writes between two flushes are committed
// together in one transaction at the flush, so a crash leaves the state of
// either the previous or the new flush. Safe to use from any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using StoredValue = std::variant<bool, std::int64_t, double, std::string>;

struct StoredEntry {
    std::string key;
    StoredValue value;
};

class KeyValueStore {
public:
    // Opens (or creates) the database at `file`. A file that is not a
    // database or is corrupt is moved aside to "<file>.corrupt-<unix time>"
    // (said on stderr, naming both paths) and a fresh store is started.
    // Throws StoreLockedError when another process holds the store.
    static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& file, std::int64_t nowForCorruptName);
    // A store that lives in memory only (tests, benchmarks).
    static std::unique_ptr<KeyValueStore> inMemory();
    ~KeyValueStore();

    bool getBool(const std::string& key) const;
    std::int64_t getInt(const std::string& key) const;
    float getFloat(const std::string& key) const;
    std::string getString(const std::string& key) const;
    bool contains(const std::string& key) const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, std::int64_t value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    // Commits the writes since the last flush; does nothing when there are none.
    void flush();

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

}  // namespace engine
