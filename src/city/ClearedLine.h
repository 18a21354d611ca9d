#pragma once
// The line the player cleared last, kept for a few seconds of game time so
// the clear can be taken back: the line as it stood (see LineSnapshot) and
// its trains. A train that is still ending its leg when the clear is taken
// back simply runs on, passengers aboard; one that has already left goes back
// onto the line, empty, at the station where it stopped, when a spare train
// (and its carriage, when it had one) is still in stock; one the player moved
// to another line stays there.
#include <cstdint>
#include <string>
#include <vector>

#include "lines/LineSnapshot.h"

namespace octo {

class Locomotive;

struct ClearedLine {
    struct Train {
        // Null once it left the line or ran on another one.
        Locomotive* train = nullptr;
        // It left the game: its place and carriage went back to the stock.
        bool left = false;
        // The station where it ended its leg, and its carriages.
        int32_t stopId = -1;
        int32_t carriages = 0;
    };

    LineSnapshot snapshot;
    std::vector<Train> trains;
    float secondsLeft = 0;
};

// What a tap on the undo did.
struct UndoResult {
    // The line is back.
    bool restored = false;
    // What did not come back, or why nothing did; empty when all of it did.
    std::string note;
};

} // namespace octo
