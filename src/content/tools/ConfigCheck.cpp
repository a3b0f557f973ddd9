/*
 * Compares a remote config or a locale file with what the game would read and lists each
 * difference with its place and its consequence. Main picks the kind of file, runs RemoteConfig or
 * Locale and prints the result through Format. The expected shape is not written down here a
 * second time: it comes from the records' own Describe functions, called with visitors that
 * collect members or check them. CheckValue and MemberCheck call each other to descend into nested
 * lists and records. All of them append to one problem list, and some later steps search it by
 * path to avoid or reword a report.
 */
#include "content/tools/ConfigCheck.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/GameEnums.h"
#include "core/LevelFlow.h"
#include "core/RemoteGameConfig.h"
#include "garage/DecorCostConfig.h"
#include "platform/core/AssetFolder.h"
#include "platform/json/JsonRecords.h"
#include "vehicles/CarHealth.h"
#include "vehicles/CharactersHealth.h"
#include "weapons/BoosterConfig.h"
#include "weapons/GunConfig.h"
#include "weapons/GunsManager.h"

namespace lf {

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::ordered_json;
using Problems = std::vector<ConfigCheck::Problem>;

// Ten significant digits without trailing zeros: 3.0 prints as "3", and 2500000 stays written out
// where a plain %g would give 2.5e+06.
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// The parser stores whole numbers as unsigned or, when negative, as signed; both are the same kind
// to a reader.
const char* KindOf(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "true or false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a whole number";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

// Shown short, as a reader would type it.
std::string Shown(const Json& j) {
    // Bytes that are not valid UTF-8 are replaced; the default handler would throw in the middle
    // of a report.
    std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Anything over 40 bytes keeps its first 37 and gets three dots, which makes 40 again.
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// A type counts as a record when a Describe overload accepts it together with a JsonReader, so a
// newly described type is checked without any change here.
template <class T>
concept Record = requires(T& r, JsonReader& v) { Describe(r, v); };

// Recognises map types by their mapped_type member.
template <class T>
concept MapLike = requires { typename T::mapped_type; };

// False for everything except std::vector, whose specialisation also names the element type for
// CheckValue.
template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {
    using Element = U;
};

// The order of the branches matters: bool is also an arithmetic type and would print as 0 or 1 if
// it came later. Texts are dumped as JSON, so they appear in quotes and an empty one is still
// visible.
template <class T>
std::string DefaultText(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        // An enum value without a name falls through to its number.
        if constexpr (NamedEnum<T>)
            if (const char* name = EnumName(v)) return name;
        return std::to_string(static_cast<long long>(v));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return Number(static_cast<double>(v));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(v).dump();
    } else {
        return JsonRecords::Write(v);
    }
}

// Whole numbers that fit the field, as the reader takes them (2.0 is 2).
template <class T>
bool FitsInteger(const Json& j, T& out) {
    double d = 0.0;
    // is_number_integer is true for unsigned values too, so the inner test has to tell them apart.
    if (j.is_number_integer() || j.is_number_unsigned()) {
        if (j.is_number_unsigned()) {
            // Compared as unsigned 64-bit, so a huge number is not turned negative by a cast
            // first. For an int field, 3000000000 exceeds 2147483647 and is refused.
            if (j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(j.get<uint64_t>());
            return true;
        }
        const int64_t v = j.get<int64_t>();
        if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            v > static_cast<int64_t>(std::numeric_limits<T>::max()))
            return false;
        out = static_cast<T>(v);
        return true;
    }
    // Texts, booleans, null, lists and objects all end here.
    if (!j.is_number_float()) return false;
    d = j.get<double>();
    // The range is tested before the cast, because converting a double that does not fit an
    // integer type is undefined. 2.0 passes; 2.5 differs from its truncated value and fails.
    if (d != std::trunc(d) || d < static_cast<double>(std::numeric_limits<T>::min()) ||
        d > static_cast<double>(std::numeric_limits<T>::max()))
        return false;
    out = static_cast<T>(d);
    return true;
}

// Declared ahead because MemberCheck calls it and its own record branch creates a MemberCheck.
template <class T>
void CheckValue(const Json& j, const T& fallback, const std::string& path, Problems& out);

// Each member of a record against the record's fields: missing, of the wrong kind, unknown.
template <Record T>
struct MemberCheck {
    // Both flags are false: this visitor neither fills the fields nor writes them out.
    static constexpr bool IsReading = false;
    static constexpr bool IsWriting = false;
    // The references point at arguments of the CheckValue call that creates the visitor, so it
    // must not outlive that call.
    const Json& object;
    const std::string& base;
    Problems& out;
    // Filled while Describe runs, and complete only once it has returned.
    std::set<std::string, std::less<>> known;
    std::string missing;  // "gunDamage (0), pushMinCd (1)"

    template <class F>
    void operator()(const char* name, F& field) {
        // Recorded before the lookup, so `known` lists what the record has, whether or not the
        // file holds it.
        known.insert(name);
        const auto it = object.find(name);
        if (it == object.end()) {
            // Absent members are gathered into one text so that a sparse record gives one problem,
            // not one per member. `field` still holds its default here, since nothing has been
            // read into it.
            missing += (missing.empty() ? "" : ", ") + std::string(name) + " (" + DefaultText(field) + ")";
            return;
        }
        CheckValue(*it, field, base + "." + name, out);
    }
    // A member that is only written counts as known, so finding it is no problem, and its absence
    // is not reported.
    template <class F>
    void WriteOnly(const char* name, const F&) {
        known.insert(name);
    }
};

// The type T decides what is expected, and `fallback` is the value named as used instead. Lists
// recurse by element and records by member, extending the path on the way, for example to
// "GunsConfig[2].name".
template <class T>
void CheckValue(const Json& j, const T& fallback, const std::string& path, Problems& out) {
    const std::string uses = "uses " + DefaultText(fallback);
    // Returns nothing, so "return wrong(...)" reports and leaves in one step where the value
    // cannot be examined further.
    auto wrong = [&](const char* expected) {
        out.push_back({path, std::string("expected ") + expected + ", found " + KindOf(j) + " " + Shown(j), uses});
    };
    // bool comes before the integral branch because it is an integral type as well.
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) wrong("true or false");
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        U v{};
        // The number must fit the enum's underlying type, which may be narrower than int.
        if (!FitsInteger(j, v)) return wrong("a whole number");
        if constexpr (NamedEnum<T>) {
            // The reader keeps such a number; nothing in the game answers to it.
            if (!EnumName(static_cast<T>(v)))
                out.push_back({path, Shown(j) + " names no value of its kind", "kept, and matches nothing"});
        }
    } else if constexpr (std::is_integral_v<T>) {
        T v{};
        if (!FitsInteger(j, v)) wrong("a whole number");
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) wrong("a number");
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) wrong("a text");
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        if (!j.is_array()) return wrong("a list");
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string at = path + "[" + std::to_string(i) + "]";
            if constexpr (Record<E>) {
                // A record that is no object is reported as left out, not as replaced by a
                // default, and there are no members to look at.
                if (!j[i].is_object()) {
                    out.push_back({at, std::string("expected an object, found ") + KindOf(j[i]), "the entry is left out"});
                    continue;
                }
            }
            // Marks where this element's problems begin. The loop after the check rewords just
            // those, and the path test spares problems deeper inside the element. The "expected "
            // test spares an enum number without a name, which the reader keeps.
            const size_t before = out.size();
            CheckValue(j[i], E{}, at, out);
            // The reader drops a list element of the wrong kind rather than defaulting it.
            if constexpr (!Record<E>)
                for (size_t k = before; k < out.size(); ++k)
                    if (out[k].path == at && out[k].what.rfind("expected ", 0) == 0)
                        out[k].fallback = "the entry is left out";
        }
    } else if constexpr (MapLike<T>) {
        // Only the outer kind is checked for maps; their keys and values are not looked at.
        if (!j.is_object()) wrong("an object");
    } else if constexpr (Record<T>) {
        if (!j.is_object()) return wrong("an object");
        // Describe needs a record it may change, and `fallback` is const.
        T copy = fallback;
        MemberCheck<T> members{j, path, out, {}, {}};
        Describe(copy, members);
        if (!members.missing.empty())
            out.push_back({path, "missing members: " + members.missing, "each takes the default shown"});
        // Has to follow Describe: until it has run, every member would look unknown.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!members.known.contains(it.key()))
                out.push_back({path + "." + it.key(), "unknown member", "ignored"});
    }
}

// Edit distance, for "did you mean".
size_t Distance(std::string_view a, std::string_view b) {
    // One row replaces the full matrix. After step i, row[j] holds the edits between the first i
    // letters of `a` and the first j of `b`. Case is ignored, so "decorcost" is 0 from
    // "decorCost", and "decorCst" is 1.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Keeps the previous row's value to the upper left, which row[j] would otherwise have
        // overwritten by the time it is needed.
        size_t diag = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t up = row[j];
            // tolower is undefined for negative values, which a plain char can hold for non-ASCII
            // bytes.
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // The cheapest of dropping a letter, adding one, or replacing one; replacing is free
            // when the letters match.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (same ? 0 : 1)});
            diag = up;
        }
    }
    return row[b.size()];
}

// The remote record's members: kind and default by name.
struct MemberInfo {
    enum class Type { Int, Float, Text } type = Type::Int;
    std::string defaultText;
    double defaultNumber = 0.0;
};

// A visitor that records each member instead of checking it. The vector keeps the order in which
// Describe names them.
struct MemberCollector {
    static constexpr bool IsReading = false;
    static constexpr bool IsWriting = false;
    std::vector<std::pair<std::string, MemberInfo>> members;
    template <class F>
    void operator()(const char* name, F& field) {
        MemberInfo m;
        if constexpr (std::is_same_v<F, std::string>) {
            m.type = MemberInfo::Type::Text;
        } else {
            // Every field that is not a text has to convert to double, or this does not compile. A
            // bool would count as Int.
            m.type = std::is_integral_v<F> ? MemberInfo::Type::Int : MemberInfo::Type::Float;
            m.defaultNumber = static_cast<double>(field);
        }
        m.defaultText = DefaultText(field);
        members.emplace_back(name, std::move(m));
    }
};

// Built on the first call from a default-constructed config and kept for the rest of the program,
// so the pointers FindMember returns stay valid.
const std::vector<std::pair<std::string, MemberInfo>>& RemoteMembers() {
    static const auto members = [] {
        RemoteGameConfig defaults;
        MemberCollector c;
        Describe(defaults, c);
        return c.members;
    }();
    return members;
}

// The match is exact, including case; null means the config has no such member.
const MemberInfo* FindMember(std::string_view name) {
    for (const auto& [n, m] : RemoteMembers())
        if (n == name) return &m;
    return nullptr;
}

// A JSON-valued member's text: it must parse, be a list, and hold what its reader reads.
template <class E>
void CheckJsonList(const std::string& member, const std::string& text, Problems& out,
                   const char* (*entryCheck)(const E&) = nullptr, int minValue = INT_MIN, int maxValue = INT_MAX) {
    const std::string fallback = "the built-in list is used";
    // An empty text is accepted without a problem.
    if (text.empty()) return;
    Json parsed;
    try {
        parsed = Json::parse(text);
    } catch (const Json::parse_error& e) {
        out.push_back({member, std::string("its text does not parse as JSON (at byte ") + std::to_string(e.byte) + ")",
                       fallback});
        return;
    }
    if (!parsed.is_array()) {
        out.push_back({member, std::string("its text is ") + KindOf(parsed) + ", not a list", fallback});
        return;
    }
    // Checks the kinds of all elements first. The loop below judges values, which makes sense only
    // for elements of the right kind.
    CheckValue(parsed, std::vector<E>{}, member, out);
    for (size_t i = 0; i < parsed.size(); ++i) {
        const std::string at = member + "[" + std::to_string(i) + "]";
        if constexpr (std::is_same_v<E, int>) {
            // A number already reported is not judged again.
            const bool reported = std::any_of(out.begin(), out.end(),
                                              [&at](const ConfigCheck::Problem& p) { return p.path == at; });
            // Skipping also protects the next line, where get<int> would throw on a text.
            if (reported) continue;
            const int v = parsed[i].get<int>();
            // Both ends are allowed. With 0..8, the text "[3, 12]" gives one problem, at index 1,
            // for the 12.
            if (v < minValue || v > maxValue)
                out.push_back({at, std::to_string(v) + " is out of its range " + std::to_string(minValue) + ".." +
                                       std::to_string(maxValue),
                               "it never matches"});
        } else if (entryCheck && parsed[i].is_object()) {
            // What the game's own reader refuses, judged on the entry as the game reads it.
            E entry{};
            // Members absent from the JSON keep the defaults of `entry`, so the check sees a
            // complete record.
            JsonRecords::ReadValue(parsed[i], entry);
            if (const char* why = entryCheck(entry)) out.push_back({at, why, "the entry is left out"});
        }
    }
}

// Chooses the element type by member name. A text member not named here gets no check beyond being
// a text, so a new JSON-valued member needs a line of its own.
void CheckJsonMember(const std::string& name, const std::string& text, Problems& out) {
    if (name == "PredefFlow" || name == "RandomFlow") return CheckJsonList<LevelFlow>(name, text, out);
    if (name == "HealthConfig") return CheckJsonList<CarHealth>(name, text, out);
    if (name == "HealthCharsConfig") return CheckJsonList<CharactersHealth>(name, text, out);
    if (name == "GunsConfig") return CheckJsonList<GunConfig>(name, text, out, &GunsManager::CheckGunConfig);
    if (name == "BoostersConfig") return CheckJsonList<BoosterConfig>(name, text, out);
    if (name == "decorCost") return CheckJsonList<DecorCostConfig>(name, text, out);
    if (name == "defaultUnlockedGuns") return CheckJsonList<GunType>(name, text, out);
    // Level slots run 0..8 (the ninth level of the first world is slot 8).
    if (name == "LevelBoosterCars" || name == "LevelDecorShop") return CheckJsonList<int>(name, text, out, nullptr, 0, 8);
    // Only negative numbers are out of range here.
    if (name == "DecorUpgradeCost") return CheckJsonList<int>(name, text, out, nullptr, 0, INT_MAX);
}

// `ok` separates a file that cannot be opened from an empty one, since both give an empty text.
std::string ReadText(const fs::path& p, bool& ok) {
    std::ifstream in(p, std::ios::binary);
    ok = static_cast<bool>(in);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "{0}".."{9}" in a message.
std::set<int> Placeholders(const std::string& s) {
    // "{0} of {1}" gives 0 and 1. "{12}" gives nothing, because the closing brace must follow a
    // single digit. Writing i + 2 < size avoids an unsigned wrap on texts shorter than two
    // characters.
    std::set<int> found;
    for (size_t i = 0; i + 2 < s.size(); ++i)
        if (s[i] == '{' && std::isdigit(static_cast<unsigned char>(s[i + 1])) && s[i + 2] == '}') found.insert(s[i + 1] - '0');
    return found;
}

// The whole file as one JSON object; else one problem for the file.
bool ParseObject(std::string_view text, const char* wanted, const char* fallback, Json& root, Problems& out) {
    // The throwing form of parse is used for its byte position. An empty path stands for the file
    // as a whole.
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        out.push_back({"", std::string("not JSON (at byte ") + std::to_string(e.byte) + ")", fallback});
        return false;
    }
    if (root.is_object()) return true;
    out.push_back({"", std::string("the file is ") + KindOf(root) + ", not " + wanted, fallback});
    return false;
}

}  // namespace

// Goes through the members the file has, in the file's order. Members it lacks are not reported,
// since a config may set just a few.
std::vector<ConfigCheck::Problem> ConfigCheck::RemoteConfig(std::string_view text) {
    Problems out;
    Json root;
    if (!ParseObject(text, "an object", "every member keeps its default", root, out)) return out;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& name = it.key();
        const Json& v = it.value();
        const MemberInfo* m = FindMember(name);
        if (!m) {
            std::string best;
            size_t bestDistance = 3;  // more than two edits is another word
            // Each nearer name lowers the limit, and the strict comparison keeps the first of
            // several equally near ones.
            for (const auto& [n, info] : RemoteMembers())
                if (const size_t d = Distance(name, n); d < bestDistance) {
                    bestDistance = d;
                    best = n;
                }
            out.push_back({name, best.empty() ? "unknown member" : "unknown member (did you mean " + best + "?)",
                           "ignored"});
            continue;
        }
        const std::string uses = "uses " + m->defaultText;
        // Handled before the switch, where null would be reported as a value of the wrong kind.
        if (v.is_null()) {
            out.push_back({name, "null, which counts as absent", uses});
            continue;
        }
        switch (m->type) {
            case MemberInfo::Type::Text:
                if (!v.is_string()) {
                    out.push_back({name, std::string("expected a text, found ") + KindOf(v) + " " + Shown(v), uses});
                    break;
                }
                CheckJsonMember(name, v.get<std::string>(), out);
                break;
            case MemberInfo::Type::Int: {
                int n = 0;
                // A whole number goes on to the range check it shares with Float; one that does
                // not fit an int stops here, so it gets a single report.
                if (!FitsInteger(v, n)) {
                    out.push_back({name, std::string("expected a whole number, found ") + KindOf(v) + " " + Shown(v), uses});
                    break;
                }
                [[fallthrough]];
            }
            case MemberInfo::Type::Float: {
                if (!v.is_number()) {
                    out.push_back({name, std::string("expected a number, found ") + KindOf(v) + " " + Shown(v), uses});
                    break;
                }
                const double d = v.get<double>();
                // Both limits are allowed values, and a member without an entry in Ranges() has no
                // limits.
                for (const RemoteGameConfig::Range& r : RemoteGameConfig::Ranges())
                    if (name == r.member && (d < r.min || d > r.max))
                        out.push_back({name, Number(d) + " is out of its range " + Number(r.min) + ".." + Number(r.max),
                                       uses});
                break;
            }
        }
    }
    return out;
}

// `english` is the text of the English file. When it is empty or no object, unknown and
// untranslated keys cannot be told and go unreported, but wrong kinds and placeholders above {4}
// still do get reported.
std::vector<ConfigCheck::Problem> ConfigCheck::Locale(std::string_view text, std::string_view english) {
    Problems out;
    Json root;
    if (!ParseObject(text, "an object of texts", "every text stays in English", root, out)) return out;
    const Json reference = Json::parse(english, nullptr, false);
    const bool haveReference = reference.is_object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& key = it.key();
        const auto ref = haveReference ? reference.find(key) : reference.end();
        // haveReference comes first so that `ref` is dereferenced only when it points at an entry.
        const bool known = haveReference && ref != reference.end() && ref->is_string();
        const std::string englishText = known ? ref->get<std::string>() : std::string();
        const std::string uses = known ? "the English " + Json(englishText).dump() + " is shown" : "ignored";
        if (!it.value().is_string()) {
            out.push_back({key, std::string("expected a text, found ") + KindOf(it.value()) + " " + Shown(it.value()),
                           uses});
            continue;
        }
        if (haveReference && !known) {
            out.push_back({key, "unknown key: no text of the game has it", "ignored"});
            continue;
        }
        const std::string message = it.value().get<std::string>();
        const std::set<int> given = Placeholders(message);
        const std::set<int> expected = Placeholders(englishText);
        // With the English "{0} of {1}" and the translation "{0} of {2}", this loop reports {2} as
        // having no value, and the next one notes that {1} is left out.
        for (int p : given) {
            if (p > 4)
                out.push_back({key, "{" + std::to_string(p) + "} is out of range: a text fills in {0} to {4}",
                               "shown as written"});
            else if (haveReference && !expected.contains(p))
                out.push_back({key, "{" + std::to_string(p) + "} has no value here (the English text has no {" +
                                        std::to_string(p) + "})",
                               "shown as written"});
        }
        // The trailing true makes this a note, which Main does not count as wrong: a translation
        // may drop a value on purpose.
        for (int p : expected)
            if (!given.contains(p))
                out.push_back({key, "{" + std::to_string(p) + "} is left out", "its value is not shown", true});
    }
    // A key whose value has the wrong kind is present in `root`, so it is not reported a second
    // time here.
    if (haveReference)
        for (auto it = reference.begin(); it != reference.end(); ++it)
            if (!root.contains(it.key()))
                out.push_back({it.key(), "not translated", "the English text is shown", true});
    return out;
}

// A parent folder named "locale" settles it. Otherwise the content decides: a non-empty object of
// texts, none of them under a remote member's name, is a locale. A text that does not parse counts
// as remote, and that check then reports the parse error.
ConfigCheck::Kind ConfigCheck::Guess(const std::string& path, std::string_view text) {
    if (fs::path(path).parent_path().filename() == "locale") return Kind::Locale;
    const Json root = Json::parse(text, nullptr, false);
    if (!root.is_object() || root.empty()) return Kind::Remote;
    for (auto it = root.begin(); it != root.end(); ++it)
        if (!it.value().is_string() || FindMember(it.key())) return Kind::Remote;
    return Kind::Locale;
}

// One line per problem, such as "note: KEY: not translated; the English text is shown".
std::string ConfigCheck::Format(const std::vector<Problem>& problems) {
    std::string s;
    for (const Problem& p : problems)
        s += (p.note ? "note: " : "") + (p.path.empty() ? std::string("(file)") : p.path) + ": " + p.what + "; " +
             p.fallback + "\n";
    return s;
}

int ConfigCheck::Main(const std::vector<std::string>& args) {
    std::string file;
    // -1 means no option was given and Guess decides. When both options are given, the last one
    // counts.
    int forced = -1;
    for (const std::string& a : args) {
        if (a == "--help") {
            std::fputs("usage: lanefire check-config [--remote | --locale] FILE\n"
                       "Reports what the game would not take from a remote config or a locale file: unknown\n"
                       "members, values of the wrong kind or out of range, JSON-valued members that do not\n"
                       "parse or hold bad records; each with its place and what the game uses instead.\n"
                       "Exit 0: nothing wrong; 1: something is; 2: bad arguments or an unreadable file.\n",
                       stdout);
            return 0;
        }
        // Tested before the general "--" case, which would refuse these two as unknown.
        if (a == "--remote" || a == "--locale") {
            forced = a == "--locale" ? static_cast<int>(Kind::Locale) : static_cast<int>(Kind::Remote);
        } else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "lanefire check-config: unknown option: %s (try lanefire check-config --help)\n",
                         a.c_str());
            return 2;
        } else if (!file.empty()) {
            std::fprintf(stderr, "lanefire check-config: one file at a time (%s and %s)\n", file.c_str(), a.c_str());
            return 2;
        } else {
            file = a;
        }
    }
    if (file.empty()) {
        std::fprintf(stderr, "lanefire check-config: which file? (lanefire check-config FILE)\n");
        return 2;
    }
    std::error_code ec;
    bool ok = false;
    // Some platforms let a stream open a directory, so directories are sorted out first; `ok`
    // stays false and they get the same message as an unreadable file.
    const std::string text = fs::is_directory(file, ec) ? std::string() : ReadText(file, ok);
    if (!ok) {
        std::fprintf(stderr, "lanefire check-config: cannot read %s\n", file.c_str());
        return 2;
    }
    const Kind kind = forced >= 0 ? static_cast<Kind>(forced) : Guess(file, text);
    Problems problems;
    if (kind == Kind::Remote) {
        problems = RemoteConfig(text);
    } else {
        bool haveEnglish = false;
        const std::string english = ReadText(AssetFolder::Root() / "locale" / "en.json", haveEnglish);
        // Without the English file the check still runs, with the narrower reports Locale gives
        // when it has no reference.
        problems = Locale(text, haveEnglish ? english : std::string());
    }
    // Notes are left out of this count, so a file with nothing but notes exits with 0.
    const long wrong = std::count_if(problems.begin(), problems.end(), [](const Problem& p) { return !p.note; });
    std::printf("%s (%s): ", file.c_str(), kind == Kind::Remote ? "remote config" : "locale");
    if (wrong == 0)
        std::printf("nothing wrong");
    else
        std::printf("%ld problem%s", wrong, wrong == 1 ? "" : "s");
    if (const long notes = static_cast<long>(problems.size()) - wrong; notes > 0) std::printf(", %ld notes", notes);
    std::printf("\n%s", Format(problems).c_str());
    return wrong > 0 ? 1 : 0;
}

}  // namespace lf
