/*
 * Tests ParseCommandLine on argument lists without touching the disk, and holds the help text to
 * the parser. Fixed cases cover a good run and refusals for unknown options, bad values and
 * options that do not fit together. The last test reads its options out of CommandLineHelp, so the
 * layout of the help lines is part of what it depends on.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"

namespace lf {
namespace {

// The window size is given as --window=600x1000 and the other values as separate arguments, so
// both ways of writing a value are covered.
TEST(CommandLineTest, ParsesTheHeadlessRun) {
    auto r = ParseCommandLine(
        {"--headless", "--frames", "120", "--seed", "7", "--fixed-dt", "0.0166", "--data-dir", "d", "--window=600x1000"});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_FLOAT_EQ(r.options.fixedDt, 0.0166f);
    EXPECT_EQ(r.options.dataDir, "d");
    EXPECT_EQ(r.options.windowWidth, 600);
    EXPECT_EQ(r.options.windowHeight, 1000);
}

TEST(CommandLineTest, RejectsBadInputWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    } cases[] = {
        {{"--bogus"}, "unknown option"},
        {{"--frames"}, "missing value"},
        {{"--frames", "ten"}, "bad value for --frames"},
        {{"--frames", "-3"}, "bad value for --frames"},
        {{"--fixed-dt", "nan"}, "bad value for --fixed-dt"},
        {{"--window", "540"}, "bad value for --window"},
        {{"--plan-levels", "9-3"}, "bad value for --plan-levels"},
        {{"--lang", "../etc"}, "bad value for --lang"},
        {{"--headless=1"}, "takes no value"},
        {{"--fixed-dt", " 0.01"}, "bad value for --fixed-dt"},
        {{"--fixed-dt", "0.01s"}, "bad value for --fixed-dt"},
        {{"--report", "r.json"}, "--report is for --autoplay"},
        {{"--levels", "3"}, "--levels is for --autoplay"},
        {{"--headless", "--screenshot", "s.png"}, "--headless draws nothing"},
        {{"--autoplay", "--bot-skill", "godlike"}, "bad value for --bot-skill"},
        {{"--bot-skill", "expert"}, "--bot-skill is for --autoplay"},
        {{"--record", "a", "--replay", "b"}, "do not go together"},
        {{"--autoplay", "--replay", "b"}, "do not go together"},
    };
    // Uses EXPECT and not ASSERT, so one failing case does not hide the ones after it.
    for (auto& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.Ok()) << c.args[0];
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

// This is a plain substring search: it shows that a name occurs somewhere in the help, not that it
// has a line of its own.
TEST(CommandLineTest, HelpListsEveryOption) {
    std::string help = CommandLineHelp();
    for (const char* o : {"--headless", "--frames", "--seed", "--fixed-dt", "--data-dir", "--window", "--fps",
                          "--screenshot", "--remote-config", "--plan-levels", "--autoplay", "--levels", "--report",
                          "--bot-skill", "--record", "--replay", "lanefire balance", "lanefire check-config",
                          "lanefire analytics"})
        EXPECT_NE(help.find(o), std::string::npos) << o;
}

// Every option the help lists, so one added later is held to the same rules: a value is refused
// when missing or empty, a flag refuses one, and each refusal is one line that names the option.
TEST(CommandLineTest, EveryListedOptionRefusesAMissingOrEmptyValue) {
    struct Listed {
        std::string name;
        bool takesValue;
    };
    std::vector<Listed> listed;
    std::istringstream help(CommandLineHelp());
    for (std::string line; std::getline(help, line);) {
        // Only lines that begin with exactly two spaces and two dashes describe an option;
        // headings and subcommands are passed over.
        if (line.rfind("  --", 0) != 0) continue;
        std::istringstream words(line);
        std::string name, next;
        // On a line with nothing after the name, next stays empty and the option counts as a flag.
        words >> name >> next;
        // A value is written in capitals after the name ("--frames N", "--screenshot FILE.png").
        const bool value = !next.empty() && std::isupper(static_cast<unsigned char>(next[0]));
        listed.push_back({name, value});
    }
    // Guards against a changed help layout: with no lines recognised, the loop below would check
    // nothing and still pass.
    ASSERT_GT(listed.size(), 20u) << CommandLineHelp();
    for (const Listed& o : listed) {
        SCOPED_TRACE(o.name);
        std::vector<std::vector<std::string>> bad;
        if (o.takesValue) {
            // For --frames this tries "--frames" alone, "--frames" with an empty argument,
            // "--frames=", and the empty argument again after --autoplay. In the last form the
            // refusal cannot come from the rule that some options need --autoplay.
            bad = {{o.name}, {o.name, ""}, {o.name + "="}, {"--autoplay", o.name, ""}};
        } else {
            // A flag must refuse the equals sign even with nothing after it, so --headless= is as
            // wrong as --headless=1.
            bad = {{o.name + "=1"}, {o.name + "="}};
        }
        for (const auto& args : bad) {
            const ParseResult r = ParseCommandLine(args);
            EXPECT_FALSE(r.Ok()) << args.back();
            EXPECT_NE(r.error.find(o.name), std::string::npos) << r.error;
            EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
        }
    }
}

}  // namespace
}  // namespace lf
