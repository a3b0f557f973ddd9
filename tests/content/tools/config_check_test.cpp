/*
 * Feeds small JSON texts to ConfigCheck and studies the list of problems that comes back: where a
 * problem sits, what is said about it, what the game uses instead and whether it is a mere note.
 * RemoteConfig checks game settings, Locale compares a translation with the English texts, and
 * Guess picks between those two kinds. Text prints a whole list for failure messages, and At picks
 * out the one problem at a path. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "content/tools/ConfigCheck.h"
#include "core/RemoteGameConfig.h"
#include "platform/json/JsonRecords.h"

namespace lf {
namespace {

using Problems = std::vector<ConfigCheck::Problem>;

// Failure messages carry the whole formatted list, so a wrong path or an extra problem can be seen
// without a debugger.
std::string Text(const Problems& p) {
    return ConfigCheck::Format(p);
}

// The one problem at `path`; fails the test when there is none or more than one.
const ConfigCheck::Problem* At(const Problems& problems, const std::string& path) {
    // Points into the caller's list, so the result holds only while that list lives unchanged.
    // With no match it stays null, and with several it is the last one.
    const ConfigCheck::Problem* found = nullptr;
    int n = 0;
    for (const ConfigCheck::Problem& p : problems)
        if (p.path == path) {
            found = &p;
            ++n;
        }
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value. The test therefore goes on after a failure here.
    EXPECT_EQ(n, 1) << path << " in\n" << Text(problems);
    return found;
}

TEST(ConfigCheck, AGoodConfigHasNothingWrong) {
    EXPECT_TRUE(ConfigCheck::RemoteConfig("{}").empty());
    // 3.0 passes for a whole number since nothing is lost, while 2.5 is a problem in the table of
    // the next test. Lists are JSON inside a JSON text, hence the escaped quotes, and an empty
    // text passes as a list too.
    const Problems p = ConfigCheck::RemoteConfig(
        R"({"paintCost": 120, "GasCanChance": 45.5, "MaxGunsInShop": 3.0, "LevelBoosterCars": "[0,5,8]",
            "DecorUpgradeCost": "", "defaultUnlockedGuns": "[1,2]",
            "HealthConfig": "[{\"type\":1,\"maxHp\":50,\"gunDamage\":1,\"gunShootCdMin\":1,\"gunShootCdMax\":2,\"pushDamage\":3,\"pushMinCd\":1,\"pushMaxCd\":2,\"charHealth\":20,\"charShootDamage\":1,\"charShootCdMin\":1,\"charShootCdMax\":3,\"carPartHP\":5}]"})");
    EXPECT_TRUE(p.empty()) << Text(p);
}

// A path must match in full and be reported once, while the two texts of a row are matched as
// parts. Paths follow the nesting, with list positions counted from 0:
// PredefFlow[0].enemies[0].type is the type of the first enemy of the first entry.
TEST(ConfigCheck, EachFaultIsNamedWithWhatTheGameUsesInstead) {
    struct Case {
        const char* json;
        const char* path;
        const char* what;      // a part of the problem's text
        const char* fallback;  // a part of what is used instead
    };
    // What is used instead depends on the depth. A text that holds no list brings back the
    // built-in list, but one bad element does not spoil its list: an element of the wrong kind is
    // left out, and a number such as booster slot 12 is reported as one that never matches. A bad
    // member inside an entry becomes 0 or None.
    const Case cases[] = {
        {R"({"LevelBos": 6})", "LevelBos", "did you mean LevelBoss?", "ignored"},
        {R"({"Nonsense": 1})", "Nonsense", "unknown member", "ignored"},
        {R"({"OutlineSize": "5"})", "OutlineSize", "expected a whole number, found a text", "uses 5"},
        {R"({"MaxGunsInShop": 2.5})", "MaxGunsInShop", "expected a whole number", "uses 2"},
        {R"({"NoThxDelay": true})", "NoThxDelay", "expected a number", "uses 3"},
        {R"({"string_param": 4})", "string_param", "expected a text", "uses \"\""},
        {R"({"IsBloodOn": null})", "IsBloodOn", "null", "uses 1"},
        {R"({"GasCanChance": 140})", "GasCanChance", "out of its range 0..100", "uses 30"},
        {R"({"defaultHealth": 0})", "defaultHealth", "out of its range", "uses 300"},
        {R"({"ContinueArmor": -1})", "ContinueArmor", "out of its range", "uses 20"},
        {R"({"PredefFlow": "[{\"type\": 1"})", "PredefFlow", "does not parse as JSON", "built-in list"},
        {R"({"RandomFlow": "{}"})", "RandomFlow", "an object, not a list", "built-in list"},
        {R"({"LevelBoosterCars": "[0, 12]"})", "LevelBoosterCars[1]", "12 is out of its range 0..8", "never matches"},
        {R"({"DecorUpgradeCost": "[90, \"x\"]"})", "DecorUpgradeCost[1]", "expected a whole number", "left out"},
        {R"({"defaultUnlockedGuns": "[1, 99]"})", "defaultUnlockedGuns[1]", "99 names no value", "matches nothing"},
        {R"({"HealthConfig": "[7]"})", "HealthConfig[0]", "expected an object", "left out"},
        {R"({"HealthConfig": "[{\"type\": 1, \"maxHp\": \"lots\"}]"})", "HealthConfig[0].maxHp",
         "expected a whole number, found a text \"lots\"", "uses 0"},
        {R"({"HealthConfig": "[{\"type\": 1}]"})", "HealthConfig[0]", "missing members: maxHp (0), gunDamage (0)",
         "default"},
        {R"({"PredefFlow": "[{\"type\": 1, \"enemies\": [{\"type\": \"Car\", \"count\": 1}]}]"})",
         "PredefFlow[0].enemies[0].type", "expected a whole number", "uses None"},
        {R"({"HealthConfig": "[{\"type\": 4242, \"maxHp\": 5}]"})", "HealthConfig[0].type", "4242 names no value",
         "matches nothing"},
        {R"({"decorCost": "[{\"type\": 1, \"cost\": [1], \"extra\": 2}]"})", "decorCost[0].extra", "unknown member",
         "ignored"},
    };
    for (const Case& c : cases) {
        const Problems p = ConfigCheck::RemoteConfig(c.json);
        // A row looks at its own path and not at the size of the list, because one text can have
        // other problems as well: the entry with maxHp "lots" also lacks members such as
        // gunDamage.
        const ConfigCheck::Problem* found = At(p, c.path);
        // At has already recorded the failure, so go on with the next row and don't read through
        // null.
        if (!found) continue;
        EXPECT_NE(found->what.find(c.what), std::string::npos) << c.json << "\n" << Text(p);
        EXPECT_NE(found->fallback.find(c.fallback), std::string::npos) << c.json << "\n" << Text(p);
        // These problems change or drop something the file says, so none may be marked as a mere
        // note.
        EXPECT_FALSE(found->note);
    }
}

TEST(ConfigCheck, AGunEntryTheGameRefusesIsNamed) {
    const Problems p = ConfigCheck::RemoteConfig(
        R"({"GunsConfig": "[{\"type\":1,\"damage\":-3,\"blowDamage\":0,\"shotCD\":0.1,\"shotFlySpeed\":1,\"clipSize\":5,\"clipLeft\":5,\"reloadCD\":1,\"shotDelay\":0}]"})");
    // The negative damage costs the whole entry, so the problem is expected at the entry and not
    // at its damage member.
    const ConfigCheck::Problem* gun = At(p, "GunsConfig[0]");
    ASSERT_NE(gun, nullptr);
    EXPECT_NE(gun->what.find("negative"), std::string::npos) << Text(p);
    EXPECT_EQ(gun->fallback, "the entry is left out");

    // A gun the game has not: named as a number of no gun, and as an entry left out.
    const Problems unknown = ConfigCheck::RemoteConfig(
        R"({"GunsConfig": "[{\"type\":99,\"damage\":1,\"blowDamage\":0,\"shotCD\":0.1,\"shotFlySpeed\":1,\"clipSize\":5,\"clipLeft\":5,\"reloadCD\":1,\"shotDelay\":0}]"})");
    ASSERT_NE(At(unknown, "GunsConfig[0].type"), nullptr);
    const ConfigCheck::Problem* entry = At(unknown, "GunsConfig[0]");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->what, "no such gun type");
    EXPECT_EQ(entry->fallback, "the entry is left out");
}

// Empty text, cut JSON, a list and a bare text all fail at the root. That gives one problem with
// an empty path instead of one for each member.
TEST(ConfigCheck, AFileThatIsNoObjectIsOneProblem) {
    for (const char* text : {"", "{\"a\":", "[1,2]", "\"text\""}) {
        const Problems p = ConfigCheck::RemoteConfig(text);
        // Fatal, because the next lines read p[0], which an empty list doesn't have.
        ASSERT_EQ(p.size(), 1u) << text;
        EXPECT_EQ(p[0].path, "");
        EXPECT_NE(p[0].fallback.find("default"), std::string::npos);
    }
}

TEST(ConfigCheck, EveryRangeHoldsItsDefaultAndRefusesWhatLiesOutside) {
    // A default outside its own range would have the game refuse a value in favour of a worse one.
    const nlohmann::json defaults = nlohmann::json::parse(JsonRecords::Write(RemoteGameConfig{}));
    for (const RemoteGameConfig::Range& r : RemoteGameConfig::Ranges()) {
        // Reading a missing key from a const json is undefined behaviour in nlohmann::json, so a
        // misspelt range name has to stop the test here.
        ASSERT_TRUE(defaults.contains(r.member)) << r.member;
        const double d = defaults[r.member].get<double>();
        EXPECT_GE(d, r.min) << r.member;
        EXPECT_LE(d, r.max) << r.member;
        // Both ends belong to the range. std::to_string writes six decimals, so an end of 100 is
        // sent as 100.000000, which has to pass for whole number members too.
        for (double v : {r.min, r.max})
            EXPECT_TRUE(ConfigCheck::RemoteConfig("{\"" + std::string(r.member) + "\": " + std::to_string(v) + "}").empty())
                << r.member << " " << v;
        // Probes just below the least value and well above the greatest: for 0..100 these are -1
        // and 201. The added 1 keeps the upper probe outside even when the greatest value is 0.
        for (double v : {r.min - 1, r.max * 2 + 1})
            EXPECT_EQ(ConfigCheck::RemoteConfig("{\"" + std::string(r.member) + "\": " + std::to_string(v) + "}").size(), 1u)
                << r.member << " " << v;
    }
}

TEST(ConfigCheck, ALocaleIsCheckedAgainstTheEnglishTexts) {
    const std::string english = R"({"txt_world": "WORLD {0}", "txt_go": "GO", "plus_armor": "+{0} ARMOR"})";
    EXPECT_TRUE(ConfigCheck::Locale(english, english).empty());

    // The German text uses a {1} the English one lacks, a number stands where a text belongs, one
    // key is unknown, and {7} takes the place of {0}.
    const Problems p = ConfigCheck::Locale(
        R"({"txt_world": "WELT {0} {1}", "txt_go": 5, "txt_nope": "X", "plus_armor": "+{7} RÜSTUNG"})", english);
    struct Want {
        const char* path;
        const char* what;
    };
    for (const Want& w : {Want{"txt_go", "expected a text"}, Want{"txt_nope", "unknown key"}}) {
        const ConfigCheck::Problem* found = At(p, w.path);
        if (found) {
            EXPECT_NE(found->what.find(w.what), std::string::npos) << Text(p);
        }
    }
    // The English text stands in for a text of the wrong kind.
    EXPECT_NE(At(p, "txt_go")->fallback.find("\"GO\""), std::string::npos);
    // Searched in the formatted text because plus_armor has two findings, an error for {7} and a
    // note for {0}, and At accepts a single problem per path.
    const std::string all = Text(p);
    EXPECT_NE(all.find("txt_world: {1} has no value here"), std::string::npos) << all;
    EXPECT_NE(all.find("plus_armor: {7} is out of range"), std::string::npos) << all;
    // A placeholder left out is worth a note, not an error.
    EXPECT_NE(all.find("note: plus_armor: {0} is left out"), std::string::npos) << all;

    // An untranslated key is a note too.
    const Problems partial = ConfigCheck::Locale(R"({"txt_go": "LOS"})", english);
    // English has three keys and this locale one, so two notes remain, for txt_world and
    // plus_armor.
    ASSERT_EQ(partial.size(), 2u) << Text(partial);
    for (const ConfigCheck::Problem& n : partial) EXPECT_TRUE(n.note) << Text(partial);

    // A list in place of an object ends the check with one problem, as it does for a remote
    // config.
    EXPECT_EQ(ConfigCheck::Locale("[\"x\"]", english).size(), 1u);
}

TEST(ConfigCheck, TellsALocaleFromARemoteConfig) {
    using Kind = ConfigCheck::Kind;
    // An empty object has no members to judge by, so the path has to tell that this is a locale.
    EXPECT_EQ(ConfigCheck::Guess("x/locale/de.json", "{}"), Kind::Locale);
    EXPECT_EQ(ConfigCheck::Guess("de.json", R"({"txt_go": "LOS"})"), Kind::Locale);
    EXPECT_EQ(ConfigCheck::Guess("remote.json", R"({"paintCost": 5})"), Kind::Remote);
    // A remote member given as text is still a remote config.
    EXPECT_EQ(ConfigCheck::Guess("remote.json", R"({"PredefFlow": "[]"})"), Kind::Remote);
    // Content that can't be parsed gives no hint either, and here the answer falls to the remote
    // config.
    EXPECT_EQ(ConfigCheck::Guess("bad.json", "not json"), Kind::Remote);
}

}  // namespace
}  // namespace lf
