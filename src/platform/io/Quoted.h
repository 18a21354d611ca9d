#pragma once
// Text from a file or the command line, made safe to echo in a one-line
// message: a newline or a terminal escape in a name must neither split the
// message nor recolour the player's terminal.
#include <string>
#include <string_view>

namespace octo {

// `text` with control characters, DEL, backslashes and double quotes written
// as escapes (\n, \t, \", \\, \x1b); other bytes, UTF-8 included, unchanged.
std::string Escaped(std::string_view text);

// Escaped(text) between double quotes: "Madrid\n".
std::string Quoted(std::string_view text);

} // namespace octo
