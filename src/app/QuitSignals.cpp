#include "app/QuitSignals.h"

#include <unistd.h>

#include <atomic>
#include <csignal>

namespace octo {
namespace {

// The one place a signal handler may write. The watchdog thread reads it too,
// so it must be an atomic, and a lock-free one: a handler may not take a lock.
std::atomic<int> gQuitSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");

extern "C" void OnQuitSignal(int signal) {
    gQuitSignal.store(signal, std::memory_order_relaxed);
}

void Say(const char* text) {
    // Only async-safe output: the main thread may be anywhere.
    size_t length = 0;
    while (text[length] != '\0')
        ++length;
    ssize_t ignored = ::write(STDERR_FILENO, text, length);
    (void)ignored;
}

} // namespace

void InstallQuitSignals() {
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
    // A closed terminal asks to quit like SIGTERM does.
    std::signal(SIGHUP, OnQuitSignal);
    // Output to a reader that went away (`octoline | head`) fails quietly
    // instead of ending the game before it saves.
    std::signal(SIGPIPE, SIG_IGN);
}

bool QuitSignalled() {
    return gQuitSignal.load(std::memory_order_relaxed) != 0;
}

int QuitSignalNumber() {
    return gQuitSignal.load(std::memory_order_relaxed);
}

QuitWatchdog::QuitWatchdog(Duration grace, Duration saveGrace)
    : _grace(grace), _saveGrace(saveGrace), _thread([this] { Run(); }) {}

QuitWatchdog::~QuitWatchdog() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _thread.join();
}

void QuitWatchdog::QuitPathStarted() {
    {
        std::lock_guard lock(_mutex);
        _quitPath = true;
    }
    _wake.notify_all();
}

void QuitWatchdog::Run() {
    using Clock = std::chrono::steady_clock;
    constexpr auto kPoll = std::chrono::milliseconds(20);
    std::unique_lock lock(_mutex);
    // Waiting for the signal: polled, since a handler cannot notify.
    while (!_stop && !QuitSignalled())
        _wake.wait_for(lock, kPoll);
    if (_stop) return;
    Clock::time_point deadline = Clock::now() + _grace;
    bool extended = false;
    while (!_stop) {
        if (_quitPath && !extended) {
            deadline += _saveGrace;
            extended = true;
        }
        if (_wake.wait_until(lock, deadline) == std::cv_status::timeout && !_stop &&
            (_quitPath == extended)) {
            Say("octoline: stopped by a signal while the game did not respond; the last save on disk is "
                "kept\n");
            ::_exit(128 + QuitSignalNumber());
        }
    }
}

} // namespace octo
