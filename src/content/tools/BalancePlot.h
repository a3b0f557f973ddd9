#pragma once
#include <filesystem>
#include <string>

#include "content/tools/BalanceTable.h"

namespace lf {

// SVG line charts of a balance table, one per measure, level on the x axis and a line per bot
// skill; boss, bonus and base levels are shaded and lettered. A comparison draws the first table's
// lines solid and the second's dashed.
class BalancePlot {
public:
    enum class Measure { PassRate, HealthLeft, Coins, Seconds };
    static constexpr Measure AllMeasures[] = {Measure::PassRate, Measure::HealthLeft, Measure::Coins,
                                              Measure::Seconds};
    // "pass_rate", "health_left", "coins", "duration".
    static const char* Name(Measure m);

    static std::string Svg(const BalanceTable& table, Measure m);
    // The levels both tables hold.
    static std::string CompareSvg(const BalanceTable& a, const std::string& labelA, const BalanceTable& b,
                                  const std::string& labelB, Measure m);

    // <dir>/<name>.svg for every measure (compare_<name>.svg for a comparison). False with `error`.
    static bool WriteAll(const BalanceTable& table, const std::filesystem::path& dir, std::string& error);
    static bool WriteCompare(const BalanceTable& a, const std::string& labelA, const BalanceTable& b,
                             const std::string& labelB, const std::filesystem::path& dir, std::string& error);
};

}  // namespace lf
