#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lf {

using PrefsValue = std::variant<int, float, std::string>;

// Reads the text of prefs.json ({"ints":{...},"floats":{...},"strings":{...}}) in one pass, without
// recursion and without building a JSON tree, so any file costs time linear in its size and a
// bounded stack.
//
// An entry whose value the store can't hold (another type, a number out of range such as 1e400, a
// string or key that is not valid UTF-8 or has a bad escape) is dropped on its own and counted. The
// whole file fails only when it is not JSON, not an object, has a section that is not an object, or
// nests deeper than MaxDepth. Other top-level members are skipped.
class PrefsFileReader {
public:
    static constexpr int MaxDepth = 512;

    struct Entry {
        std::string key;
        PrefsValue value;
    };
    struct Result {
        std::string problem;         // why the file can't be used at all; empty when it can
        std::vector<Entry> entries;  // what could be read, in file order
        int dropped = 0;
        std::string firstDropped;  // ints."b" (a string)
    };

    static Result Read(std::string_view text);
};

}  // namespace lf
