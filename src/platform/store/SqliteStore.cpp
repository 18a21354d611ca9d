#include "platform/store/SqliteStore.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "platform/io/Quoted.h"
#include "platform/log/Log.h"
#include "platform/store/SqliteDatabase.h"
#include "platform/store/StoreWriter.h"

namespace octo {
namespace {

constexpr const char* databaseName = "store.db";

// Reads come from memory; writes mark their key dirty, and the end of the
// frame in which the writer is ready hands the latest state of the dirty
// keys to the writer thread.
class SqliteStore final : public KeyValueStore {
public:
    SqliteStore(std::map<std::string, StoreValue> values, std::unique_ptr<SqliteDatabase> database,
                StoreWriter::Spacing spacing, const StoreOptions& options, std::optional<StoreProblem> known)
        : _values(std::move(values)), _known(std::move(known)),
          _writer(std::move(database), spacing, options.backgroundWriter, options.afterCommit, options.now) {}
    ~SqliteStore() override { Flush(); }

    bool HasKey(const std::string& key) const override { return _values.count(key) != 0; }
    std::vector<std::string> Keys() const override { return StoreKeys(_values); }
    std::optional<std::string> GetString(const std::string& key) const override {
        return FindValue<std::string>(_values, key);
    }
    std::optional<int64_t> GetInt(const std::string& key) const override {
        return FindValue<int64_t>(_values, key);
    }
    void SetString(const std::string& key, std::string value) override {
        _values.insert_or_assign(key, MakeStoreText(std::move(value)));
        _dirty.insert(key);
    }
    void SetStringLater(const std::string& key, std::function<std::string()> make) override {
        _values.insert_or_assign(key, MakeLaterText(std::move(make)));
        _dirty.insert(key);
    }
    void SetInt(const std::string& key, int64_t value) override {
        _values.insert_or_assign(key, value);
        _dirty.insert(key);
    }
    void DeleteKey(const std::string& key) override {
        _values.erase(key);
        _dirty.insert(key);
    }

    void EndFrame() override {
        // Until the writer's next turn the writes wait here, merged key by
        // key: a batch handed over earlier would only wait in the writer.
        if (_soon || _writer.Due()) HandOver();
        // Without a writer thread a commit that failed is retried from here.
        _writer.Poll();
    }

    void Flush() override {
        HandOver();
        _writer.Flush();
    }

    bool CommitDue() const override { return _soon || _writer.Due(); }
    bool HoldsWrites() const override { return !_dirty.empty() || _soon || !_writer.Settled(); }
    void CommitSoon() override { _soon = true; }
    std::optional<StoreProblem> Problem() const override { return _known ? _known : _writer.Problem(); }

private:
    void HandOver() {
        const bool soon = std::exchange(_soon, false);
        if (_dirty.empty()) {
            if (soon) _writer.Submit({}, true);
            return;
        }
        // One entry per dirty key, however often it was written; a text is
        // shared with the batch, not copied.
        StoreBatch batch;
        for (const auto& key : _dirty) {
            auto it = _values.find(key);
            batch.emplace(key, it != _values.end() ? std::optional<StoreValue>(it->second) : std::nullopt);
        }
        _dirty.clear();
        _writer.Submit(std::move(batch), soon);
    }

    std::map<std::string, StoreValue> _values;
    std::set<std::string> _dirty; // written since the last hand-over to the writer
    bool _soon = false;           // CommitSoon since the last hand-over
    // A store that can never be written, known from the start.
    std::optional<StoreProblem> _known;
    StoreWriter _writer;
};

} // namespace

std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& directory, std::string& error) {
    return OpenSqliteStore(directory, StoreOptions{}, error);
}

std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& directory, const StoreOptions& given,
                                               std::string& error) {
    StoreOptions options = given;
    // A folder that cannot be written is read as it stands and said at once,
    // not after a game's play.
    std::optional<StoreProblem> known;
    std::error_code probe;
    if (!options.readOnly && std::filesystem::is_directory(directory, probe) &&
        ::access(directory.c_str(), W_OK) != 0) {
        options.readOnly = true;
        known = StoreProblem{StoreProblem::Kind::ReadOnly, "the data directory '" + Escaped(directory) +
                                                               "' cannot be written: nothing will be saved"};
    }
    if (directory.empty()) {
        error = "no data directory given for the store (is HOME set?)";
        return nullptr;
    }
    std::error_code ec;
    if (!options.readOnly) std::filesystem::create_directories(directory, ec);
    if (ec || !std::filesystem::is_directory(directory, ec)) {
        error = "cannot create store directory '" + Escaped(directory) +
                "': " + (ec ? ec.message() : std::string("a file of that name is in the way"));
        if (options.readOnly) error = "no store directory '" + Escaped(directory) + "'";
        return nullptr;
    }
    std::string file = (std::filesystem::path(directory) / databaseName).string();
    DatabaseOptions databaseOptions;
    databaseOptions.readOnly = options.readOnly;
    databaseOptions.busyTimeoutMs = options.busyTimeoutMs;
    databaseOptions.maxPageCount = options.maxPageCount;
    std::map<std::string, StoreValue> values;
    std::unique_ptr<SqliteDatabase> database;
    // Nothing stored yet: reading finds nothing, and nothing is created.
    if (!options.readOnly || std::filesystem::exists(file, ec)) {
        database = SqliteDatabase::Open(file, databaseOptions, error);
        if (!database) return nullptr;
        if (!database->LoadAll(values, error)) return nullptr;
    }
    auto seconds = [](double s) {
        return std::chrono::duration_cast<StoreWriter::Clock::duration>(
            std::chrono::duration<double>(std::max(0.0, s)));
    };
    StoreWriter::Spacing spacing{seconds(options.commitInterval), seconds(options.longestCommitInterval),
                                 std::max(0.0, options.diskBytesPerSecond)};
    if (!known && !given.readOnly && database && database->IsReadOnly())
        known = StoreProblem{StoreProblem::Kind::ReadOnly, "the store '" + Escaped(database->File()) +
                                                               "' cannot be written: nothing will be saved"};
    if (known) LogWarning() << known->message;
    return std::make_unique<SqliteStore>(std::move(values), std::move(database), spacing, options,
                                         std::move(known));
}

} // namespace octo
