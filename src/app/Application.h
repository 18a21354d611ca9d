#pragma once
// The whole program behind main(): command line, settings, services, scenes
// and the main loop.
#include <ostream>
#include <string>
#include <vector>

namespace octo {

// Exit codes: 0 success, 1 a failure while running (missing key, broken
// script, unknown station...), 2 a wrong argument.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// `args` excludes the program name. Messages go to `err`, one line each.
int RunApplication(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace octo
