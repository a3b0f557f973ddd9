/*
 * Turns the per-level records of an autoplay run into one indented JSON document and saves it to
 * disk. Write calls ToJson, which fills a "levels" array in the order the records are held and
 * then a "total" object summed from those same records by several short passes. The frame count
 * and wall time are the exception: they come from the report's own fields, not from the levels.
 * Nothing here changes the report, so it can be written more than once.
 */
#include "content/autoplay/AutoplayReport.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace lf {

namespace {

// Decimal places only: the nearest double to the rounded decimal, so it prints short.
double Round(double v, int places) {
    // Scales up, rounds halves away from zero and scales back: 0.66666 with 3 places gives 666.66,
    // then 667, then 0.667.
    const double k = std::pow(10.0, places);
    return std::round(v * k) / k;
}

}  // namespace

// Adds one for each exact, case-sensitive match. A level whose result is none of the strings asked
// for still counts in levelsPlayed, so the three outcome totals need not add up to it.
int AutoplayReport::Count(const std::string& result) const {
    int n = 0;
    for (const Level& l : levels) n += l.result == result;
    return n;
}

// The ordered JSON type keeps keys in the order they are assigned, so moving an assignment moves
// the key in the output.
std::string AutoplayReport::ToJson() const {
    nlohmann::ordered_json root;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Level& l : levels) {
        nlohmann::ordered_json j;
        j["level"] = l.number;
        j["flowType"] = l.flowType;
        j["location"] = l.location;
        j["encounters"] = l.encounters;
        j["encounterTypes"] = l.encounterTypes;
        j["encountersDone"] = l.encountersDone;
        j["result"] = l.result;
        j["healthLeft"] = Round(l.healthLeft, 3);
        j["dodges"] = l.dodges;
        j["counters"] = l.counters;
        j["enemyAttacks"] = l.enemyAttacks;
        j["enemyHits"] = l.enemyHits;
        j["gathered"] = l.gathered;
        j["hits"] = l.hits;
        j["kills"] = l.kills;
        j["bossKills"] = l.bossKills;
        j["enemyHealthLeft"] = Round(l.enemyHealthLeft, 3);
        j["bossBursts"] = l.bossBursts;
        j["mountShots"] = l.mountShots;
        j["gasCans"] = l.gasCans;
        j["coins"] = l.coins;
        j["coinsBefore"] = l.coinsBefore;
        j["coinsAfter"] = l.coinsAfter;
        j["simSeconds"] = Round(l.simSeconds, 2);
        j["frames"] = l.frames;
        nlohmann::ordered_json events;
        events["level_summary"] = l.levelSummaryEvents;
        events["level_completed"] = l.levelCompletedEvents;
        events["level_failed"] = l.levelFailedEvents;
        events["stage_failed"] = l.stageFailedEvents;
        j["events"] = std::move(events);
        // The key is left out when there is no value, so a reader has to treat it as optional,
        // like newCar and bases below.
        if (!l.afterFail.empty()) j["afterFail"] = l.afterFail;
        j["boostersHeld"] = l.boostersHeld;
        j["gunsUsed"] = l.gunsUsed;
        j["gunPicks"] = l.gunPicks;
        j["car"] = l.car;
        j["decorShop"] = l.decorShop;
        j["purchases"] = l.purchases;
        j["spent"] = l.spent;
        if (l.bases.met > 0) {
            const Level::Bases& b = l.bases;
            // A braced list of pairs that each start with a string becomes a JSON object, not an
            // array of arrays.
            j["bases"] = {{"met", b.met},         {"crew", b.crew},           {"kills", b.kills},
                          {"hits", b.hits},       {"partsDown", b.partsDown}, {"gasCans", b.gasCans},
                          {"chained", b.chained},     {"blastKills", b.blastKills},
                          {"cashBoxes", b.cashBoxes}, {"cleared", b.cleared}, {"passed", b.passed},
                          {"healthIn", Round(b.healthIn, 3)}, {"healthOut", Round(b.healthOut, 3)}};
        }
        j["boostersTaken"] = l.boostersTaken;
        j["gunsUnlocked"] = l.gunsUnlocked;
        if (!l.newCar.empty()) j["newCar"] = l.newCar;
        j["screens"] = l.screens;
        j["interstitials"] = l.interstitials;
        list.push_back(std::move(j));
    }
    root["levels"] = std::move(list);
    nlohmann::ordered_json total;
    total["levelsPlayed"] = static_cast<int>(levels.size());
    total["won"] = Count("won");
    total["lost"] = Count("lost");
    total["timeout"] = Count("timeout");
    int gathered = 0, hits = 0, kills = 0;
    for (const Level& l : levels) {
        gathered += l.gathered;
        hits += l.hits;
        kills += l.kills;
    }
    total["gathered"] = gathered;
    total["hits"] = hits;
    total["kills"] = kills;
    int continued = 0;
    for (const Level& l : levels) continued += l.afterFail == "continue";
    total["continuedByVideo"] = continued;
    int interstitials = 0;
    // The -1 that stands for no record is raised to 0 first: levels with -1, 2 and 0 give 2, not
    // 1.
    for (const Level& l : levels) interstitials += std::max(0, l.interstitials);
    total["interstitials"] = interstitials;
    int shops = 0, spent = 0, bought = 0;
    nlohmann::ordered_json cars = nlohmann::ordered_json::array();
    for (const Level& l : levels) {
        shops += l.decorShop;
        spent += l.spent;
        bought += static_cast<int>(l.purchases.size());
        // Keeps each car once, in the order first driven, and skips levels that have no car name.
        if (!l.car.empty() && std::find(cars.begin(), cars.end(), l.car) == cars.end()) cars.push_back(l.car);
    }
    total["decorShopStops"] = shops;
    total["purchases"] = bought;
    total["coinsSpent"] = spent;
    total["carsDriven"] = std::move(cars);
    total["frames"] = totalFrames;
    total["wallSeconds"] = Round(wallSeconds, 3);
    // Written as a whole number: 3600 frames in 7 seconds is 514.29 and becomes 514. Without a
    // positive wall time it is 0.
    total["framesPerWallSecond"] = static_cast<long long>(std::llround(FramesPerWallSecond()));
    root["total"] = std::move(total);
    // Indents by two spaces. The library throws here if a string is not valid UTF-8.
    return root.dump(2);
}

bool AutoplayReport::Write(const std::string& path) const {
    // Replaces a report already at this path. Missing folders are not created, so the open fails
    // without them.
    std::ofstream out(path, std::ios::trunc);
    if (out) out << ToJson() << '\n';
    if (!out) {
        Log::Error("autoplay: cannot write the report " + path);
        return false;
    }
    return true;
}

}  // namespace lf
