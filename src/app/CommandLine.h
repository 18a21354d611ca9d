#pragma once
// Turns the program's arguments into AppOptions. Every wrong argument gives a
// one-line message naming it; nothing here prints or exits.
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace octo {

struct CommandLine {
    enum class Outcome { Run, Help, Error };
    Outcome outcome = Outcome::Run;
    AppOptions options;
    std::string error; // with Outcome::Error: one line, no trailing newline
};

// `args` excludes the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The text printed by --help.
std::string HelpText();

} // namespace octo
