// A remote gun table with a bad entry: that entry goes, with one line, and its gun keeps the
// built-in tuning, so the player's guns never silently lose their damage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameFixture.h"
#include "platform/json/JsonRecords.h"
#include "weapons/GunsManager.h"

namespace lf {
namespace {

// Starts from GunConfig's own defaults and sets five fields to plausible values, so a test only
// has to change the member it is about.
GunConfig Gun(GunType type, float damage, float shotCD) {
    GunConfig c;
    c.type = type;
    c.damage = damage;
    c.shotCD = shotCD;
    c.clipSize = 100;
    c.reloadCD = 5.f;
    return c;
}

class RemoteGunsConfigTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        guns = AddManager<GunsManager>("GunsManager");
        // These three guns stand for the built-in table. Their damages 4, 16 and 7 are the numbers
        // the cases below expect whenever an entry is refused.
        guns->_gunConfigs = {Gun(GunType::MachineGun, 4, 0.15f), Gun(GunType::BoomR, 16, 0.7f),
                             Gun(GunType::ModelG, 7, 0.18f)};
    }
    GunsManager* guns = nullptr;
};

TEST_F(RemoteGunsConfigTest, ABadEntryIsLeftOutAndItsGunKeepsTheBuiltInTuning) {
    struct Case {
        const char* remote;
        std::vector<std::pair<GunType, float>> damage;  // every gun in the catalogue, in order
        // Log lines expected while loading, one for each refused entry. Two bad entries next to a
        // good one make 2, and an unknown extra member makes 0.
        int lines;
    };
    // The expected rule has three parts. Good entries make up the catalogue, a gun whose only
    // entry was refused comes back with its built-in damage, and built-in guns the list never
    // mentions drop out. So a bad type 1 beside a good type 12 gives ZBeam 20 and MachineGun 4,
    // without BoomR or ModelG. When no entry is good, all three built-in guns stay.
    const Case cases[] = {
        // One wrong-typed member used to replace the whole table with a gun that does no damage.
        {R"([{"type":1,"damage":"ten"}])",
         {{GunType::MachineGun, 4}, {GunType::BoomR, 16}, {GunType::ModelG, 7}},
         1},
        {R"([{"type":1,"damage":"ten"},{"type":12,"damage":20,"shotCD":0.5}])",
         {{GunType::ZBeam, 20}, {GunType::MachineGun, 4}},
         1},
        {R"([{"type":1,"damage":9,"shotCD":-1},{"type":7,"damage":5,"clipSize":-3},{"type":2,"damage":1}])",
         {{GunType::BoomR, 1}, {GunType::MachineGun, 4}, {GunType::ModelG, 7}},
         2},
        {R"([{"type":99,"damage":1},{"type":1,"damage":6}])", {{GunType::MachineGun, 6}}, 1},
        {R"([5,{"type":1,"damage":6},null])", {{GunType::MachineGun, 6}}, 2},
        {R"([{"type":"MachineGun","damage":6}])",
         {{GunType::MachineGun, 4}, {GunType::BoomR, 16}, {GunType::ModelG, 7}},
         1},
        {R"([{"type":1,"damage":6},{"type":1,"damage":"x"}])", {{GunType::MachineGun, 6}}, 1},
        {R"([{"type":1,"damage":6,"future":true}])", {{GunType::MachineGun, 6}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote);
        // The gun list travels as a JSON string inside the outer object, so Write has to quote and
        // escape it. Pasted in raw, its own quotes would break the outer JSON.
        SetRemote("{\"GunsConfig\":" + JsonRecords::Write(std::string(c.remote)) + "}");
        // One manager serves all the cases, so what it loaded for the previous case must go before
        // the next lookup.
        guns->ForgetLoaded();
        LogCapture log;
        std::vector<std::pair<GunType, float>> got;
        // Pulse is in no case, so it checks that an unknown gun gives null. A null result adds
        // nothing to the list.
        for (GunType t :
             {GunType::ZBeam, GunType::MachineGun, GunType::BoomR, GunType::ModelG, GunType::Pulse})
            if (const GunConfig* g = guns->GetGunConfigByType(t)) got.emplace_back(t, g->HitDamage());
        std::vector<std::pair<GunType, float>> want = c.damage;
        // Compare as sets of guns with their damage; the order is the remote list's.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        EXPECT_EQ(static_cast<int>(log.Lines().size()), c.lines);
        for (const std::string& line : log.Lines())
            EXPECT_NE(line.find("remote GunsConfig["), std::string::npos) << line;
    }
}

TEST(GunConfigCheck, RefusesWhatNoGunCanHave) {
    struct Case {
        GunConfig config;
        bool ok;
    };
    // Each case changes one member of a config that passes as it is, so a refusal can only come
    // from that member.
    const auto with = [](auto change) {
        GunConfig c = Gun(GunType::Pulse, 3, 0.2f);
        change(c);
        return c;
    };
    const Case cases[] = {
        {with([](GunConfig&) {}), true},
        {with([](GunConfig& c) { c.shotCD = 0.f; }), true},
        {with([](GunConfig& c) { c.type = GunType::None; }), false},
        {with([](GunConfig& c) { c.type = static_cast<GunType>(13); }), false},
        {with([](GunConfig& c) { c.damage = -1.f; }), false},
        {with([](GunConfig& c) { c.blowDamage = -0.5f; }), false},
        {with([](GunConfig& c) { c.shotCD = -0.1f; }), false},
        {with([](GunConfig& c) { c.shotFlySpeed = -1.f; }), false},
        {with([](GunConfig& c) { c.reloadCD = -2.f; }), false},
        {with([](GunConfig& c) { c.shotDelay = -0.01f; }), false},
        {with([](GunConfig& c) { c.clipSize = -1; }), false},
        {with([](GunConfig& c) { c.clipLeft = -1; }), false},
    };
    // CheckGunConfig returns null for a config it accepts. The index is printed on failure to tell
    // which case it was.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(GunsManager::CheckGunConfig(cases[i].config) == nullptr, cases[i].ok) << i;
}

}  // namespace
}  // namespace lf
