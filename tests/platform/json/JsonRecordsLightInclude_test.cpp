// Reading and writing records must not need the full json.hpp: this file builds without it.
#include "platform/json/JsonRecords.h"

#ifdef INCLUDE_NLOHMANN_JSON_HPP_
#error "JsonRecords.h pulled in nlohmann/json.hpp"
#endif

#include <gtest/gtest.h>

namespace {

struct Settings {
    int volume = 5;
    std::vector<std::string> names;
};
template <class V>
void Describe(Settings& r, V& v) {
    v("volume", r.volume);
    v("names", r.names);
}

TEST(JsonRecordsLightInclude, RecordsRoundTripWithoutTheFullLibraryHeader) {
    Settings s;
    s.volume = 9;
    s.names = {"a", "b"};
    const std::string text = lf::JsonRecords::Write(s);
    EXPECT_EQ(text, R"({"volume":9,"names":["a","b"]})");
    Settings back;
    ASSERT_TRUE(lf::JsonRecords::Read(text, back));
    EXPECT_EQ(back.volume, 9);
    EXPECT_EQ(back.names, s.names);
}

}  // namespace
