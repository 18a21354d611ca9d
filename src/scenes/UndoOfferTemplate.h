#pragma once
// The "Undo" of a line clear, bottom centre just above the lines panel.

namespace octo {

class Object;
class UndoOffer;

// Built under `canvas` before the dialogs, so they cover it; the game is
// handed to the returned offer once it exists.
// Stands just above `linesPanel`, following its top as the panel grows or
// stacks its rows.
UndoOffer& BuildUndoOffer(Object& canvas, Object& linesPanel);

} // namespace octo
