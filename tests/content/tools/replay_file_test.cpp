/*
 * Checks the replay format, a text with one JSON record per line: a header, then inputs and state
 * checks in frame order, then an end line with the number of frames. The first test goes through
 * ReplayWriter in the order Open, Add or AddCheck, Close, and compares what ReplayFile::Read
 * returns. The others write raw text by hand to reach files that break off or have to be refused.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TempDir.h"
#include "content/tools/ReplayFile.h"

namespace lf {
namespace {

using Input = Gestures::Input;

void Write(const std::filesystem::path& p, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before Read opens it. An existing file is emptied first, which lets the loop over bad files
    // reuse one name. Binary mode keeps a line break as one byte on every platform.
    std::ofstream(p, std::ios::binary) << text;
}

// Read accepts this header as it stands. It has no line break at its end, so a test adds one and
// then the lines it is about.
const char* const GoodHeader =
    R"({"replay":1,"seed":9,"fixedDt":0.02,"screen":[540,960],"lang":"en","instantAds":false,"scene":"Main","digest":"d","store":""})";

TEST(ReplayFile, WhatIsWrittenReadsBackBitForBit) {
    TempDir dir("replay_file");
    ReplayFile::Header h;
    h.seed = 77;
    // 1/60 can't be held exactly in a float, so it shows whether enough digits are written to get
    // the same float back.
    h.fixedDt = 1.f / 60.f;
    h.screenWidth = 720;
    h.screenHeight = 1280;
    h.lang = "de";
    h.instantAds = true;
    h.scene = "Main";
    h.digest = "0123456789abcdef";
    h.store = "{\"ints\":{\"coinsAmount\":5}}\n";  // a line break inside must not split the header
    ReplayWriter w;
    ASSERT_TRUE(w.Open((dir / "r").string(), h));
    // Fractions with no short decimal form must come back as the same floats.
    w.Add({3, ReplayFile::Kind::Input, Input::Down, {1.f / 3.f, 0.1f}});
    w.Add({3, ReplayFile::Kind::Input, Input::Move, {270.25f, 1e-7f}});
    w.AddCheck(60, "aaaaaaaaaaaaaaaa");
    w.Add({61, ReplayFile::Kind::Input, Input::Up, {-2.5f, 959.f}});
    w.Add({61, ReplayFile::Kind::Input, Input::Back, {}});
    w.Add({62, ReplayFile::Kind::Input, Input::FocusLost, {}});
    w.Add({63, ReplayFile::Kind::Input, Input::Fire, {1.f, 0.f}});
    w.Add({63, ReplayFile::Kind::Input, Input::Aim, {0.70710677f, -0.70710677f}});
    w.Add({90, ReplayFile::Kind::GiveUp, {}, {}});
    // The count given here comes back as f.frames. It may lie beyond the last event, which is at
    // frame 90.
    ASSERT_TRUE(w.Close(120));

    ReplayFile f;
    std::string error;
    ASSERT_TRUE(ReplayFile::Read((dir / "r").string(), f, error)) << error;
    EXPECT_EQ(f.header.seed, 77u);
    // EXPECT_EQ compares floats exactly. EXPECT_FLOAT_EQ would let a small rounding error pass,
    // and that is just what this test has to catch.
    EXPECT_EQ(f.header.fixedDt, 1.f / 60.f);
    EXPECT_EQ(f.header.screenWidth, 720);
    EXPECT_EQ(f.header.screenHeight, 1280);
    EXPECT_EQ(f.header.lang, "de");
    EXPECT_TRUE(f.header.instantAds);
    EXPECT_EQ(f.header.scene, "Main");
    EXPECT_EQ(f.header.digest, "0123456789abcdef");
    EXPECT_EQ(f.header.store, h.store);
    // Nine records were added, but the state check at frame 60 goes into f.checks, so eight events
    // remain in the order they were added.
    ASSERT_EQ(f.events.size(), 8u);
    EXPECT_EQ(f.events[0].frame, 3);
    EXPECT_EQ(f.events[0].input, Input::Down);
    EXPECT_EQ(f.events[0].point.x, 1.f / 3.f);
    EXPECT_EQ(f.events[0].point.y, 0.1f);
    EXPECT_EQ(f.events[1].input, Input::Move);
    EXPECT_EQ(f.events[1].point.y, 1e-7f);
    EXPECT_EQ(f.events[2].input, Input::Up);
    EXPECT_EQ(f.events[2].point, glm::vec2(-2.5f, 959.f));
    EXPECT_EQ(f.events[3].input, Input::Back);
    EXPECT_EQ(f.events[4].input, Input::FocusLost);
    EXPECT_EQ(f.events[5].input, Input::Fire);
    EXPECT_EQ(f.events[5].point, glm::vec2(1.f, 0.f));
    EXPECT_EQ(f.events[6].input, Input::Aim);
    EXPECT_EQ(f.events[6].point, glm::vec2(0.70710677f, -0.70710677f));
    // A give-up carries no input or point, so its kind and frame are all there is to compare.
    EXPECT_EQ(f.events[7].kind, ReplayFile::Kind::GiveUp);
    EXPECT_EQ(f.events[7].frame, 90);
    ASSERT_EQ(f.checks.size(), 1u);
    EXPECT_EQ(f.checks[0].frame, 60);
    EXPECT_EQ(f.checks[0].hash, "aaaaaaaaaaaaaaaa");
    EXPECT_EQ(f.frames, 120);
}

TEST(ReplayFile, AFileCutShortReadsToItsLastWholeLine) {
    TempDir dir("replay_file");
    // The last line stops inside its record, as when a recording is broken off. It is dropped
    // without an error, and the two whole lines before it are kept.
    Write(dir / "r", std::string(GoodHeader) + "\n" + R"({"f":4,"in":"down","x":1,"y":2})" + "\n" +
                         R"({"f":60,"hash":"abc"})" + "\n" + R"({"f":70,"in":"mo)");
    ReplayFile f;
    std::string error;
    ASSERT_TRUE(ReplayFile::Read((dir / "r").string(), f, error)) << error;
    EXPECT_EQ(f.events.size(), 1u);
    EXPECT_EQ(f.checks.size(), 1u);
    // -1 marks a replay whose length is unknown, which sets it apart from one that was closed with
    // a count.
    EXPECT_EQ(f.frames, -1) << "no end line";
    EXPECT_EQ(f.header.fixedDt, 0.02f);
}

TEST(ReplayFile, WhatIsNoReplayIsRefusedWithOneLineSayingWhy) {
    const std::string header = GoodHeader;
    struct Case {
        const char* name;
        // Owns its text, since several rows are joined at run time. The other two members point to
        // literals.
        std::string text;
        const char* said;
    };
    const Case cases[] = {
        {"empty", "", "is empty"},
        {"not JSON", "hello\n", "not a replay"},
        {"no header",
         R"({"f":1,"in":"down","x":1,"y":2})"
         "\n",
         "not a replay"},
        {"other version",
         R"({"replay":2})"
         "\n",
         "other format version"},
        {"header member missing",
         R"({"replay":1,"seed":9})"
         "\n",
         "lacks a member"},
        {"header member of the wrong kind",
         R"({"replay":1,"seed":"9","fixedDt":0.02,"screen":[540,960],"lang":"en","instantAds":false,"scene":"Main","digest":"d","store":""})"
         "\n",
         "lacks a member"},
        {"step out of range",
         R"({"replay":1,"seed":9,"fixedDt":0,"screen":[540,960],"lang":"en","instantAds":false,"scene":"Main","digest":"d","store":""})"
         "\n",
         "out of range"},
        {"unknown input", header + "\n" + R"({"f":1,"in":"pinch","x":1,"y":2})" + "\n", "line 2"},
        {"input without a point", header + "\n" + R"({"f":1,"in":"down"})" + "\n", "line 2"},
        {"negative frame", header + "\n" + R"({"f":-1,"in":"up","x":1,"y":2})" + "\n", "line 2"},
        {"a bad line before the end",
         header + "\n" + R"({"f":1,"in":"down","x":1,"y":2})" + "\nxx\n" + R"({"end":5})" + "\n", "line 3"},
        {"inputs back in time",
         header + "\n" + R"({"f":9,"in":"down","x":1,"y":2})" + "\n" + R"({"f":8,"in":"up","x":1,"y":2})" +
             "\n",
         "back in time"},
    };
    TempDir dir("replay_file");
    for (const Case& c : cases) {
        Write(dir / "r", c.text);
        ReplayFile f;
        std::string error;
        EXPECT_FALSE(ReplayFile::Read((dir / "r").string(), f, error)) << c.name;
        EXPECT_NE(error.find(c.said), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
    }
    std::string error;
    ReplayFile f;
    // A file that isn't there has its own message, apart from the one for an empty file.
    EXPECT_FALSE(ReplayFile::Read((dir / "missing").string(), f, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace
}  // namespace lf
