// Line edits driven by gesture scripts through the game binary, read back
// from the saved game. Madrid with seed 1 starts with stations 0 (-6.5, -2.5),
// 1 (-8.5, -1) and 2 (-0.5, -3).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the script in a fresh game and returns the stored progress text.
std::string PlayAndSave(const std::string& name, const std::string& script) {
    // Named after this process too: other runs of the suite on the machine use the same folder.
    const std::string base =
        ::testing::TempDir() + "/octoline_builder_" + name + "_" + std::to_string(getpid());
    const std::string dir = base + "_data";
    std::ofstream(base + ".json") << script;
    const std::string run = "rm -rf '" + dir +
                            "' && '" OCTOLINE_BINARY "' --city Madrid --new --headless --seconds 3.5 "
                            "--seed 1 --script '" +
                            base + ".json' --data-dir '" + dir + "' >/dev/null 2>'" + base + ".err'";
    int status = std::system(run.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(base + ".err");
    const std::string get =
        "'" OCTOLINE_BINARY "' store get UserProgress --data-dir '" + dir + "' >'" + base + ".out'";
    status = std::system(get.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string text = ReadAll(base + ".out");
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }),
               text.end());
    return text;
}

std::string Gesture(const std::string& path, double hold = 0, double duration = 1.5) {
    return R"({"gestures":[{"at":0.5,"path":[)" + path + R"(],"duration":)" + std::to_string(duration) +
           R"(,"hold":)" + std::to_string(hold) + "}]}";
}

struct Case {
    const char* name;
    std::string script;
    std::vector<std::string> expected; // fragments of the saved game, spaces removed
    std::vector<std::string> absent = {};
};

TEST(LineBuilderBinary, ScriptedEditsAreSaved) {
    const Case cases[] = {
        {"build",
         Gesture(R"({"station":0},{"station":1},{"station":2},[-3,2])"),
         {R"("lineType":0,)", R"("stations":[0,1,2])",
          // markers at both ends: a line-ending entry at A and at C
          R"({"StationId":0,"LineType":0,"Route":2,"Index":0,"LineEnding":true)",
          R"({"StationId":2,"LineType":0,"Route":3,"Index":0,"LineEnding":true)",
          // B's second link leaves by Right, not beside its first in BotomRight
          R"({"StationId":2,"LineType":0,"Route":2,"Index":0,"LineEnding":false)"}},
        {"loop",
         Gesture(R"({"station":0},{"station":1},{"station":2},[-3,0],{"station":0},[-5,2])"),
         {R"("stations":[0,1,2,0])", R"({"StationId":0,"LineType":0,"Route":2,"Index":0,"LineEnding":true)"}},
        {"rest",
         Gesture(R"({"station":0},{"station":1},{"station":2},[-1,-1],{"station":2})", 0.4),
         {R"("stations":[0,1])", R"("connections":[],"routeConnections":[])"}},
        // The run ends (and the game saves) with the finger still down.
        {"quit while drawing out of a station",
         Gesture(R"({"station":0},[-3,2])", 0, 10),
         {R"("lineType":0,)"},
         {R"("stations":[0])", R"("lines":[0])"}},
        {"quit while extending",
         Gesture(R"({"station":0},{"station":1},[-3,2])", 0, 5),
         {R"("stations":[0,1])", R"({"StationId":1,"LineType":0,"Route":6,"Index":0,"LineEnding":false)",
          R"("LineEnding":true)"}},
    };
    for (const Case& c : cases) {
        const std::string saved = PlayAndSave(c.name, c.script);
        for (const std::string& fragment : c.expected)
            EXPECT_NE(saved.find(fragment), std::string::npos) << c.name << ": no " << fragment << " in\n"
                                                               << saved;
        for (const std::string& fragment : c.absent)
            EXPECT_EQ(saved.find(fragment), std::string::npos) << c.name << ": " << fragment << " in\n"
                                                               << saved;
    }
}

} // namespace
