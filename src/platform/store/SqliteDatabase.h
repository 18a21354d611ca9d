#pragma once
// One SQLite connection to the store's database file: opening with the
// settings that make every batch atomic, loading, and applying batches.
// Used by one thread at a time (opened on the main thread, then handed to the
// writer thread).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreBatch.h"

struct sqlite3;
struct sqlite3_stmt;

namespace octo {

struct DatabaseOptions {
    // Reads only: nothing is created, set up or written (a read-only data
    // directory, a second copy of the game).
    bool readOnly = false;
    // How long a write waits for another connection's lock before it fails as busy.
    int busyTimeoutMs = 500;
    // Tests only: the database may grow to this many pages (0: no limit), so
    // that a full disk can be played without filling one.
    int64_t maxPageCount = 0;
};

class SqliteDatabase {
public:
    // Opens or creates `file`, checks that it is an intact database and sets
    // write-ahead logging with synchronous=NORMAL: a commit is atomic (a
    // killed process leaves the last or the previous state), and only a
    // checkpoint waits for the disk. Returns nullptr with `error` set on failure.
    static std::unique_ptr<SqliteDatabase> Open(const std::string& file, const DatabaseOptions& options,
                                                std::string& error);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    const std::string& File() const { return _file; }
    // Whether SQLite opened the file for reading only (it does so, quietly,
    // with a file it may not write).
    bool IsReadOnly() const;

    // Reads every stored entry into `values`. Rows of an unknown type are
    // skipped with a warning.
    bool LoadAll(std::map<std::string, StoreValue>& values, std::string& error);

    // Writes the batch in one transaction; on failure nothing of it is kept
    // and `problem` says why (a full disk told apart from a held lock).
    // Texts of StorePacking's kPackFrom bytes or more are stored deflated.
    bool Apply(const StoreBatch& batch, StoreProblem& problem);
    // How many bytes of values the last Apply wrote (texts as stored).
    size_t LastPayload() const { return _lastPayload; }

    // Moves the log into the database file and syncs both, so that every
    // commit so far survives a power cut too. Costs milliseconds. With
    // `truncate` the log file is emptied as well, which gives its space back
    // on a full disk.
    bool Checkpoint(bool truncate, std::string& error);

private:
    SqliteDatabase(sqlite3* db, std::string file) : _db(db), _file(std::move(file)) {}
    // Opens `name` (the file or a URI for it) with SQLite's `flags`.
    static std::unique_ptr<SqliteDatabase> OpenWith(const std::string& file, const std::string& name,
                                                    int flags, const DatabaseOptions& options,
                                                    std::string& error);
    bool LoadPacked(std::map<std::string, StoreValue>& values, std::string& error);
    // Whether the file holds `text` under `key` already (as loaded or last committed).
    bool Holds(const std::string& key, const std::string& text) const;
    bool Execute(const char* sql, std::string& error);
    std::string Describe(const char* what) const;
    StoreProblem Problem(const char* what) const;

    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _erase = nullptr;
    sqlite3_stmt* _upsertPacked = nullptr;
    sqlite3_stmt* _erasePacked = nullptr;
    size_t _lastPayload = 0;
    // The texts the file holds, by key. A batch leaves out a text it holds
    // already: a game resumed and quit before anything changed saves the very
    // text it loaded, and deflating and writing it again would only cost.
    std::map<std::string, StoreText> _texts;
    std::string _file;
};

} // namespace octo
