/*
 * Checks the quoted includes of the source tree against the written layering rules, reading
 * everything as text at run time from LF_SOURCE_DIR. ReadRules turns docs/dependencies.md and
 * CMakeLists.txt into a Rules, PlaceOf uses its folder order to sort paths into layers, and
 * Violations compares the place of each including file with the place of its target. ManagerFaces
 * adds the headers that lower game folders may include although they belong to a higher one. No
 * preprocessor runs, so an include inside an inactive #if counts as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The source tree the test was built from.
fs::path Src(const fs::path& relative) {
    return fs::path(LF_SOURCE_DIR) / relative;
}

// A file that cannot be opened gives an empty string and no error, so a caller that needs the file
// has to check for it first.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The rules as written in docs/dependencies.md and CMakeLists.txt.
struct Rules {
    // The position in this list is the rank: with "order: a b c", a has rank 0 and c has rank 2.
    std::vector<std::string> order;  // game folders, lowest first
    std::set<std::string> publicHeaders;
    std::map<std::string, std::set<std::string>> platformDeps;  // module -> every module below it

    // Returns -1 for a name that is not in the order, which PlaceOf uses to tell game folders from
    // everything else.
    int Rank(const std::string& folder) const {
        const auto it = std::find(order.begin(), order.end(), folder);
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    }
};

// Leaves error as it was when all rules are found, so the caller passes in an empty string. A
// later problem overwrites an earlier one, and the Rules returned with an error may be partly
// filled.
Rules ReadRules(std::string& error) {
    Rules r;
    if (!fs::is_regular_file(Src("docs/dependencies.md"))) {
        // The macro has to be a string literal, because it is joined to the text before it at
        // compile time.
        error = "docs/dependencies.md not found in " LF_SOURCE_DIR;
        return r;
    }
    std::istringstream page(ReadFile(Src("docs/dependencies.md")));
    for (std::string line; std::getline(page, line);) {
        std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        // A second order: line would replace the first, while several public: lines add up.
        if (w[0] == "order:") r.order.assign(w.begin() + 1, w.end());
        if (w[0] == "public:") r.publicHeaders.insert(w.begin() + 1, w.end());
    }
    if (r.order.empty()) error = "docs/dependencies.md has no order: line";

    // lf_module(platform_ui src/platform/ui lf_platform_render ...), possibly over several lines.
    const std::string cmake = ReadFile(Src("CMakeLists.txt"));
    // Group 1 is the module name without platform_, group 2 is all that follows the source folder
    // up to the closing bracket. [^)] also matches line ends, which is what lets a call span
    // several lines.
    const std::regex module(R"(lf_module\(\s*platform_(\w+)\s+\S+([^)]*)\))");
    std::map<std::string, std::set<std::string>> direct;
    for (auto it = std::sregex_iterator(cmake.begin(), cmake.end(), module); it != std::sregex_iterator();
         ++it) {
        // The entry is made even when the module links nothing, so that a later platformDeps.at
        // finds an empty set instead of throwing.
        std::set<std::string>& deps = direct[(*it)[1]];
        // The prefix lf_platform_ is 12 characters long, so lf_platform_render is stored as
        // render, the same form as the folder name. Other libraries are left out.
        for (const std::string& w : Words((*it)[2]))
            if (w.rfind("lf_platform_", 0) == 0) deps.insert(w.substr(12));
    }
    if (direct.empty()) error = "CMakeLists.txt has no lf_module lines";
    // Walks the links of each module to the end: if ui links render and render links core, ui gets
    // both. direct[m] may add an empty entry while this loop runs, which is allowed because
    // inserting into a std::map keeps its iterators and references valid.
    for (const auto& [name, deps] : direct) {
        std::set<std::string> all;
        std::vector<std::string> todo(deps.begin(), deps.end());
        while (!todo.empty()) {
            const std::string m = todo.back();
            todo.pop_back();
            // A module already in the set was followed before; skipping it also ends the walk if
            // modules link each other in a circle.
            if (!all.insert(m).second) continue;
            for (const std::string& d : direct[m]) todo.push_back(d);
        }
        r.platformDeps[name] = all;
    }
    return r;
}

// Gives each quoted include with its line number, counted from 1. Includes in angle brackets do
// not match.
std::vector<std::pair<int, std::string>> Includes(const fs::path& file) {
    // The backslash before the last quote is needed: a bracket directly followed by a quote would
    // end the raw string early.
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::pair<int, std::string>> out;
    std::istringstream in(ReadFile(file));
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        std::smatch m;
        if (std::regex_search(line, m, include)) out.emplace_back(n, m[1]);
    }
    return out;
}

// Where a file or an include lives: {"platform", module}, {"game", folder}, {"content"}, {"app"}...
struct Place {
    std::string layer, folder;
};

// Takes both a path from the root and the text of an include: src/platform/ui/A.h and
// platform/ui/A.h both give {"platform", "ui"}. A bare A.h names no known folder and gives an
// empty Place, which callers read as "no rule applies".
Place PlaceOf(const std::string& path, const Rules& rules) {
    const fs::path p(path);
    auto part = p.begin();
    if (part == p.end()) return {};
    std::string first = part->string();
    if (first == "src") {
        if (++part == p.end()) return {};
        first = part->string();
    }
    if (first == "platform") {
        if (++part == p.end()) return {};
        return {"platform", part->string()};
    }
    if (first == "content") return {"content", ""};
    if (first == "app" || first == "tools") return {first, ""};
    if (rules.Rank(first) >= 0) return {"game", first};
    return {};
}

// Headers of the game folders that declare a manager, and the headers of their own folder they
// include (their records), followed through.
std::set<std::string> ManagerFaces(const Rules& rules) {
    static const std::regex manager(R"(public\s+ManagerSingleton\s*<)");
    std::set<std::string> faces;
    std::vector<std::string> todo;
    for (const std::string& folder : rules.order) {
        if (!fs::is_directory(Src("src") / folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(Src("src") / folder)) {
            if (e.path().extension() != ".h") continue;
            // Paths are kept relative to src with forward slashes, the form used in include lines,
            // because Violations looks up the include text itself in this set.
            if (std::regex_search(ReadFile(e.path()), manager))
                todo.push_back(e.path().lexically_relative(Src("src")).generic_string());
        }
    }
    while (!todo.empty()) {
        const std::string h = todo.back();
        todo.pop_back();
        // Each header is expanded once, so headers that include each other do not loop.
        if (!faces.insert(h).second) continue;
        const std::string folder = PlaceOf(h, rules).folder;
        for (const auto& [line, inc] : Includes(Src("src") / h))
            if (PlaceOf(inc, rules).layer == "game" && PlaceOf(inc, rules).folder == folder)
                todo.push_back(inc);
    }
    return faces;
}

// Every include against the rules, as "file:line includes target: why".
std::vector<std::string> Violations(const Rules& rules) {
    const std::set<std::string> faces = ManagerFaces(rules);
    std::vector<std::string> out;
    for (const char* root : {"src", "app", "tools"}) {
        if (!fs::is_directory(Src(root))) continue;
        for (const auto& e : fs::recursive_directory_iterator(Src(root))) {
            const std::string ext = e.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            const std::string file = e.path().lexically_relative(Src("")).generic_string();
            const Place from = PlaceOf(file, rules);
            // The app and the tools may include from every layer, so only platform, game and
            // content files are held to a rule.
            if (from.layer.empty() || from.layer == "app" || from.layer == "tools") continue;
            for (const auto& [line, inc] : Includes(e.path())) {
                const Place to = PlaceOf(inc, rules);
                if (to.layer.empty()) continue;  // a system or same-folder header
                std::string why;
                // platformDeps.at throws for a platform folder without an lf_module line, so its
                // first include of another module fails the test instead of going unnoticed.
                if (from.layer == "platform") {
                    if (to.layer != "platform")
                        why = "the engine includes nothing above it";
                    else if (to.folder != from.folder && !rules.platformDeps.at(from.folder).count(to.folder))
                        why = "platform/" + from.folder + " does not link platform/" + to.folder;
                } else if (from.layer == "game") {
                    // Folders of the same or a lower rank are open to the includer. With "order: a
                    // b c", a file in a may include c/X.h only if that exact path is a manager
                    // face or a listed public header.
                    if (to.layer != "platform" && to.layer != "game")
                        why = "the game includes no " + to.layer;
                    else if (to.layer == "game" && rules.Rank(to.folder) > rules.Rank(from.folder) &&
                             !faces.count(inc) && !rules.publicHeaders.count(inc))
                        why = to.folder + " is above " + from.folder +
                              " and this is not one of its public headers";
                } else if (from.layer == "content") {
                    if (to.layer == "app" || to.layer == "tools") why = "content includes no " + to.layer;
                }
                if (!why.empty())
                    out.push_back(file + ":" + std::to_string(line) + " includes " + inc + ": " + why);
            }
        }
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(IncludeOrder, TheRulesAreReadAndNameEveryGameFolder) {
    std::string error;
    const Rules rules = ReadRules(error);
    ASSERT_TRUE(error.empty()) << error;
    std::set<std::string> folders;
    for (const auto& e : fs::directory_iterator(Src("src")))
        if (e.is_directory() && e.path().filename() != "platform" && e.path().filename() != "content")
            folders.insert(e.path().filename().string());
    // Comparing whole sets catches both a folder missing from the order and an order entry whose
    // folder is gone.
    EXPECT_EQ(folders, std::set<std::string>(rules.order.begin(), rules.order.end()))
        << "a new game folder needs its place in docs/dependencies.md";
    for (const std::string& h : rules.publicHeaders)
        EXPECT_TRUE(fs::is_regular_file(Src("src") / h)) << h;
    EXPECT_TRUE(rules.platformDeps.at("ui").count("core")) << "dependencies are followed through";
    EXPECT_FALSE(rules.platformDeps.at("core").count("render"));
}

TEST(IncludeOrder, NoIncludeGoesAgainstTheOrder) {
    std::string error;
    const Rules rules = ReadRules(error);
    // Must stop here on an error: with no order, game files would have no place and their includes
    // would pass unchecked.
    ASSERT_TRUE(error.empty()) << error;
    const std::vector<std::string> bad = Violations(rules);
    std::string list;
    for (const std::string& v : bad) list += v + "\n";
    EXPECT_TRUE(bad.empty()) << bad.size() << " include(s) against docs/dependencies.md:\n" << list;
}

}  // namespace
