#pragma once
// The game's own grid layout: places the children of its object (passenger
// tokens beside a station or aboard a train) in rows and columns.
#include <functional>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace octo {

class LayoutGroup : public Component {
public:
    Vec2 Offset{};       // local position of the first cell
    Vec2 CellSize{1, 1}; // local scale given to every item
    Vec2 Spacing{1, -1}; // column step (x) and row step (y); the sign sets the direction
    int Columns = 1;     // items per row, at least 1
    // Rows come in blocks of this many (0: one block), each block this far
    // along x from the one before: the seats of a train's second car.
    int BlockRows = 0;
    float BlockStep = 0;

    // Makes `item` a child keeping its local placement values, then lays out.
    void AddItem(Object& item);
    // Child k goes to column k mod Columns, row k div Columns, in child order.
    void Refresh();
    // Called after every Refresh: the children stand unturned in their cells.
    std::function<void()> Refreshed;
};

} // namespace octo
