#include "game/progress/UserProgress.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "game/save/GameStateCheck.h"
#include "game/save/GameStateRepair.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

namespace octo {
namespace {

constexpr size_t kWarningsLogged = 10;

} // namespace

// --- lifetime ----------------------------------------------------------------

std::unique_ptr<UserProgress> UserProgress::Load(Engine& engine) {
    std::unique_ptr<UserProgress> progress = Load(engine.Store(), engine.GetTime());
    UserProgress& p = *progress;
    // The snapshot and its text feed only the disk: they are made when the
    // store's writer will take them, not in every frame that changes the game.
    p._endOfFrame = engine.EndOfFrame().Subscribe([&p, &engine] {
        if (p._store.CommitDue())
            p.FlushPending();
        else if (p.HasPendingSave())
            engine.KeepStepping(); // the save waits for a later frame's end
    });
    return progress;
}

UserProgress::~UserProgress() {
    _endOfFrame.Reset(); // what follows is the last flush
    const bool wrote = HasPendingSave();
    FlushPending();
    if (wrote) _store.Flush();
}

// --- loading ---------------------------------------------------------------

std::unique_ptr<UserProgress> UserProgress::Load(KeyValueStore& store, Time& time) {
    std::unique_ptr<UserProgress> progress(new UserProgress(store, time));
    std::optional<std::string> stored = store.GetString(SaveName);
    if (!stored && store.HasKey(SaveName)) {
        // Something other than text sits under our key; keep it as text.
        std::optional<int64_t> number = store.GetInt(SaveName);
        std::string kept = number ? std::to_string(*number) : std::string();
        LogDebug() << "LOCAL PROGRESS:\n" << kept;
        progress->Quarantine("the stored value is not text", kept);
        return progress;
    }
    const std::string text = stored ? std::move(*stored) : std::string("{}");
    LogDebug() << "LOCAL PROGRESS:\n" << text;

    ProgressRecord record;
    JsonReadResult result = FromJson(text, record);
    if (!result) {
        progress->Quarantine(result.error, text);
        return progress;
    }
    if (!result.warnings.empty()) {
        // A member of the wrong kind would be read as its default: the game
        // would resume as something other than what was saved, and the next
        // save would overwrite the original. Keep it aside instead.
        for (size_t i = 0; i < result.warnings.size() && i < kWarningsLogged; ++i)
            LogWarning() << "UserProgress: " << result.warnings[i];
        if (result.warnings.size() > kWarningsLogged)
            LogWarning() << "UserProgress: " << result.warnings.size() - kWarningsLogged << " more members";
        std::string reason = "a member holds the wrong kind of value: " + result.warnings.front();
        progress->Quarantine(reason, text);
        return progress;
    }

    std::vector<std::string> mended = MendRecord(record, result);
    if (record._isGameSaved) {
        std::optional<std::string> fault =
            record._savedGame ? FindSaveFault(*record._savedGame)
                              : std::optional<std::string>("_isGameSaved is true but _savedGame is missing");
        if (!fault) {
            for (std::string& m : RepairSave(*record._savedGame))
                mended.push_back(std::move(m));
            fault = FindNetworkFault(*record._savedGame);
        }
        if (fault) {
            // What was defaulted may be why: a line without its stations.
            for (const std::string& m : mended)
                LogWarning() << "UserProgress: " << m;
            progress->Quarantine("the saved game is inconsistent: " + *fault, text);
            return progress;
        }
    }
    progress->_record._score = record._score;
    progress->_record._isGameSaved = record._isGameSaved;
    if (record._savedGame)
        progress->_record._savedGame = std::make_shared<const GameState>(std::move(*record._savedGame));
    if (std::optional<std::string> city = store.GetString(SavedCityName)) {
        progress->_savedCity = *city;
        progress->_storedCity = std::move(*city);
    }
    for (const std::string& m : mended)
        progress->NoteRepair(m);
    return progress;
}

std::vector<std::string> UserProgress::MendRecord(ProgressRecord& record, JsonReadResult& read) {
    std::vector<std::string> mended;
    auto defaulted = [&](std::string_view path) {
        return std::find(read.defaulted.begin(), read.defaulted.end(), path) != read.defaulted.end();
    };
    // Only this game's writer stores the text, and it writes every member.
    // A missing flag beside a game with stations is a game to resume: read
    // as false, the next save would replace it with a new one.
    if (defaulted("_isGameSaved") && record._savedGame && !record._savedGame->stations.empty()) {
        record._isGameSaved = true;
        mended.push_back("_isGameSaved is missing; the saved game of " +
                         std::to_string(record._savedGame->stations.size()) + " stations is resumed");
    }
    // Without a game to resume nothing of one can be lost: "{}" is the
    // progress of a first start.
    if (!record._isGameSaved) read.defaultedCount = 0;
    for (size_t i = 0; i < read.defaulted.size() && read.defaultedCount > 0; ++i) {
        if (read.defaulted[i] == "_isGameSaved") continue; // mended above
        mended.push_back("'" + read.defaulted[i] + "' is missing or null; its default is used");
    }
    if (read.defaultedCount > read.defaulted.size())
        mended.push_back(std::to_string(read.defaultedCount - read.defaulted.size()) +
                         " more members are missing or null; their defaults are used");
    if (record._score < 0) {
        mended.push_back("_score " + std::to_string(record._score) + " is negative; it counts as 0");
        record._score = 0;
    }
    return mended;
}

void UserProgress::NoteRepair(const std::string& what) {
    LogWarning() << "UserProgress: " << what << " (the text as saved is kept under \"" << CorruptSaveName
                 << "\")";
    if (_repairKept) return;
    _repairKept = true;
    if (std::optional<std::string> stored = _store.GetString(SaveName)) KeepAside(*stored);
}

void UserProgress::KeepAside(const std::string& text) {
    // The same text twice (a damaged save opened again) keeps the older ones.
    if (_store.GetString(CorruptSaveName) == text) return;
    auto name = [](int i) {
        return i == 0 ? std::string(CorruptSaveName) : std::string(CorruptSaveName) + "." + std::to_string(i);
    };
    for (int i = kKeptDamaged - 1; i > 0; --i) {
        if (std::optional<std::string> older = _store.GetString(name(i - 1)))
            _store.SetString(name(i), std::move(*older));
        else
            _store.DeleteKey(name(i));
    }
    _store.SetString(CorruptSaveName, text);
}

void UserProgress::Quarantine(const std::string& reason, const std::string& text) {
    LogWarning() << "UserProgress: the stored progress cannot be used (" << reason << "); it is kept under \""
                 << CorruptSaveName << "\" and a new progress begins\n";
    KeepAside(text);
    _store.DeleteKey(SaveName);
    ForgetCity();
    _record = SharedProgressRecord{};
    _pendingBuild = nullptr;
    _dirty = false;
}

void UserProgress::QuarantineCorrupt(const std::string& reason) {
    // Back up what the store holds: the text the suspect game came from.
    // When nothing is stored (already reset) keep the record as it stands.
    std::optional<std::string> stored = _store.GetString(SaveName);
    Quarantine(reason, stored ? *stored : ToText());
}

// --- saved game and score ----------------------------------------------------

const GameState* UserProgress::SavedGame() {
    BuildRequested();
    if (!_record._isGameSaved) return nullptr;
    return _record._savedGame.get();
}

void UserProgress::SetSavedGame(std::optional<GameState> game) {
    _pendingBuild = nullptr;
    _record._isGameSaved = game.has_value();
    _record._savedGame = game ? std::make_shared<const GameState>(std::move(*game)) : nullptr;
    _dirty = true;
}

void UserProgress::RequestSave(std::function<GameState()> build) {
    _pendingBuild = std::move(build);
    _dirty = true;
}

void UserProgress::BuildRequested() {
    if (!_pendingBuild) return;
    // Moved out first: the builder may itself request another save.
    std::function<GameState()> build = std::move(_pendingBuild);
    _pendingBuild = nullptr;
    _record._savedGame = std::make_shared<const GameState>(build());
    _record._isGameSaved = true;
}

void UserProgress::SetScore(int32_t score) {
    _record._score = score;
    ProgressUpdated.Raise();
    _dirty = true;
}

void UserProgress::AddPoint() {
    SetScore(_record._score < INT32_MAX ? _record._score + 1 : INT32_MAX);
}

void UserProgress::FlushPending() {
    if (!_dirty) return;
    _dirty = false;
    // The game a new snapshot replaces goes with the work that makes the
    // text, so that its thousands of small blocks are freed there as well.
    std::shared_ptr<const GameState> replaced = _pendingBuild ? _record._savedGame : nullptr;
    BuildRequested();
    // The text of a late game is most of a commit's work: the store's disk
    // writer makes it, off the frame, from a copy of the record that shares
    // the built game. The text moves into the store, so a fresh buffer each
    // time, sized from the last one: one allocation and no copy.
    _store.SetStringLater(SaveName,
                          [record = _record, replaced = std::move(replaced), size = _lastTextSize]() mutable {
                              std::string text;
                              const size_t last = size->load(std::memory_order_relaxed);
                              text.reserve(last + last / 8);
                              JsonWriter writer(text);
                              writer.WriteRoot(record);
                              size->store(text.size(), std::memory_order_relaxed);
                              replaced.reset();
                              return text;
                          });
    if (_record._isGameSaved && _record._savedGame && !_savedCity.empty() && _savedCity != _storedCity) {
        _store.SetString(SavedCityName, _savedCity);
        _storedCity = _savedCity;
    }
}

void UserProgress::ForgetCity() {
    _savedCity.clear();
    _storedCity.clear();
    _store.DeleteKey(SavedCityName);
}

void UserProgress::Reset() {
    _record._savedGame.reset();
    _record._score = 0;
    _pendingBuild = nullptr;
    _dirty = false;
    _store.DeleteKey(SaveName);
    ForgetCity();
}

std::string UserProgress::ToText() const {
    return ToJson(_record);
}

// --- play speed ------------------------------------------------------------------

void UserProgress::Play() {
    _speedUp = false;
    _time.SetScale(1);
    PlayGame.Raise(State::Play);
}

void UserProgress::Pause() {
    // A paused game may be left for good: its state goes to disk this frame.
    _store.CommitSoon();
    _time.SetScale(0);
    PauseGame.Raise(State::Pause);
}

void UserProgress::PauseOff() {
    if (_speedUp) {
        _time.SetScale(SpeedMultiplier);
        SpeedUpGame.Raise(State::SpeedUp);
    } else {
        _time.SetScale(1);
        PlayGame.Raise(State::Play);
    }
}

void UserProgress::SpeedUp() {
    _speedUp = true;
    _time.SetScale(SpeedMultiplier);
    SpeedUpGame.Raise(State::SpeedUp);
}

} // namespace octo
