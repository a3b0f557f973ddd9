#pragma once
#include <string>
#include <vector>

namespace lf {

// What the autoplay bot saw, level by level, written as JSON.
struct AutoplayReport {
    struct Level {
        int number = 0;        // the game's level number when it started
        std::string flowType;  // LevelType name
        std::string location;  // LocationType name of the road it was played on
        int encounters = 0;    // entries of the line-up
        std::vector<std::string> encounterTypes;
        int encountersDone = 0;  // destroyed when the level ended
        std::string result;      // "won", "lost" or "timeout"
        float healthLeft = 0.f;  // player health fraction at the end
        int dodges = 0;
        int counters = 0;
        int enemyAttacks = 0;
        int enemyHits = 0;   // pushes that landed
        int gathered = 0;    // picked up during the level
        int hits = 0;        // the player's hits on enemy parts, drops and crew
        int kills = 0;       // characters the player's shots and blasts killed
        int bossKills = 0;   // of them, bosses
        float enemyHealthLeft = 0.f;  // the enemy in play at the end, as a fraction of its full
        int bossBursts = 0;  // bursts the boss fired at the player
        int mountShots = 0;  // shots of mounted guns and turrets
        int gasCans = 0;     // gas cans that went off on enemy cars
        int coins = 0;       // the level's reward as collected (tripled by video); 0 when none was
        int coinsBefore = 0; // the player's coins when the level began
        int coinsAfter = 0;  // and when the next one was ready (every reward of the end screens in)
        double simSeconds = 0.0;
        int frames = 0;
        // Analytics events the level sent (-1: the service keeps no record).
        int levelSummaryEvents = 0;
        int levelCompletedEvents = 0;
        int levelFailedEvents = 0;
        int stageFailedEvents = 0;
        // The failed screen's way on: "continue" (a rewarded video), "restart", or empty.
        std::string afterFail;
        // Gun boosters on the car when the level began ("Plasmagun x40"), the guns that fired,
        // and how often the bot picked a gun in the strip.
        std::vector<std::string> boostersHeld;
        std::vector<std::string> gunsUsed;
        int gunPicks = 0;
        // The car driven, whether the level ended at a decor shop, and what the bot bought in the
        // level and before it ("decor Wheels_Sport for 200", "paint 4 for 100", "car Car_2",
        // "install Pipes_Twin") with the coins spent.
        std::string car;
        bool decorShop = false;
        std::vector<std::string> purchases;
        int spent = 0;
        // Enemy bases fought: the crew each spawned and how many died, the player's hits that
        // counted, pieces shot down, gas cans gone off (and of those, set off by another can's
        // blast), the crew their blasts killed, cash boxes burst, and how each ended
        // (crew killed, or driven through with crew alive); the player's health fraction when the
        // last base was met and when it ended or the level did. Written only when a base was met.
        struct Bases {
            int met = 0;
            int crew = 0;
            int kills = 0;
            int hits = 0;
            int partsDown = 0;
            int gasCans = 0;
            int chained = 0;
            int blastKills = 0;
            int cashBoxes = 0;
            int cleared = 0;
            int passed = 0;
            float healthIn = 0.f;
            float healthOut = 0.f;
        } bases;
        // Boosters taken from the booster car's shop ("Health x35"), guns unlocked at the level's
        // end, the new car taken there (or empty), and the screens and states the level went
        // through: "BoosterShop", the congratulations screen's states ("Claim", "ClaimX3",
        // "BossReward", ...), "RateUs", "LevelFailed".
        std::vector<std::string> boostersTaken;
        std::vector<std::string> gunsUnlocked;
        std::string newCar;
        std::vector<std::string> screens;
        // Interstitial ads shown from this level's end until the next level was ready (-1: the
        // service keeps no record).
        int interstitials = 0;
    };

    std::vector<Level> levels;
    double wallSeconds = 0.0;
    long long totalFrames = 0;

    int Count(const std::string& result) const;
    double FramesPerWallSecond() const {
        return wallSeconds > 0.0 ? static_cast<double>(totalFrames) / wallSeconds : 0.0;
    }
    std::string ToJson() const;
    // False (with a log line) when the file can't be written.
    bool Write(const std::string& path) const;
};

}  // namespace lf
