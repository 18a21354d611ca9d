#pragma once
// Where the game finds what it ships with, so that it runs from the source
// tree (scripts/play), from a build folder, and installed under a prefix
// (PREFIX/bin/octoline with PREFIX/share/octoline beside it).
#include <string>

namespace octo {

// The folder of the running executable; empty when it cannot be told.
std::string ExecutableDirectory();

// The assets folder (the one holding settings.json and cities/), first of:
// $OCTOLINE_ASSETS when set and not empty; <exe>/../share/octoline (an
// install); <exe>/assets; `sourceAssets` (the source tree the build was
// configured with). When none holds settings.json, `sourceAssets`.
std::string FindAssetsDirectory(const std::string& sourceAssets);

// The font file `name` ("DejaVuSans.ttf"): from <assets>/fonts when the game
// ships it there (an install), else from the system's DejaVu folder.
std::string FindFontFile(const std::string& assetsDirectory, const std::string& name);

} // namespace octo
