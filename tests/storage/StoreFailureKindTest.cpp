// A failed save is told to the player in a few plain kinds (the disk is
// full, the game may not write there, the file is damaged, something else),
// read from SQLite's result code and, beneath a failed read or write, from
// the system's own reason.
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>

namespace {

using engine::KeyValueStore;
using engine::SaveFailureKind;

struct KindCase {
    const char* what;
    int result;
    int systemError;
    SaveFailureKind kind;
};

TEST(StoreFailureKind, EachFailureIsTakenForWhatThePlayerIsTold) {
    const KindCase cases[] = {
        {"a full disk", SQLITE_FULL, 0, SaveFailureKind::diskFull},
        {"a write with no room", SQLITE_IOERR, ENOSPC, SaveFailureKind::diskFull},
        {"a write over the quota", SQLITE_IOERR, EDQUOT, SaveFailureKind::diskFull},
        {"a write over the file size limit", SQLITE_IOERR, EFBIG, SaveFailureKind::diskFull},
        {"a read-only store", SQLITE_READONLY, 0, SaveFailureKind::noPermission},
        {"a refused access", SQLITE_PERM, 0, SaveFailureKind::noPermission},
        {"a journal that may not be made", SQLITE_CANTOPEN, EACCES, SaveFailureKind::noPermission},
        {"a write on a read-only disk", SQLITE_IOERR, EROFS, SaveFailureKind::noPermission},
        {"a damaged file", SQLITE_CORRUPT, 0, SaveFailureKind::damaged},
        {"a file that is no database", SQLITE_NOTADB, 0, SaveFailureKind::damaged},
        {"another program's lock", SQLITE_BUSY, 0, SaveFailureKind::other},
        {"a lock, whatever the last system error", SQLITE_BUSY, EACCES, SaveFailureKind::other},
        {"a broken disk", SQLITE_IOERR, EIO, SaveFailureKind::other},
        {"a journal missing for another reason", SQLITE_CANTOPEN, ENOENT, SaveFailureKind::other},
        {"an extended code", SQLITE_IOERR_WRITE, ENOSPC, SaveFailureKind::diskFull},
    };
    for (const KindCase& c : cases) EXPECT_EQ(KeyValueStore::failureKind(c.result, c.systemError), c.kind) << c.what;
}

TEST(StoreFailureKind, AStoreThatSavesHasNoFailureKind) {
    auto store = KeyValueStore::inMemory();
    store->setInt("O7ES", 3);
    store->flush();
    EXPECT_FALSE(store->saveFailureKind().has_value());
}

}  // namespace
