// The rooms under src/ depend downward only: model <- document <- files, engine, view, panels,
// dialogs <- commands <- app. This reads every #include "room/..." line of the sources and names
// each one that reaches a room its folder may not use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The rooms each room may include besides itself. The view opens its own view-properties
// dialog, the one sideways call the design has.
const std::map<std::string, std::set<std::string>>& AllowedRooms() {
    static const std::map<std::string, std::set<std::string>> allowed = {
        {"model", {}},
        {"document", {"model"}},
        {"files", {"model", "document"}},
        {"engine", {"model", "document"}},
        {"view", {"model", "document", "dialogs"}},
        {"panels", {"model", "document"}},
        {"dialogs", {"model", "document"}},
        {"commands", {"model", "document", "files", "engine", "view", "panels", "dialogs"}},
        {"app", {"model", "document", "files", "engine", "view", "panels", "dialogs", "commands"}},
    };
    return allowed;
}

// The room of a source file: its first folder under src/.
std::string RoomOf(const fs::path& file, const fs::path& srcRoot) {
    return fs::relative(file, srcRoot).begin()->string();
}

// The folder a quoted include names: "view/c.h" gives "view"; other lines give nothing.
std::string IncludedRoom(const std::string& line) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return {};
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return {};
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || line[at] != '"') return {};
    const size_t slash = line.find('/', at + 1);
    const size_t close = line.find('"', at + 1);
    if (slash == std::string::npos || slash > close) return {};
    return line.substr(at + 1, slash - at - 1);
}

// The include lines of one file that leave its room for one it may not use.
std::vector<std::string> UpwardIncludes(const fs::path& file, const std::string& room) {
    const auto& allowed = AllowedRooms();
    std::vector<std::string> found;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string target = IncludedRoom(line);
        if (target.empty() || target == room) continue;
        const auto rule = allowed.find(room);
        if (rule == allowed.end() || rule->second.count(target) == 0)
            found.push_back(file.string() + ":" + std::to_string(number) + ": " + line);
    }
    return found;
}

std::vector<std::string> UpwardIncludesUnder(const fs::path& srcRoot) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const auto lines = UpwardIncludes(entry.path(), RoomOf(entry.path(), srcRoot));
        found.insert(found.end(), lines.begin(), lines.end());
    }
    return found;
}

}  // namespace

TEST(IncludeLayers, EveryRoomIncludesOnlyTheRoomsBelowIt) {
    const fs::path srcRoot = fs::path(MARBOLT_SOURCE_DIR) / "src";
    ASSERT_TRUE(fs::is_directory(srcRoot / "model"));
    for (const auto& entry : fs::directory_iterator(srcRoot)) {
        if (!entry.is_directory()) continue;
        EXPECT_TRUE(AllowedRooms().count(entry.path().filename().string()))
            << "a room without a place in the layering: " << entry.path();
    }
    const auto found = UpwardIncludesUnder(srcRoot);
    for (const auto& line : found) ADD_FAILURE() << "include against the layering: " << line;
}

// The check itself: a scratch tree with one include of each kind.
TEST(IncludeLayers, ReportsAnUpwardIncludeWithItsFileAndLine) {
    const fs::path root = fs::temp_directory_path() / ("marbolt_layers_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "model");
    fs::create_directories(root / "view");
    std::ofstream(root / "model" / "a.h") << "#pragma once\n#include \"model/b.h\"\n"
                                             "#include <vector>\n  #include \"view/c.h\"\n";
    std::ofstream(root / "view" / "c.cpp") << "#include \"dialogs/viewprop.h\"\n"
                                              "#include \"app/tutform.h\"\n";
    const auto found = UpwardIncludesUnder(root);
    fs::remove_all(root);
    ASSERT_EQ(found.size(), 2u);
    std::set<std::string> ends;
    for (const auto& line : found) ends.insert(line.substr(line.find(root.string()) + root.string().size()));
    EXPECT_TRUE(ends.count("/model/a.h:4:   #include \"view/c.h\""));
    EXPECT_TRUE(ends.count("/view/c.cpp:2: #include \"app/tutform.h\""));
}
