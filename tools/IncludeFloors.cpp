// Reads every source file under src/ and checks that its includes only reach
// down: a folder may include its own files and those of the folders on lower
// floors, never a folder on a higher floor (upward) or another folder on the
// same floor (across). Folders missing from the table below are refused too,
// so a new folder is placed on a floor before it is used.
//
//   octoline_include_floors SRC_DIR            check; lists each fault as file:line
//   octoline_include_floors --graph SRC_DIR    the folder graph, faults and cycles (Markdown)
//
// The CMake libraries (CMakeLists.txt) make the compiler refuse most upward
// includes; this check also covers the sub-floors that share one library.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Floor {
    const char* folder; // relative to src/; "." is src/ itself
    int rank;           // higher may include lower; equal ranks may not include each other
};

// Bottom to top. Keep ARCHITECTURE.md in step with this table.
constexpr Floor kFloors[] = {
    {"platform/log", 0},
    {"platform/math", 0},
    {"platform/io", 0},
    {"platform/core", 1},
    {"platform/json", 2},
    {"platform/store", 2},
    {"platform/audio", 2},
    {"platform/ads", 2},
    {"platform/web", 2},
    {"platform/physics", 2},
    {"platform/tween", 2},
    {"platform/input", 3},
    {"platform/render", 4},
    {"platform/engine", 5},
    {"game/camera", 10},
    {"game/level", 10},
    {"game/sound", 10},
    {"game/pools", 11},
    {"game/save", 11},
    {"game/progress", 12},
    {"game/spawn", 13},
    {"game/week", 13},
    {"stations", 20},
    {"lines", 30},
    {"lines/draw", 31},
    {"lines/builder", 32},
    {"trains", 40},
    {"city", 50},
    {"ui", 60},
    {"scenes", 70},
    {"app", 80},
    {".", 90},
};

std::optional<int> RankOf(const std::string& folder) {
    for (const Floor& f : kFloors)
        if (folder == f.folder) return f.rank;
    return std::nullopt;
}

struct Include {
    std::string file; // relative to src/
    int line;
    std::string target; // relative to src/
    std::string from;   // folders
    std::string to;
};

std::string FolderOf(const std::string& relative) {
    std::string parent = fs::path(relative).parent_path().generic_string();
    return parent.empty() ? "." : parent;
}

std::vector<Include> ReadIncludes(const fs::path& src) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<Include> out;
    for (const fs::path& path : files) {
        const std::string relative = fs::relative(path, src).generic_string();
        std::ifstream in(path);
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            std::smatch m;
            if (!std::regex_search(text, m, kInclude)) continue;
            const std::string target = m[1].str();
            // Only the game's own headers (all named from src/) make edges.
            if (!fs::exists(src / target)) continue;
            out.push_back({relative, line, target, FolderOf(relative), FolderOf(target)});
        }
    }
    return out;
}

// Empty when the include may stand; otherwise why not.
std::string Fault(const Include& inc) {
    if (inc.from == inc.to) return {};
    const auto from = RankOf(inc.from);
    const auto to = RankOf(inc.to);
    if (!from) return "folder " + inc.from + " is on no floor";
    if (!to) return "folder " + inc.to + " is on no floor";
    if (*to > *from) return "runs upward from " + inc.from + " to " + inc.to;
    if (*to == *from) return "runs across from " + inc.from + " to " + inc.to;
    return {};
}

// Folder cycles: the strongly connected components with more than one folder.
std::vector<std::vector<std::string>> Cycles(const std::map<std::string, std::set<std::string>>& edges) {
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> out;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        if (auto it = edges.find(v); it != edges.end())
            for (const std::string& w : it->second) {
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        if (low[v] != index[v]) return;
        std::vector<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.push_back(w);
        } while (w != v);
        if (component.size() > 1) {
            std::sort(component.begin(), component.end());
            out.push_back(component);
        }
    };
    for (const auto& [v, _] : edges)
        if (!index.count(v)) visit(v);
    return out;
}

void PrintGraph(const std::vector<Include>& includes) {
    std::map<std::pair<std::string, std::string>, int> counts;
    std::map<std::string, std::set<std::string>> edges;
    for (const Include& inc : includes) {
        if (inc.from == inc.to) continue;
        ++counts[{inc.from, inc.to}];
        edges[inc.from].insert(inc.to);
    }
    std::cout << "## Folder edges (from -> to: includes)\n\n";
    for (const auto& [edge, n] : counts)
        std::cout << "- " << edge.first << " -> " << edge.second << ": " << n << "\n";
    std::cout << "\n## Includes that run upward or across\n\n";
    int faults = 0;
    for (const Include& inc : includes)
        if (std::string why = Fault(inc); !why.empty()) {
            std::cout << "- " << inc.file << ":" << inc.line << " `" << inc.target << "` (" << why << ")\n";
            ++faults;
        }
    std::cout << (faults ? "" : "none\n") << "\n" << faults << " in all\n\n## Cycles between folders\n\n";
    const auto cycles = Cycles(edges);
    for (const auto& c : cycles) {
        std::cout << "-";
        for (const std::string& f : c)
            std::cout << " " << f;
        std::cout << " (" << c.size() << " folders)\n";
    }
    if (cycles.empty()) std::cout << "none\n";
}

} // namespace

int main(int argc, char** argv) {
    const bool graph = argc == 3 && std::string(argv[1]) == "--graph";
    if (!(argc == 2 || graph)) {
        std::cerr << "usage: " << argv[0] << " [--graph] SRC_DIR\n";
        return 2;
    }
    const fs::path src = argv[argc - 1];
    if (!fs::is_directory(src)) {
        std::cerr << "not a folder: " << src << "\n";
        return 2;
    }
    const auto includes = ReadIncludes(src);
    if (graph) {
        PrintGraph(includes);
        return 0;
    }
    int faults = 0;
    for (const Include& inc : includes)
        if (std::string why = Fault(inc); !why.empty()) {
            std::cerr << "src/" << inc.file << ":" << inc.line << ": #include \"" << inc.target << "\" "
                      << why << "\n";
            ++faults;
        }
    if (faults) {
        std::cerr << faults << " include(s) break the floors (see ARCHITECTURE.md)\n";
        return 1;
    }
    std::cout << includes.size() << " includes checked, all run downward\n";
    return 0;
}
