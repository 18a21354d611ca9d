#pragma once
// Runs the built executable the way a player or a script would.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace octo::testing {

struct Result {
    int code = -1;
    std::string out, err;
};

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// `env` is prefixed to the command line (VAR=value ...).
inline Result RunOctoline(const std::string& args, const std::string& env = "") {
    // Tests run in parallel processes: each keeps its own output files.
    std::string base =
        ::testing::TempDir() + "/octoline_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string out = base + ".out", err = base + ".err";
    std::string command = env + " '" OCTOLINE_BINARY "' " + args + " >'" + out + "' 2>'" + err + "'";
    int status = std::system(command.c_str());
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(out);
    r.err = ReadAll(err);
    return r;
}

} // namespace octo::testing
