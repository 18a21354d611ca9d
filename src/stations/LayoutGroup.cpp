/*
 * Lays out all children afresh from their order alone, so after a child leaves or moves in the
 * order, the cells are right again only once Refresh runs.
 */
#include "stations/LayoutGroup.h"

#include "platform/core/Object.h"

namespace octo {

void LayoutGroup::AddItem(Object& item) {
    item.SetParent(&GetObject(), false);
    Refresh();
}

void LayoutGroup::Refresh() {
    Object& self = GetObject();
    const int columns = Columns < 1 ? 1 : Columns;
    for (size_t k = 0; k < self.ChildCount(); ++k) {
        Object* child = self.Child(k);
        int column = static_cast<int>(k) % columns;
        int row = static_cast<int>(k) / columns;
        int block = 0;
        // With 2 columns and 3 rows to a block, child 7 has column 1 and row 3, which becomes
        // block 1, row 0.
        if (BlockRows > 0) {
            block = row / BlockRows;
            row %= BlockRows;
        }
        child->SetLocalScale({CellSize.x, CellSize.y, 0});
        // Unturned in its cell: an item may come from a layout that turned it.
        child->SetLocalRotation(Quat::Identity());
        child->SetLocalPosition(
            {Offset.x + Spacing.x * column + BlockStep * block, Offset.y + Spacing.y * row, 0});
    }
    // Called last, so the listener finds every child already placed.
    if (Refreshed) Refreshed();
}

} // namespace octo
