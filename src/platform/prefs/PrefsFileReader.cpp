/*
 * Parses the preferences text by hand with a single cursor that only moves forward. Run walks the
 * members of the root object, hands the three known sections to ReadSection and passes over the
 * rest with SkipValue. ReadSection reads one name and value at a time, and Convert turns the value
 * into a typed entry or has Drop count it. Two kinds of fault are kept apart: one that breaks the
 * JSON sets result.problem and ends the read, while one that spoils a single entry only costs that
 * entry.
 */
#include "platform/prefs/PrefsFileReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/json/Utf8.h"

namespace lf {
namespace {

// Halfway between FLT_MAX and the next power of two: a larger double would narrow to infinity.
constexpr double FloatLimit = 0x1.ffffffp+127;
// Keys in log lines are cut to this many bytes.
constexpr std::size_t KeyShown = 40;

enum class Section { None, Ints, Floats, Strings };

const char* SectionName(Section s) {
    switch (s) {
        case Section::Ints:
            return "ints";
        case Section::Floats:
            return "floats";
        case Section::Strings:
            return "strings";
        case Section::None:
            break;
    }
    return "";
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+20AC becomes e2 82 ac.
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

// When Key, String, Scalar, SkipValue or ReadSection returns false, result.problem is already set,
// so callers just pass the false up. The first problem stays, since later ones are not written
// over it. One Parser serves one Run, because the cursor is not rewound and the result is moved
// out.
class Parser {
public:
    explicit Parser(std::string_view text) : text(text) {}

    PrefsFileReader::Result Run() {
        SkipSpace();
        if (AtEnd() || text[pos] != '{') {
            // Tell a JSON value of another kind from text that is no JSON at all.
            const bool json = !AtEnd() && SkipValue(1) && (SkipSpace(), AtEnd());
            // A failed SkipValue has left its own, more exact problem, such as the byte offset.
            // This fills in for empty text, a whole value of another kind, or a value with more
            // text after it.
            if (result.problem.empty()) result.problem = json ? "is not a JSON object" : "is not valid JSON";
            return Finish();
        }
        ++pos;
        SkipSpace();
        if (Consume('}')) return End();
        for (;;) {
            std::string key;
            const char* keyProblem = nullptr;
            if (!Key(key, keyProblem)) return Finish();
            Section section = Section::None;
            if (!keyProblem) {
                // Names are compared after their escapes are decoded. A section that appears twice
                // is read twice, and its entries follow the earlier ones.
                if (key == "ints") section = Section::Ints;
                if (key == "floats") section = Section::Floats;
                if (key == "strings") section = Section::Strings;
            }
            if (section == Section::None) {
                // The root object is level 1, so its members' values are level 2.
                if (!SkipValue(2)) return Finish();
            } else if (AtEnd() || text[pos] != '{') {
                return Fail(std::string("has a \"") + SectionName(section) + "\" that is not an object");
            } else if (!ReadSection(section)) {
                return Finish();
            }
            SkipSpace();
            if (Consume(',')) {
                SkipSpace();
                continue;
            }
            if (Consume('}')) return End();
            return Syntax();
        }
    }

private:
    bool AtEnd() const { return pos >= text.size(); }
    void SkipSpace() {
        while (pos < text.size() &&
               (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r'))
            ++pos;
    }
    bool Consume(char c) {
        if (AtEnd() || text[pos] != c) return false;
        ++pos;
        return true;
    }

    PrefsFileReader::Result Finish() {
        // A file that fails part way gives up what was read so far, so the caller sees either a
        // usable result or a problem with no entries.
        if (!result.problem.empty()) {
            result.entries.clear();
            result.dropped = 0;
            result.firstDropped.clear();
        }
        return std::move(result);
    }
    PrefsFileReader::Result Fail(std::string why) {
        if (result.problem.empty()) result.problem = std::move(why);
        return Finish();
    }
    PrefsFileReader::Result Syntax() {
        SyntaxError();
        return Finish();
    }
    PrefsFileReader::Result End() {
        SkipSpace();
        if (!AtEnd()) SyntaxError();
        return Finish();
    }
    // Returns false so that a caller can report and leave in one statement. The offset counts from
    // 0 and is where the cursor stopped.
    bool SyntaxError() {
        if (result.problem.empty())
            result.problem = "is not valid JSON (at byte " + std::to_string(pos) + ")";
        return false;
    }
    bool TooDeep() {
        if (result.problem.empty())
            result.problem = "nests deeper than " + std::to_string(PrefsFileReader::MaxDepth) + " levels";
        return false;
    }

    // A member name and its colon. `problem` is set when the name is delimited but unusable.
    bool Key(std::string& key, const char*& problem) {
        if (AtEnd() || text[pos] != '"') return SyntaxError();
        if (!String(key, problem)) return false;
        SkipSpace();
        if (!Consume(':')) return SyntaxError();
        SkipSpace();
        return true;
    }

    // At the opening quote. False only when the string never ends; a string that ends but can't be
    // held (bad UTF-8, a bad escape, a raw control character) sets `problem` and is read on.
    bool String(std::string& out, const char*& problem) {
        ++pos;
        out.clear();
        problem = nullptr;
        for (;;) {
            if (AtEnd()) return SyntaxError();
            const auto c = static_cast<unsigned char>(text[pos]);
            if (c == '"') {
                ++pos;
                return true;
            }
            if (c == '\\') {
                ++pos;
                if (AtEnd()) return SyntaxError();
                // The character after the backslash is consumed here even when it is a quote, so
                // an escaped quote does not end the string.
                const char e = text[pos++];
                switch (e) {
                    case '"':
                    case '\\':
                    case '/':
                        out += e;
                        break;
                    case 'b':
                        out += '\b';
                        break;
                    case 'f':
                        out += '\f';
                        break;
                    case 'n':
                        out += '\n';
                        break;
                    case 'r':
                        out += '\r';
                        break;
                    case 't':
                        out += '\t';
                        break;
                    case 'u':
                        Escape(out, problem);
                        break;
                    default:
                        problem = "a bad escape";
                }
                continue;
            }
            if (c < 0x20) {
                problem = "a raw control character";
                ++pos;
                continue;
            }
            const std::size_t n = Utf8SequenceLength(text, pos);
            if (n == 0) {
                // One byte is passed at a time, so reading picks up again at the next sequence
                // that is whole; the '?' holds the byte's place in a key shown in the log.
                problem = "bytes that are not UTF-8";
                out += '?';
                ++pos;
                continue;
            }
            out.append(text, pos, n);
            pos += n;
        }
    }

    // After "\u": four hex digits, and a second escape for a surrogate pair.
    bool Hex4(std::uint32_t& v) {
        v = 0;
        for (int i = 0; i < 4; ++i) {
            if (AtEnd()) return false;
            const char h = text[pos];
            int d = -1;
            if (h >= '0' && h <= '9') d = h - '0';
            if (h >= 'a' && h <= 'f') d = h - 'a' + 10;
            if (h >= 'A' && h <= 'F') d = h - 'A' + 10;
            if (d < 0) return false;  // leaves a closing quote for the string to find
            v = v * 16 + static_cast<std::uint32_t>(d);
            ++pos;
        }
        return true;
    }
    // A bad escape marks the string but does not stop it, so the closing quote is still looked for
    // and the rest of the file can be read.
    void Escape(std::string& out, const char*& problem) {
        std::uint32_t cp = 0;
        if (!Hex4(cp)) {
            problem = "a bad escape";
            return;
        }
        if (cp >= 0xdc00 && cp <= 0xdfff) {
            problem = "a lone surrogate";
            return;
        }
        if (cp >= 0xd800 && cp <= 0xdbff) {
            // Stays 0 when no second escape follows, which the range test below then rejects as a
            // lone surrogate.
            std::uint32_t low = 0;
            if (pos + 1 < text.size() && text[pos] == '\\' && text[pos + 1] == 'u') {
                pos += 2;
                if (!Hex4(low)) {
                    problem = "a bad escape";
                    return;
                }
            }
            if (low < 0xdc00 || low > 0xdfff) {
                problem = "a lone surrogate";
                return;
            }
            // The pair d83d de00 gives 0x10000 + (0x3d << 10) + 0x200 = 0x1f600.
            cp = 0x10000 + ((cp - 0xd800) << 10) + (low - 0xdc00);
        }
        AppendUtf8(out, cp);
    }

    // The JSON number grammar; `integer` when it has neither fraction nor exponent.
    bool Number(std::string_view& token, bool& integer) {
        const std::size_t start = pos;
        const auto digits = [&] {
            const std::size_t from = pos;
            while (!AtEnd() && text[pos] >= '0' && text[pos] <= '9') ++pos;
            return pos > from;
        };
        Consume('-');
        // A leading zero stands alone: in 012 the number ends after the 0, and the caller then
        // fails on the 1 where it wants a comma or a closer.
        if (!Consume('0') && !digits()) return SyntaxError();
        integer = true;
        if (Consume('.')) {
            integer = false;
            if (!digits()) return SyntaxError();
        }
        if (Consume('e') || Consume('E')) {
            integer = false;
            if (!Consume('+')) Consume('-');
            if (!digits()) return SyntaxError();
        }
        // A view into the input, so it costs no copy. It holds at least one digit, which lets
        // Convert take an empty token to mean that the value was no number.
        token = text.substr(start, pos - start);
        return true;
    }

    bool Literal() {
        for (std::string_view word : {"true", "false", "null"}) {
            if (text.substr(pos, word.size()) == word) {
                pos += word.size();
                return true;
            }
        }
        return SyntaxError();
    }

    // One scalar: a string, a number or a literal. `kind` names it for the log.
    bool Scalar(std::string& str, const char*& strProblem, std::string_view& number, bool& integer,
                const char*& kind) {
        // At the end of the text the zero falls through to Literal, which reports the syntax
        // error.
        const char c = AtEnd() ? '\0' : text[pos];
        if (c == '"') {
            kind = "a string";
            return String(str, strProblem);
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            kind = "a number";
            return Number(number, integer);
        }
        kind = c == 'n' ? "null" : "true or false";
        return Literal();
    }

    // Any value, by a loop with an explicit stack of closers. `depth` is the value's own level.
    bool SkipValue(int depth) {
        // Holds the closer for each container still open, so nesting grows this string and not the
        // call stack.
        std::string closers;
        for (;;) {
            SkipSpace();
            if (AtEnd()) return SyntaxError();
            const char c = text[pos];
            bool opened = false;
            if (c == '{' || c == '[') {
                // The new container's level is depth plus the containers already open. From depth
                // 2 with 510 open it is 512 and allowed; with 511 open it is too deep.
                if (depth + static_cast<int>(closers.size()) > PrefsFileReader::MaxDepth) return TooDeep();
                ++pos;
                closers += c == '{' ? '}' : ']';
                SkipSpace();
                if (Consume(closers.back())) {
                    closers.pop_back();
                } else {
                    opened = true;
                }
            } else {
                std::string s;
                const char* problem = nullptr;
                std::string_view number;
                bool integer = false;
                const char* kind = nullptr;
                if (!Scalar(s, problem, number, integer, kind)) return false;
            }
            if (opened) {
                // An object needs its first name read before the loop takes the value; a list goes
                // straight to its element. Faults inside skipped names are ignored.
                if (closers.back() == '}') {
                    std::string key;
                    const char* problem = nullptr;
                    if (!Key(key, problem)) return false;
                }
                continue;
            }
            // After a value: close what ends here, or go on to the next element or member.
            for (;;) {
                // This comes before the SkipSpace, so at the end the cursor stands right after the
                // value. ReadSection relies on that when it looks at text[pos - 1].
                if (closers.empty()) return true;
                SkipSpace();
                // Only the innermost closer is accepted, so [1} fails. In {"a":[1]} the 1 is
                // followed by two closing passes here, for ] and then for }.
                if (Consume(closers.back())) {
                    closers.pop_back();
                    continue;
                }
                if (!Consume(',')) return SyntaxError();
                SkipSpace();
                if (closers.back() == '}') {
                    std::string key;
                    const char* problem = nullptr;
                    if (!Key(key, problem)) return false;
                }
                break;
            }
        }
    }

    void Drop(Section section, const std::string& key, const char* why) {
        // Each drop is counted, but only the first is described, which bounds the log text however
        // many entries are bad.
        if (result.dropped++ > 0) return;
        std::string shown = key.size() > KeyShown ? key.substr(0, KeyShown) + "..." : key;
        result.firstDropped = std::string(SectionName(section)) + ".\"" + shown + "\" (" + why + ")";
    }

    bool ReadSection(Section section) {
        ++pos;
        SkipSpace();
        if (Consume('}')) return true;
        for (;;) {
            std::string key;
            const char* keyProblem = nullptr;
            if (!Key(key, keyProblem)) return false;
            if (!AtEnd() && (text[pos] == '{' || text[pos] == '[')) {
                // The root is level 1 and the section level 2, so an entry's value is level 3.
                if (!SkipValue(3)) return false;
                Drop(section, key, text[pos - 1] == '}' ? "an object" : "a list");
            } else {
                std::string str;
                const char* strProblem = nullptr;
                std::string_view number;
                bool integer = false;
                const char* kind = nullptr;
                if (!Scalar(str, strProblem, number, integer, kind)) return false;
                // The value is read before the entry is dropped, because the cursor has to get
                // past it.
                if (keyProblem) {
                    Drop(section, key, keyProblem);
                } else {
                    Convert(section, std::move(key), std::move(str), strProblem, number, integer, kind);
                }
            }
            SkipSpace();
            if (Consume(',')) {
                SkipSpace();
                continue;
            }
            if (Consume('}')) return true;
            return SyntaxError();
        }
    }

    // Gets a value whose syntax is already sound, so a failure here drops one entry and not the
    // file. Numbers written as integers take the exact 64-bit path; 3.0 or 3e2 goes through a
    // double.
    void Convert(Section section, std::string key, std::string str, const char* strProblem,
                 std::string_view number, bool integer, const char* kind) {
        const char* first = number.data();
        const char* last = number.data() + number.size();
        switch (section) {
            case Section::Ints: {
                if (number.empty()) return Drop(section, key, kind);
                std::int64_t n = 0;
                if (integer) {
                    const auto r = std::from_chars(first, last, n);
                    // 2147483648 fits 64 bits but not an int; a number of thirty digits already
                    // fails in from_chars.
                    if (r.ec != std::errc() || !std::in_range<int>(n))
                        return Drop(section, key, "out of range");
                } else {
                    // Whole values only (3.0): a fraction in an int section is a broken file, not a rounding.
                    double d = 0;
                    const auto r = std::from_chars(first, last, d);
                    // The bound has to allow -2147483648, so +2147483648 passes as well and is
                    // caught by the in_range test below. It also keeps the cast to 64 bits in
                    // range.
                    if (r.ec != std::errc() || std::fabs(d) > 2147483648.0)
                        return Drop(section, key, "out of range");
                    if (d != std::trunc(d)) return Drop(section, key, "not a whole number");
                    n = static_cast<std::int64_t>(d);
                    if (!std::in_range<int>(n)) return Drop(section, key, "out of range");
                }
                result.entries.push_back({std::move(key), static_cast<int>(n)});
                return;
            }
            case Section::Floats: {
                if (number.empty()) return Drop(section, key, kind);
                double d = 0;
                const auto r = std::from_chars(first, last, d);
                // The test is strict because a double exactly at the limit would round up to
                // infinity. An integer such as 3 is accepted as a float.
                if (r.ec != std::errc() || !(std::fabs(d) < FloatLimit))
                    return Drop(section, key, "out of range");
                result.entries.push_back({std::move(key), static_cast<float>(d)});
                return;
            }
            case Section::Strings: {
                // An empty number is not enough here, as true and null leave it empty too; kind
                // tells them from a string.
                if (!number.empty() || std::string_view(kind) != "a string") return Drop(section, key, kind);
                if (strProblem) return Drop(section, key, strProblem);
                result.entries.push_back({std::move(key), std::move(str)});
                return;
            }
            case Section::None:
                return;
        }
    }

    std::string_view text;
    std::size_t pos = 0;
    PrefsFileReader::Result result;
};

}  // namespace

// The result owns its strings, so the text need only live for the call.
PrefsFileReader::Result PrefsFileReader::Read(std::string_view text) {
    return Parser(text).Run();
}

}  // namespace lf
