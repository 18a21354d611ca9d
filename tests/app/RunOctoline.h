#pragma once
// Runs the built executable the way a player or a script would.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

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

// A path in the temporary folder that no other test, and no other run of the
// suite on this machine, uses: named after the test and this process.
inline std::string UniqueTempPath(const std::string& what) {
    return ::testing::TempDir() + "/octoline_" + what + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid());
}

// `env` is prefixed to the command line (VAR=value ...).
inline Result RunOctoline(const std::string& args, const std::string& env = "") {
    std::string base = UniqueTempPath("run");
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
