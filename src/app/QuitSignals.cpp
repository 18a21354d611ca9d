#include "app/QuitSignals.h"

#include <csignal>

namespace octo {
namespace {

// The one place a signal handler may write: a lock-free flag.
volatile std::sig_atomic_t gQuitSignalled = 0;

extern "C" void OnQuitSignal(int) {
    gQuitSignalled = 1;
}

} // namespace

void InstallQuitSignals() {
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
}

bool QuitSignalled() {
    return gQuitSignalled != 0;
}

} // namespace octo
