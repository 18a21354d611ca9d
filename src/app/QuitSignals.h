#pragma once
// Turns SIGINT, SIGTERM and SIGHUP into a normal quit, so an interrupted run
// still goes through the quit path and saves the game; a broken pipe on the
// output is ignored. The handler only sets a
// flag; the main loop reads it between frames, and a watchdog makes sure the
// process ends within about a second even when a frame never finishes.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace octo {

void InstallQuitSignals();
bool QuitSignalled();
// The signal that asked to quit (SIGINT, SIGTERM, SIGHUP), 0 before any.
int QuitSignalNumber();

// Watches for a quit signal for as long as it lives. A run that has not
// reached its quit path `grace` after the signal (a frame stuck in a loop) is
// ended at once with exit code 128 + the signal: the store's last commit is
// whole, as after any kill. Once the quit path is under way it gets
// `saveGrace` more, so that the last save can wait out a briefly held lock.
class QuitWatchdog {
public:
    using Duration = std::chrono::steady_clock::duration;
    // Ending a process takes time of its own, more the more memory it holds
    // (about a quarter of a second for 1.4 GB): the default grace leaves that
    // room, so a stuck run ends within a second of the signal whatever its size.
    static constexpr Duration kGrace = std::chrono::milliseconds(600);
    explicit QuitWatchdog(Duration grace = kGrace, Duration saveGrace = std::chrono::seconds(5));
    ~QuitWatchdog();
    QuitWatchdog(const QuitWatchdog&) = delete;
    QuitWatchdog& operator=(const QuitWatchdog&) = delete;

    // The run has left its frames and is saving on the way out.
    void QuitPathStarted();

private:
    void Run();

    const Duration _grace;
    const Duration _saveGrace;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stop = false;
    bool _quitPath = false;
    std::thread _thread; // last: starts once everything above is set up
};

} // namespace octo
