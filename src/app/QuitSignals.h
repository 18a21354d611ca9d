#pragma once
// Turns SIGINT and SIGTERM into a normal quit, so an interrupted run still
// goes through the quit path and saves the game. The handler only sets a
// flag; the main loop reads it between frames.
namespace octo {

void InstallQuitSignals();
bool QuitSignalled();

} // namespace octo
