/*
 * Checks how structs, enums, lists and maps turn into JSON text and back, and how a parsed
 * document is dumped. A struct takes part through a Describe template that passes member names and
 * references to a visitor, so one description drives both writing and reading. The tests compare
 * the text or the values that come out, while a JsonReadReport collects the paths of members that
 * were unknown or of the wrong kind. Many defaults differ from zero, so a member that was wrongly
 * reset or overwritten shows up in the comparison.
 */
#include "platform/json/JsonRecords.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Booster gets a name table below and so appears in text by name, while Weapon has none and
// appears as its number: ZBeam is written as 12, and the text "ZBeam" is refused for it.
enum class Booster { None = 0, Health = 1, Machinegun = 7, Pulse = 14 };
enum class Weapon : int { None = 0, MachineGun = 1, ZBeam = 12 };

}  // namespace

// A specialization has to be declared in a namespace that encloses lf, so the unnamed namespace is
// closed before it and reopened after.
template <>
struct lf::EnumNames<Booster> {
    static constexpr std::array<std::pair<Booster, const char*>, 4> values{{
        {Booster::None, "None"},
        {Booster::Health, "Health"},
        {Booster::Machinegun, "Machinegun"},
        {Booster::Pulse, "Pulse"},
    }};
};

namespace {

using lf::JsonReadReport;
using lf::JsonRecords;
using lf::OrderedMap;

// Doubles as a nested record and a list element. Its non-zero defaults show which members a text
// left out: {"level":2} gives {2, 0.5}.
struct Grade {
    int level = 1;
    float price = 0.5f;
    bool operator==(const Grade&) const = default;
};
// Has to share a namespace with Grade: the header comes earlier, so its templates can find this
// overload only through the type of the argument.
template <class V>
void Describe(Grade& r, V& v) {
    v("level", r.level);
    v("price", r.price);
}

// Shaped like the stored player record, including its write-only member.
struct Player {
    float MaxHealth = 300;
    float MaxArmor = 300;
    bool nextLevelWithBoosters = false;
    int addToHp = 0;
    float CurrentHealth = 300;
    float CurrentArmor = 50;
    // Starts with an entry so the tests can tell merging into a map from replacing it.
    OrderedMap<Booster, int> currentBoosters{{Booster::Machinegun, 0}};
    bool IsUpgradesOn() const { return addToHp > 0; }
    bool operator==(const Player&) const = default;
};
// The call order here is the member order in the text. IsUpgradesOn is computed from addToHp and
// has nothing to be read into, so it goes through WriteOnly; when a text contains it, reading
// skips it without reporting it as unknown.
template <class V>
void Describe(Player& r, V& v) {
    v("MaxHealth", r.MaxHealth);
    v("MaxArmor", r.MaxArmor);
    v("nextLevelWithBoosters", r.nextLevelWithBoosters);
    v("addToHp", r.addToHp);
    v("CurrentHealth", r.CurrentHealth);
    v("CurrentArmor", r.CurrentArmor);
    v("currentBoosters", r.currentBoosters);
    v.WriteOnly("IsUpgradesOn", r.IsUpgradesOn());
}

// Every supported field type, with defaults a broken reader would not produce by accident.
struct Everything {
    bool b = true;
    int i = 7;
    std::int64_t big = -3;
    std::uint8_t small = 9;
    float f = 1.5f;
    double d = 2.25;
    Weapon gun = Weapon::MachineGun;
    std::string name = "def";
    std::vector<int> ints{1, 2};
    std::vector<Weapon> guns;
    std::vector<Grade> grades;
    Grade grade;
    std::map<std::string, std::string> tags;
    std::map<Booster, int> sorted;
    OrderedMap<Booster, std::vector<std::string>> decor;
    std::map<int, float> byLevel;
    std::vector<std::vector<int>> nested;
    // Compares every member, so a field added here but not to Describe fails the round trip once
    // the test gives it a non-default value.
    bool operator==(const Everything&) const = default;
};
template <class V>
void Describe(Everything& r, V& v) {
    v("b", r.b);
    v("i", r.i);
    v("big", r.big);
    v("small", r.small);
    v("f", r.f);
    v("d", r.d);
    v("gun", r.gun);
    v("name", r.name);
    v("ints", r.ints);
    v("guns", r.guns);
    v("grades", r.grades);
    v("grade", r.grade);
    v("tags", r.tags);
    v("sorted", r.sorted);
    v("decor", r.decor);
    v("byLevel", r.byLevel);
    v("nested", r.nested);
}

TEST(JsonRecords, EveryFieldTypeRoundTrips) {
    Everything e;
    e.b = false;
    // The integer fields sit at the ends of their ranges, where a detour through a narrower type
    // or a double would change them.
    e.i = std::numeric_limits<int>::min();
    e.big = std::numeric_limits<std::int64_t>::max();
    e.small = 255;
    e.f = 0.1f;
    e.d = 1.0 / 3.0;
    e.gun = Weapon::ZBeam;
    e.name = "quote \" backslash \\ newline \n tab \t unicode \xc3\xa9\xe2\x82\xac";
    e.ints = {};
    // 5 has no enumerator in Weapon, yet it must survive because the enum travels as a plain
    // number.
    e.guns = {Weapon::ZBeam, Weapon::None, static_cast<Weapon>(5)};
    e.grades = {{3, 90.f}, {4, 0.3f}};
    e.grade = {8, -0.25f};
    e.tags = {{"status", "win"}, {"", "empty key"}};
    // A value with no name still round-trips, as its number.
    e.sorted = {{Booster::Pulse, 30}, {Booster::Health, 2}, {static_cast<Booster>(99), 1}};
    e.decor[Booster::Pulse] = {"Wheels_2", "Pipes_1"};
    e.decor[Booster::None] = {};
    // JSON object keys are strings, so integer keys, negative ones included, have to be turned
    // into text and parsed back.
    e.byLevel = {{-1, 0.5f}, {12, 3.f}};
    e.nested = {{1, 2}, {}, {3}};

    const std::string text = JsonRecords::Write(e);
    Everything back;
    JsonReadReport report;
    ASSERT_TRUE(JsonRecords::Read(text, back, &report)) << text;
    EXPECT_EQ(back, e) << text;
    // An empty report shows that the reader recognised every name the writer produced.
    EXPECT_TRUE(report.Empty());
    EXPECT_EQ(JsonRecords::Write(back), text);
    // std::map sorts by enum value, hence Health (1), Pulse (14), then 99, whatever order the
    // entries were listed in.
    EXPECT_NE(text.find(R"("sorted":{"Health":2,"Pulse":30,"99":1})"), std::string::npos) << text;
}

TEST(JsonRecords, WritesMembersInDescribeOrderWithEnumNamesAndShortFloats) {
    Player p;
    // Widened to a double, 0.3f would print as 0.30000001192092896; the expected 0.3 shows that it
    // is formatted as a float.
    p.CurrentHealth = 0.3f;
    p.currentBoosters[Booster::Pulse] = 12;
    EXPECT_EQ(JsonRecords::Write(p),
              R"({"MaxHealth":300.0,"MaxArmor":300.0,"nextLevelWithBoosters":false,"addToHp":0,)"
              R"("CurrentHealth":0.3,"CurrentArmor":50.0,"currentBoosters":{"Machinegun":0,"Pulse":12},)"
              R"("IsUpgradesOn":false})");
}

TEST(JsonRecords, MissingMembersKeepDefaultsAndMapEntriesAreSetIntoTheMap) {
    Player p;
    ASSERT_TRUE(JsonRecords::Read(R"({"currentBoosters":{"Pulse":30,"Health":2},"CurrentHealth":12.5,)"
                                  R"("MaxArmor":250})",
                                  p));
    EXPECT_EQ(p.CurrentHealth, 12.5f);
    EXPECT_EQ(p.MaxArmor, 250.f);  // integer form accepted for a float
    EXPECT_EQ(p.MaxHealth, 300.f);
    EXPECT_EQ(p.CurrentArmor, 50.f);
    // The fresh record's entry stays, and the text's entries follow in the text's order.
    const std::vector<std::pair<Booster, int>> expected{
        {Booster::Machinegun, 0}, {Booster::Pulse, 30}, {Booster::Health, 2}};
    using Entries = std::vector<std::pair<Booster, int>>;
    // Copied into a vector so that the order of the entries is compared along with their content.
    EXPECT_EQ(Entries(p.currentBoosters.begin(), p.currentBoosters.end()), expected);

    Player empty;
    ASSERT_TRUE(JsonRecords::Read("{}", empty));
    EXPECT_EQ(empty, Player{});
}

TEST(JsonRecords, MembersComeOutInDescribeOrderWhateverTheTextOrder) {
    Grade g;
    ASSERT_TRUE(JsonRecords::Read(R"({"price":2.5,"level":4})", g));
    EXPECT_EQ(JsonRecords::Write(g), R"({"level":4,"price":2.5})");
}

TEST(JsonRecords, ReportsUnknownMembersWithTheirPathButNotWriteOnlyOnes) {
    Player p;
    JsonReadReport report;
    ASSERT_TRUE(JsonRecords::Read(
        R"({"IsUpgradesOn":true,"extra":1,"currentBoosters":{"Laser":3,"Health":2}})", p, &report));
    // Laser comes first although extra precedes it in the text: described members are visited
    // first, and a record's own leftover names are reported after them.
    EXPECT_EQ(report.UnknownMembers, (std::vector<std::string>{"currentBoosters.Laser", "extra"}));
    EXPECT_TRUE(report.InvalidMembers.empty());
    EXPECT_EQ(p.currentBoosters[Booster::Health], 2);
    // An unknown enum name must not fall back to the zero value and leave an entry under None.
    EXPECT_FALSE(p.currentBoosters.contains(Booster::None));

    Everything e;
    // Cleared so that paths from the first read cannot mix with those of the second.
    report = {};
    ASSERT_TRUE(JsonRecords::Read(R"({"grades":[{"level":2},{"bogus":0}],"grade":{"x":1}})", e, &report));
    EXPECT_EQ(report.UnknownMembers, (std::vector<std::string>{"grades[1].bogus", "grade.x"}));
    ASSERT_EQ(e.grades.size(), 2u);
    EXPECT_EQ(e.grades[0], (Grade{2, 0.5f}));
}

// Each text holds one bad member. Several would pass unnoticed if the number were simply cast:
// 4294967296 is 2^32 and becomes 0 in 32 bits, 256 becomes 0 and -1 becomes 255 in a uint8_t, and
// 18446744073709551615 becomes -1 as an int64_t. 1e39 fits a double but exceeds the largest float,
// about 3.4e38.
TEST(JsonRecords, AMemberOfTheWrongKindKeepsItsValueAndTheReadSucceeds) {
    struct Case {
        const char* text;
        const char* path;
    };
    const Case cases[] = {
        {R"({"i":"ten"})", "i"},
        {R"({"i":2.5})", "i"},
        {R"({"i":4294967296})", "i"},
        {R"({"i":true})", "i"},
        {R"({"small":256})", "small"},
        {R"({"small":-1})", "small"},
        {R"({"big":18446744073709551615})", "big"},
        {R"({"b":1})", "b"},
        {R"({"f":"1.0"})", "f"},
        {R"({"f":1e39})", "f"},
        {R"({"name":5})", "name"},
        {R"({"gun":"ZBeam"})", "gun"},
        {R"({"ints":{"a":1}})", "ints"},
        {R"({"grade":[1]})", "grade"},
        {R"({"tags":[1]})", "tags"},
        {R"({"tags":{"k":1}})", "tags.k"},
        {R"({"nested":[1]})", "nested[0]"},
    };
    for (const Case& c : cases) {
        Everything e;
        JsonReadReport report;
        EXPECT_TRUE(JsonRecords::Read(c.text, e, &report)) << c.text;
        // Comparing the whole record also proves that bad entries inside containers are dropped:
        // neither a "k" tag nor an empty inner list for nested[0] may appear.
        EXPECT_EQ(e, Everything{}) << c.text;
        EXPECT_EQ(report.InvalidMembers, std::vector<std::string>{c.path}) << c.text;
    }

    // The rest of the record is still read.
    Everything e;
    ASSERT_TRUE(JsonRecords::Read(R"({"i":"ten","f":2.5,"name":"ok"})", e));
    EXPECT_EQ(e.i, 7);
    EXPECT_EQ(e.f, 2.5f);
    EXPECT_EQ(e.name, "ok");
}

// Null means absent only for a member. Inside a list it is an invalid element, and the reported
// indexes count positions in the text, not in the shortened result. The default {1, 2} is replaced
// by the list, not extended.
TEST(JsonRecords, NullReadsAsAbsentAndBadListElementsAreDropped) {
    Everything e;
    JsonReadReport report;
    ASSERT_TRUE(JsonRecords::Read(R"({"name":null,"ints":[1,"x",3,null,4.5]})", e, &report));
    EXPECT_EQ(e.name, "def");
    EXPECT_EQ(e.ints, (std::vector<int>{1, 3}));
    EXPECT_EQ(report.InvalidMembers, (std::vector<std::string>{"ints[1]", "ints[3]", "ints[4]"}));
}

// A whole number written with a fraction, such as 3.0, is accepted for an int, whereas 2.5 is
// refused. The value for big is -(2^53 + 1), which a double would round to -9007199254740992.
TEST(JsonRecords, AcceptsEveryNumberFormThatFits) {
    Everything e;
    ASSERT_TRUE(
        JsonRecords::Read(R"({"i":3.0,"d":1,"f":-2,"gun":5,"big":-9007199254740993,"small":255})", e));
    EXPECT_EQ(e.i, 3);
    EXPECT_EQ(e.d, 1.0);
    EXPECT_EQ(e.f, -2.f);
    EXPECT_EQ(e.gun, static_cast<Weapon>(5));
    EXPECT_EQ(e.big, -9007199254740993LL);  // beyond a double's exact range
    EXPECT_EQ(e.small, 255);
}

// Some texts start with a valid "i":1 before they break, so a reader that stored members while
// still parsing would be caught. The others are valid JSON whose top level is not an object.
TEST(JsonRecords, TextThatIsNotJsonOrHasTheWrongTopLevelFailsAndTouchesNothing) {
    const char* texts[] = {"",      "{",    R"({"i":1)", R"({"i":1,})", "not json", R"({"i":1} x)",
                           "[1,2]", "null", "42",        R"("text")"};
    for (const char* text : texts) {
        Everything e;
        // Neither the default 7 nor the 1 in the texts, so a reset and a partial read both show.
        e.i = 99;
        e.ints = {5};
        EXPECT_FALSE(JsonRecords::Read(text, e)) << text;
        EXPECT_EQ(e.i, 99) << text;
        EXPECT_EQ(e.ints, std::vector<int>{5}) << text;
    }

    std::vector<Grade> list{{2, 1.f}};
    for (const char* text : {"{}", "[1,2", "1"}) {
        EXPECT_FALSE(JsonRecords::ReadList(text, list)) << text;
        EXPECT_EQ(list.size(), 1u) << text;
    }
}

// Whole values keep a ".0" so they still look like floating-point numbers, and the sign of
// negative zero is kept. JSON has no notation for NaN or infinity, so both become null.
TEST(JsonRecords, FloatsAreWrittenAsTheShortestTextOfTheFloat) {
    const std::pair<float, const char*> cases[] = {
        {0.3f, "0.3"},
        {300.f, "300.0"},
        {0.1f, "0.1"},
        {1.f / 3.f, "0.33333334"},
        {-0.f, "-0.0"},
        {16777216.f, "16777216.0"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
        {std::numeric_limits<float>::infinity(), "null"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(JsonRecords::Write(value), text) << text;
}

// Significant digits of a decimal text: "300.0" and "3e+2" both give "3".
std::string Digits(std::string s) {
    // The exponent goes first, because its digits would otherwise be counted as significant ones.
    if (auto e = s.find_first_of("eE"); e != std::string::npos) s.resize(e);
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9') d += c;
    // For zero the search finds nothing and returns npos, which erases the whole string; the next
    // line then works on an empty string, so zero yields "". For "0.30" the steps give "030", "30"
    // and "3".
    d.erase(0, d.find_first_not_of('0'));
    d.erase(d.find_last_not_of('0') + 1);
    return d;
}

TEST(JsonRecords, FloatsReadBackBitIdenticalFromTheirShortestText) {
    int checked = 0;
    // A stride that walks through every exponent, plus both signs.
    for (std::uint64_t bits = 0; bits <= 0xffffffffu; bits += 14327) {
        // The loop counter is 64 bits wide because a 32-bit one would wrap around and never exceed
        // 0xffffffff. Each exponent covers 2^23 bit patterns, so the stride samples it roughly 585
        // times per sign.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        if (!std::isfinite(f)) continue;
        const std::string text = JsonRecords::Write(f);
        float back = 0;
        ASSERT_TRUE(JsonRecords::Read(text, back)) << text;
        // Bits are compared because == treats 0.0 and -0.0 as equal.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(f)) << text;
        char shortest[32];
        // to_chars gives the shortest digits that identify the float but adds no terminator, so
        // the string is built from the returned end pointer.
        const auto r = std::to_chars(shortest, shortest + sizeof shortest, f);
        // Only the digits are compared, since the two may differ in layout, such as "300.0"
        // against "300"; the bit check above already covers magnitude and sign.
        ASSERT_EQ(Digits(text), Digits(std::string(shortest, r.ptr))) << text;
        ++checked;
    }
    // About 299,800 patterns are visited and 1 in 256 is not finite, which leaves roughly 298,600.
    // The bound catches a loop that skipped too much.
    EXPECT_GT(checked, 290000);
}

TEST(JsonRecords, ListsOfRecordsNumbersAndEnums) {
    std::vector<Grade> grades;
    JsonReadReport report;
    ASSERT_TRUE(JsonRecords::ReadList(R"([{"level":2},{"price":1.25},7])", grades, &report));
    EXPECT_EQ(grades, (std::vector<Grade>{{2, 0.5f}, {1, 1.25f}}));
    // An element of a top-level list has no member name before it, so its path is the bare index.
    EXPECT_EQ(report.InvalidMembers, std::vector<std::string>{"[2]"});

    // Holds 9 beforehand to show that reading a list discards the old elements; the empty list
    // below is valid too and clears it.
    std::vector<int> ints{9};
    ASSERT_TRUE(JsonRecords::ReadList("[1,2,7]", ints));
    EXPECT_EQ(ints, (std::vector<int>{1, 2, 7}));
    ASSERT_TRUE(JsonRecords::ReadList("[]", ints));
    EXPECT_TRUE(ints.empty());

    std::vector<Weapon> guns;
    ASSERT_TRUE(JsonRecords::ReadList("[1,12]", guns));
    EXPECT_EQ(guns, (std::vector<Weapon>{Weapon::MachineGun, Weapon::ZBeam}));
    EXPECT_EQ(JsonRecords::Write(guns), "[1,12]");
    EXPECT_EQ(JsonRecords::Write(grades), R"([{"level":2,"price":0.5},{"level":1,"price":1.25}])");
}

TEST(JsonRecords, OrderedMapsKeepInsertionOrderInText) {
    OrderedMap<std::string, std::string> summary;
    for (const char* key : {"status", "enemy_attacks_count", "hero_dodges_count"}) summary[key] = "0";
    // Assigning to an existing key changes the value but keeps the entry's first position.
    summary["status"] = "win";
    const std::string text = JsonRecords::Write(summary);
    EXPECT_EQ(text, R"({"status":"win","enemy_attacks_count":"0","hero_dodges_count":"0"})");

    // The keys arrive with the values 14, 0 and 1, so sorting by enum value would change the
    // output. Erasing the middle entry must leave the others in order.
    OrderedMap<Booster, int> back;
    ASSERT_TRUE(JsonRecords::Read(R"({"Pulse":1,"None":2,"Health":3})", back));
    EXPECT_EQ(JsonRecords::Write(back), R"({"Pulse":1,"None":2,"Health":3})");
    back.erase(Booster::None);
    EXPECT_EQ(JsonRecords::Write(back), R"({"Pulse":1,"Health":3})");
}

TEST(JsonRecords, ReadsAndWritesAnAlreadyParsedValue) {
    Player p;
    p.addToHp = 15;
    // The leftover member shows that WriteValue replaces the target's content and does not merge
    // into it.
    nlohmann::ordered_json j = {{"stale", 1}};
    JsonRecords::WriteValue(p, j);
    EXPECT_FALSE(j.contains("stale"));
    EXPECT_EQ(j["addToHp"], 15);
    EXPECT_EQ(j["IsUpgradesOn"], true);
    EXPECT_EQ(j.dump(), JsonRecords::Write(p));

    const auto config = nlohmann::ordered_json::parse(R"({"player":{"addToHp":4,"MaxHealth":310.5}})");
    Player fromConfig;
    // The document is const, so operator[] cannot add a missing key and the key must exist.
    ASSERT_TRUE(JsonRecords::ReadValue(config["player"], fromConfig));
    EXPECT_EQ(fromConfig.addToHp, 4);
    EXPECT_EQ(fromConfig.MaxHealth, 310.5f);
    // The top-level value is an object and the target an int, so the read fails as a whole.
    EXPECT_FALSE(JsonRecords::ReadValue(config, fromConfig.addToHp));
}

TEST(JsonDocument, DumpLaysTextOutAsTheLibraryDoes) {
    const auto j =
        nlohmann::ordered_json::parse(R"({"z":1,"a":[true,null,-5,18446744073709551615,[],{}],)"
                                      R"("s":"tab\t nl\n ctl\u0001 q\" bs\\ \u00e9\u20ac\ud83d\ude00",)"
                                      R"("o":{"k":[{"x":"y"}]},"e":""})");
    // An indent of -1 gives one line, while 0 still breaks lines but without leading spaces.
    for (int indent : {-1, 0, 2, 4}) EXPECT_EQ(lf::JsonDocument::Dump(j, indent), j.dump(indent)) << indent;

    // Invalid UTF-8 never throws: it is replaced, and the text stays valid JSON.
    const nlohmann::ordered_json bad = std::string("ok \xff\xc3 end \xed\xa0\x80");
    const std::string text = lf::JsonDocument::Dump(bad);
    const auto back = nlohmann::ordered_json::parse(text, nullptr, false);
    ASSERT_FALSE(back.is_discarded()) << text;
    // rfind from position 0 acts as a starts-with test. Only the first replacement character is
    // pinned down, not how many the later bad bytes produce.
    EXPECT_EQ(back.get<std::string>().rfind("ok \xef\xbf\xbd", 0), 0u) << text;
}

}  // namespace
