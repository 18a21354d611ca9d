#pragma once
// The player's progress for the whole run of the application: the score of the
// current game, the snapshot of the game to resume, and the switchboard of play
// speed. The application loads one from the key-value store before the first
// scene, keeps it across scene changes and hands it to every scene it builds.
//
// Lifetime: it must outlive every scene that was handed it (the engine's
// Shutdown tears the last one down) and be gone before the store and the time
// it was loaded with. Going, it writes what is pending and makes it durable.
//
// Saving is coalesced. The game saves after every network change and every score
// point, which late in a game means dozens of saves per frame; each of them only
// updates the record in memory and marks it dirty. The JSON text is written to
// the store once, by FlushPending, which runs at the engine's end of frame when
// loaded with Load(Engine&) and the store's writer is ready for it
// (KeyValueStore::CommitDue: about twice a second, and at once after
// CommitSoon); call it yourself on quit and scene change
// (the game controller's teardown, after its last save). A save that asks for a
// snapshot through RequestSave does not even build it until the flush, so the
// snapshot is built once per commit however many saves were requested. The
// JSON text is not made on the frame: the flush hands the store the work that
// makes it (KeyValueStore::SetStringLater), and the disk writer makes it.
//
// A stored text that cannot be read, or that fails the consistency check, is
// never a crash and never silently lost: it is copied to "UserProgress.corrupt",
// a clear message goes to the error log, and a new progress begins.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/progress/PlayState.h"
#include "game/progress/ProgressRecord.h"
#include "game/save/GameState.h"
#include "platform/core/Event.h"

namespace octo {

class Engine;
struct JsonReadResult;
class KeyValueStore;
class Time;

class UserProgress {
public:
    static constexpr const char* SaveName = "UserProgress";
    // The newest damaged text; older ones under CorruptSaveName + ".1" to
    // ".9", so that one damaged save does not push out another.
    static constexpr const char* CorruptSaveName = "UserProgress.corrupt";
    static constexpr int kKeptDamaged = 10;
    // The city of the saved game, beside the progress text so that text keeps its shape.
    static constexpr const char* SavedCityName = "UserProgressCity";
    static constexpr float SpeedMultiplier = 2.0f; // global time scale of double speed

    // The progress kept in `store`, saving through it and setting the play
    // speed on `time`; a new one when nothing usable is stored.
    static std::unique_ptr<UserProgress> Load(KeyValueStore& store, Time& time);
    // The same with the engine's store and time; also flushes pending saves at
    // the engine's ends of frame.
    static std::unique_ptr<UserProgress> Load(Engine& engine);

    UserProgress(const UserProgress&) = delete;
    UserProgress& operator=(const UserProgress&) = delete;
    ~UserProgress();

    Event<> ProgressUpdated;  // the score changed
    Event<State> PlayGame;    // raised with State::Play
    Event<State> PauseGame;   // raised with State::Pause
    Event<State> SpeedUpGame; // raised with State::SpeedUp

    // The game to resume, or null when there is none. Builds a requested
    // snapshot first. The pointer lasts until the next save or reset.
    const GameState* SavedGame();
    // Keeps `game` as the game to resume (none: no game) and marks a save.
    void SetSavedGame(std::optional<GameState> game);
    // Marks a save whose snapshot `build` makes at the flush, once, however
    // often it is requested in a frame (the latest request wins; SetSavedGame
    // replaces it). `build` must stay callable until the next FlushPending,
    // so its owner flushes in its teardown.
    void RequestSave(std::function<GameState()> build);

    // The city the saved game is played in; empty when unknown (a save from
    // before cities were recorded) or when nothing is saved. Stored with the
    // next flush that writes a saved game.
    const std::string& SavedCity() const { return _savedCity; }
    void SetSavedCity(std::string city) { _savedCity = std::move(city); }

    int32_t Score() const { return _record._score; }
    // Raises ProgressUpdated, then marks a save.
    void SetScore(int32_t score);
    // One more point; the score stays at the largest number rather than wrapping.
    void AddPoint();
    void UpdateProgress() { ProgressUpdated.Raise(); }
    // Marks a save of the record as it stands.
    void Save() { _dirty = true; }
    // Builds a requested snapshot and stores the record's text under SaveName
    // (made later, by the store's writer), if any save was marked since the
    // last flush.
    void FlushPending();
    bool HasPendingSave() const { return _dirty; }
    // Forgets the saved game, its city and the score and deletes their stored texts. The
    // game-saved flag keeps its value; nothing is announced.
    void Reset();

    // Play speed through the global time scale: 1, 0, and SpeedMultiplier.
    void Play();     // normal speed; forgets a chosen double speed
    void Pause();    // stops game time; remembers the chosen speed
    void PauseOff(); // back to the speed chosen before the pause
    void SpeedUp();  // double speed, remembered across pauses
    bool IsSpeedUp() const { return _speedUp; }
    // The menu's Continue asks for the game it opens to start paused (the
    // player may not be looking yet); the city takes the request once.
    void AskResumePaused() { _resumePaused = true; }
    bool TakeResumePaused() {
        const bool asked = _resumePaused;
        _resumePaused = false;
        return asked;
    }

    // For a loaded snapshot the game controller finds unusable (say a station
    // kind the level does not have): logs `reason`, copies the stored text to
    // CorruptSaveName, deletes SaveName and starts a new progress (score 0, no
    // saved game). Pending saves are dropped; nothing is announced.
    void QuarantineCorrupt(const std::string& reason);

    // The record's text as it would be stored now (a requested snapshot not yet built is not in it).
    std::string ToText() const;

    // For a saved game resumed with a member defaulted, dropped or mended:
    // logs one line naming it and, once per loaded text, keeps the stored
    // text aside as a damaged one (the saved game itself is kept).
    void NoteRepair(const std::string& what);

private:
    UserProgress(KeyValueStore& store, Time& time) : _store(store), _time(time) {}
    void Quarantine(const std::string& reason, const std::string& text);
    // Stores `text` under CorruptSaveName, the older damaged texts one further down.
    void KeepAside(const std::string& text);
    static std::vector<std::string> MendRecord(ProgressRecord& record, JsonReadResult& read);
    void BuildRequested();
    void ForgetCity();

    KeyValueStore& _store;
    Time& _time;
    Subscription _endOfFrame; // the engine's, when loaded with one
    SharedProgressRecord _record;
    bool _speedUp = false;
    bool _resumePaused = false;
    bool _dirty = false;
    bool _repairKept = false; // the loaded text is kept aside already
    std::function<GameState()> _pendingBuild;
    // Of the last text written, to size the next one; shared with the work
    // that makes the text, which may outlive this.
    std::shared_ptr<std::atomic<size_t>> _lastTextSize = std::make_shared<std::atomic<size_t>>(0);
    std::string _savedCity;
    std::string _storedCity; // what the store holds under SavedCityName
};

} // namespace octo
