#include "platform/store/SqliteDatabase.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/io/Quoted.h"
#include "platform/log/Log.h"
#include "platform/store/StorePacking.h"

namespace octo {
namespace {

constexpr const char* createTable =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value)";
constexpr const char* upsertSql = "INSERT OR REPLACE INTO entries (key, value) VALUES (?1, ?2)";
constexpr const char* eraseSql = "DELETE FROM entries WHERE key = ?1";
constexpr const char* selectSql = "SELECT key, value FROM entries";
// Long texts, deflated (StorePacking.h); a key is in one table or the other.
constexpr const char* createPackedTable =
    "CREATE TABLE IF NOT EXISTS packed (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL)";
constexpr const char* upsertPackedSql = "INSERT OR REPLACE INTO packed (key, value) VALUES (?1, ?2)";
constexpr const char* erasePackedSql = "DELETE FROM packed WHERE key = ?1";
constexpr const char* selectPackedSql = "SELECT key, value FROM packed";
constexpr int kLogPages = 64;

// Runs a one-row pragma and returns its first column as text.
bool QueryText(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

std::string ColumnBytes(sqlite3_stmt* stmt, int column) {
    const void* data = sqlite3_column_blob(stmt, column);
    int size = sqlite3_column_bytes(stmt, column);
    if (data == nullptr || size <= 0) return {};
    return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

// True when the last failure on `db` was the disk or the quota running out,
// whatever code SQLite wrapped it in (a write, a sync or a growing log).
bool OutOfSpace(sqlite3* db) {
    const int primary = sqlite3_extended_errcode(db) & 0xff;
    if (primary == SQLITE_FULL) return true;
    const int err = sqlite3_system_errno(db);
    return primary == SQLITE_IOERR && (err == ENOSPC || err == EDQUOT);
}

// "file:/path?immutable=1": the file read as it stands, with no lock and no
// shared memory beside it, which a read-only directory cannot hold.
std::string ImmutableUri(const std::string& file) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (char c : file) {
        if (c == '?' || c == '#' || c == '%') {
            uri += '%';
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Why the file cannot be a whole database, from its size and header alone;
// none when it may be one (or is empty or absent: nothing stored yet). Told
// before SQLite opens it, which would leave a log and shared memory beside
// a file it then cannot read.
std::optional<std::string> CutShort(const std::string& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) return std::nullopt;
    unsigned char header[100];
    const size_t got = std::fread(header, 1, sizeof header, in);
    std::fseek(in, 0, SEEK_END);
    const long size = std::ftell(in);
    std::fclose(in);
    if (size <= 0) return std::nullopt;
    // A log beside it may hold the rest (a checkpoint cut off by a kill).
    if (std::FILE* log = std::fopen((file + "-wal").c_str(), "rb")) {
        const bool empty = std::fgetc(log) == EOF;
        std::fclose(log);
        if (!empty) return std::nullopt;
    }
    static const char kMagic[] = "SQLite format 3";
    if (got < sizeof header)
        return "it holds " + std::to_string(size) + " bytes, less than a database header";
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0) return std::nullopt; // SQLite names it
    auto be32 = [&](int at) {
        return (uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) |
               (uint32_t{header[at + 2]} << 8) | uint32_t{header[at + 3]};
    };
    const uint32_t raw = (uint32_t{header[16]} << 8) | header[17];
    const uint64_t pageSize = raw == 1 ? 65536 : raw;
    const uint64_t pages = be32(28);
    // The page count is trusted only while the header says it is current.
    if (pageSize < 512 || pages == 0 || be32(24) != be32(92)) return std::nullopt;
    if (static_cast<uint64_t>(size) < pageSize * pages)
        return "it is cut short: " + std::to_string(size) + " bytes of " + std::to_string(pageSize * pages);
    return std::nullopt;
}

bool WritableDirectoryOf(const std::string& file) {
    const size_t slash = file.find_last_of('/');
    const std::string directory = slash == std::string::npos ? "." : file.substr(0, slash + 1);
    return ::access(directory.c_str(), W_OK) == 0;
}

} // namespace

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::string& file, const DatabaseOptions& options,
                                                     std::string& error) {
    if (std::optional<std::string> cut = CutShort(file)) {
        error = "store '" + Escaped(file) + "' is damaged (" + *cut + "); the file was left untouched";
        return nullptr;
    }
    if (options.readOnly) {
        std::unique_ptr<SqliteDatabase> db = OpenWith(file, file, SQLITE_OPEN_READONLY, options, error);
        // In a directory that can be written the file was read as it is: its
        // fault is its own, and reading it once more without the log hides nothing.
        if (db || WritableDirectoryOf(file)) return db;
        // A log left by a crash is not seen this way; only a store in a
        // directory nothing can be written to is read like this.
        if (std::FILE* probe = std::fopen((file + "-wal").c_str(), "rb")) {
            std::fclose(probe);
            LogWarning() << "store '" << Escaped(file)
                         << "': read without its write-ahead log (read-only directory)";
        }
        return OpenWith(file, ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, options, error);
    }
    return OpenWith(file, file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, options, error);
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::OpenWith(const std::string& file, const std::string& name,
                                                         int flags, const DatabaseOptions& options,
                                                         std::string& error) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    std::unique_ptr<SqliteDatabase> db(new SqliteDatabase(raw, file));
    if (rc != SQLITE_OK) {
        error = db->Describe("cannot open store");
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    // Another connection (a `store` command, say) may hold the lock briefly.
    sqlite3_busy_timeout(raw, options.busyTimeoutMs);

    // The first read of the file tells a damaged or foreign file apart; it is
    // reported and left as it is, since it may be the player's only save.
    std::string check;
    if (!QueryText(raw, "PRAGMA quick_check", check)) {
        error = db->Describe("cannot read store") + "; the file was left untouched";
        return nullptr;
    }
    if (check != "ok") {
        error =
            "store '" + Escaped(file) + "' is damaged (" + Escaped(check) + "); the file was left untouched";
        return nullptr;
    }

    if (options.readOnly) return db;

    std::string mode;
    if (!QueryText(raw, "PRAGMA journal_mode=WAL", mode)) {
        error = db->Describe("cannot set up store");
        return nullptr;
    }
    // Without a log (a file system lacking shared memory) commits stay atomic
    // with a rollback journal, but only a full sync keeps them so on a power cut.
    const char* sync = "PRAGMA synchronous=NORMAL";
    if (mode != "wal") {
        LogPrintf(LogLevel::Warning,
                  "store '%s': write-ahead log unavailable (journal mode %s), syncing every write\n",
                  Escaped(file).c_str(), mode.c_str());
        sync = "PRAGMA synchronous=FULL";
    }
    if (!db->Execute(sync, error) || !db->Execute(createTable, error) ||
        !db->Execute(createPackedTable, error))
        return nullptr;
    // The log is folded into the database once it holds this many pages, and
    // cut back to about that size afterwards: left to grow until quit, it
    // could take all of a nearly full disk.
    sqlite3_wal_autocheckpoint(raw, kLogPages);
    if (!db->Execute(("PRAGMA journal_size_limit=" + std::to_string(kLogPages * 4096 * 2)).c_str(), error))
        return nullptr;
    if (options.maxPageCount > 0) {
        std::string ignored;
        const std::string pragma = "PRAGMA max_page_count=" + std::to_string(options.maxPageCount);
        if (!QueryText(raw, pragma.c_str(), ignored)) {
            error = db->Describe("cannot set up store");
            return nullptr;
        }
    }
    if (sqlite3_prepare_v2(raw, upsertSql, -1, &db->_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(raw, eraseSql, -1, &db->_erase, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(raw, upsertPackedSql, -1, &db->_upsertPacked, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(raw, erasePackedSql, -1, &db->_erasePacked, nullptr) != SQLITE_OK) {
        error = db->Describe("cannot prepare store");
        return nullptr;
    }
    return db;
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_erase);
    sqlite3_finalize(_upsertPacked);
    sqlite3_finalize(_erasePacked);
    // The last connection to close folds the log into the database file.
    if (_db != nullptr && sqlite3_close(_db) != SQLITE_OK) LogError() << Describe("cannot close store");
}

bool SqliteDatabase::IsReadOnly() const {
    return _db == nullptr || sqlite3_db_readonly(_db, "main") == 1;
}

bool SqliteDatabase::LoadAll(std::map<std::string, StoreValue>& values, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(_db, selectSql, -1, &stmt, nullptr) != SQLITE_OK) {
        // A store opened only for reading before anything was ever stored.
        if (_upsert == nullptr && std::string(sqlite3_errmsg(_db)).rfind("no such table", 0) == 0)
            return true;
        error = Describe("cannot read store");
        return false;
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key = ColumnBytes(stmt, 0);
        switch (sqlite3_column_type(stmt, 1)) {
        case SQLITE_INTEGER:
            values[key] = static_cast<int64_t>(sqlite3_column_int64(stmt, 1));
            break;
        case SQLITE_BLOB:
        case SQLITE_TEXT:
            values[key] = MakeStoreText(ColumnBytes(stmt, 1));
            _texts[key] = std::get<StoreText>(values[key]);
            break;
        default:
            LogPrintf(LogLevel::Warning,
                      "store '%s': key '%s' holds neither a string nor an integer; ignored\n",
                      Escaped(_file).c_str(), Escaped(key).c_str());
            break;
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        error = Describe("cannot read store") + "; the file was left untouched";
        return false;
    }
    return LoadPacked(values, error);
}

bool SqliteDatabase::LoadPacked(std::map<std::string, StoreValue>& values, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(_db, selectPackedSql, -1, &stmt, nullptr) != SQLITE_OK) {
        // A store written before long texts were packed, opened only for reading.
        if (std::string(sqlite3_errmsg(_db)).rfind("no such table", 0) == 0) return true;
        error = Describe("cannot read store");
        return false;
    }
    int rc = SQLITE_OK;
    std::string text;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key = ColumnBytes(stmt, 0);
        if (!UnpackText(ColumnBytes(stmt, 1), text)) {
            LogPrintf(LogLevel::Warning,
                      "store '%s': key '%s' holds a packed text that cannot be read; ignored\n",
                      _file.c_str(), key.c_str());
            continue;
        }
        values[key] = MakeStoreText(std::move(text));
        _texts[key] = std::get<StoreText>(values[key]);
        text = std::string();
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        error = Describe("cannot read store") + "; the file was left untouched";
        return false;
    }
    return true;
}

bool SqliteDatabase::Apply(const StoreBatch& batch, StoreProblem& problem) {
    if (_upsert == nullptr) {
        problem = {StoreProblem::Kind::Failed, "store '" + Escaped(_file) + "' is open for reading only"};
        return false;
    }
    // Texts given as the work that makes them are made before the
    // transaction, so that it holds the lock only for the writes.
    for (const auto& entry : batch)
        if (const auto* shared = entry.second ? std::get_if<StoreText>(&*entry.second) : nullptr;
            shared && *shared)
            (*shared)->Get();
    std::string error;
    if (!Execute("BEGIN IMMEDIATE", error)) {
        problem = Problem("cannot write to store");
        return false;
    }
    _lastPayload = 0;
    // One statement on `stmt` with the key and, when given, the value's bytes.
    auto run = [&](sqlite3_stmt* stmt, const std::string& key, const std::string* bytes,
                   const int64_t* number) {
        bool bound =
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK;
        if (bound && bytes) {
            // Strings go in as blobs so that any bytes survive unchanged.
            bound = bytes->size() <= INT_MAX &&
                    sqlite3_bind_blob(stmt, 2, bytes->data(), static_cast<int>(bytes->size()),
                                      SQLITE_STATIC) == SQLITE_OK;
            _lastPayload += bytes->size();
        } else if (bound && number) {
            bound = sqlite3_bind_int64(stmt, 2, *number) == SQLITE_OK;
            _lastPayload += sizeof *number;
        }
        const bool done = bound && sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return done;
    };
    std::string packed;
    for (const auto& [key, state] : batch) {
        bool done = true;
        if (!state) {
            done = run(_erase, key, nullptr, nullptr) && run(_erasePacked, key, nullptr, nullptr);
        } else if (const auto* shared = std::get_if<StoreText>(&*state)) {
            static const std::string kNone;
            const std::string& text = *shared ? (*shared)->Get() : kNone;
            if (Holds(key, text)) continue;
            packed = text.size() >= kPackFrom ? PackText(text) : std::string();
            if (!packed.empty())
                done = run(_upsertPacked, key, &packed, nullptr) && run(_erase, key, nullptr, nullptr);
            else
                done = run(_upsert, key, &text, nullptr) && run(_erasePacked, key, nullptr, nullptr);
        } else {
            done = run(_upsert, key, nullptr, &std::get<int64_t>(*state)) &&
                   run(_erasePacked, key, nullptr, nullptr);
        }
        if (!done) {
            problem = Problem("cannot write to store");
            std::string ignored;
            Execute("ROLLBACK", ignored);
            return false;
        }
    }
    if (!Execute("COMMIT", error)) {
        problem = Problem("cannot write to store");
        std::string ignored;
        Execute("ROLLBACK", ignored);
        return false;
    }
    for (const auto& [key, state] : batch) {
        const auto* shared = state ? std::get_if<StoreText>(&*state) : nullptr;
        if (shared && *shared)
            _texts[key] = *shared;
        else
            _texts.erase(key);
    }
    return true;
}

bool SqliteDatabase::Holds(const std::string& key, const std::string& text) const {
    auto it = _texts.find(key);
    return it != _texts.end() && it->second->Get() == text;
}

bool SqliteDatabase::Checkpoint(bool truncate, std::string& error) {
    if (_upsert == nullptr) return true;
    const int mode = truncate ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE;
    if (sqlite3_wal_checkpoint_v2(_db, nullptr, mode, nullptr, nullptr) != SQLITE_OK) {
        error = Describe("cannot checkpoint store");
        return false;
    }
    return true;
}

bool SqliteDatabase::Execute(const char* sql, std::string& error) {
    if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = Describe("cannot update store");
    return false;
}

std::string SqliteDatabase::Describe(const char* what) const {
    std::string reason = _db != nullptr ? sqlite3_errmsg(_db) : "out of memory";
    // SQLite calls a write that found no space a "disk I/O error".
    if (_db != nullptr && OutOfSpace(_db)) reason = "the disk is full";
    return std::string(what) + " '" + Escaped(_file) + "': " + reason;
}

StoreProblem SqliteDatabase::Problem(const char* what) const {
    StoreProblem problem{StoreProblem::Kind::Failed, Describe(what)};
    if (_db == nullptr) return problem;
    const int primary = sqlite3_extended_errcode(_db) & 0xff;
    if (OutOfSpace(_db))
        problem.kind = StoreProblem::Kind::DiskFull;
    else if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        problem.kind = StoreProblem::Kind::Busy;
    return problem;
}

} // namespace octo
