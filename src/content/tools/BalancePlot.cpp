/*
 * Draws balance tables as SVG line charts, one file per measure and one line per skill, for a
 * single table or for two laid over each other. Table cells become series of points and marks for
 * the kind of level, and Chart turns both into text without looking at a table again. The writing
 * methods go through the measures and stop at the first file that fails. Chart needs at least one
 * level; WriteCompare makes sure of that, while a direct caller of CompareSvg has to see to it.
 */
#include "content/tools/BalancePlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace lf {

namespace fs = std::filesystem;

namespace {

// One line of the chart. Levels without runs have no point, so the level numbers may skip, and the
// line is then drawn straight across the gap.
struct Series {
    std::string label;
    std::string colour;
    bool dashed = false;
    std::vector<std::pair<int, double>> points;  // level, value
};

// Both vectors hold one entry per level from first to last, indexed by level minus first: with
// first 10, level 12 is at index 2. Chart reads them by that index without checking their size.
struct Marks {
    int first = 1, last = 1;
    std::vector<char> kind;  // per level from first: 'B' boss, '$' bonus, 'H' base, 0 none
    std::vector<double> baseShare;  // of the runs that met a base, per level
};

// Tells the skills apart without relying on red against green.
const char* SkillColour(size_t i) {
    static const char* colours[] = {"#d55e00", "#0072b2", "#009e73", "#cc79a7", "#e69f00", "#56b4e9"};
    // Starts over after the last colour, so a seventh skill would look like the first.
    return colours[i % std::size(colours)];
}

double Value(const BalanceTable::Cell& c, BalancePlot::Measure m) {
    switch (m) {
        case BalancePlot::Measure::PassRate:
            return c.PassRate();
        case BalancePlot::Measure::HealthLeft:
            return c.Mean(c.healthLeft);
        case BalancePlot::Measure::Coins:
            return c.Mean(c.coins);
        case BalancePlot::Measure::Seconds:
            return c.Mean(c.seconds);
    }
    return 0.0;
}

const char* Title(BalancePlot::Measure m) {
    switch (m) {
        case BalancePlot::Measure::PassRate:
            return "Pass rate per level";
        case BalancePlot::Measure::HealthLeft:
            return "Health left at the end (share of the cap, lost runs count 0)";
        case BalancePlot::Measure::Coins:
            return "Coins paid per run";
        case BalancePlot::Measure::Seconds:
            return "Duration per run (simulated seconds)";
    }
    return "";
}

Marks MarksOf(const BalanceTable& t, int first, int last) {
    Marks m;
    m.first = first;
    m.last = last;
    for (int n = first; n <= last; ++n) {
        const BalanceTable::Level* l = t.FindLevel(n);
        // The level type goes before the base, so a boss level with a base is marked B. A level
        // the table does not list has no type and can only get H or nothing.
        char k = 0;
        if (l && l->type == "BossLevel") k = 'B';
        else if (l && l->type == "BonusLevel") k = '$';
        else if (t.IsBaseLevel(n)) k = 'H';
        m.kind.push_back(k);
        // Stored for lettered levels too, which keeps the indexes in step; Chart uses it only
        // where there is no letter.
        m.baseShare.push_back(t.BaseShare(n));
    }
    return m;
}

void AddSeries(const BalanceTable& t, BalancePlot::Measure m, int first, int last, const std::string& suffix,
               bool dashed, std::vector<Series>& out) {
    // The colour follows the position in this table's skill list. In a comparison a skill has the
    // same colour in both tables only when both list it at the same position.
    for (size_t i = 0; i < t.skills.size(); ++i) {
        Series s;
        s.label = t.skills[i] + suffix;
        s.colour = SkillColour(i);
        s.dashed = dashed;
        for (int n = first; n <= last; ++n) {
            const BalanceTable::Cell c = t.Sum(n, t.skills[i]);
            // A level without runs is left out, as a point at 0 would look like a real result.
            if (c.runs > 0) s.points.emplace_back(n, Value(c, m));
        }
        out.push_back(std::move(s));
    }
}

// Goes through the text once, so the "&" of an entity just written is not escaped again: "A<B"
// becomes "A&lt;B". Apostrophes stay as they are, so the result does not suit a single-quoted
// attribute.
std::string Escape(const std::string& text) {
    std::string s;
    for (char c : text) {
        if (c == '<') s += "&lt;";
        else if (c == '>') s += "&gt;";
        else if (c == '&') s += "&amp;";
        else if (c == '"') s += "&quot;";
        else s += c;
    }
    return s;
}

// A round step for about five grid lines up to `top`.
double NiceStep(double top) {
    // For top 432 raw is 86.4 and p is 10; the factors up to 5 reach only 50, so 10 gives a step
    // of 100. For top 1 raw is 0.2, p is 0.1 and the step 0.2. top must be above 0 because of the
    // logarithm.
    const double raw = top / 5.0;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (raw <= f * p) return f * p;
    // Catches a raw that rounding has put just above the largest factor.
    return 10.0 * p;
}

std::string Chart(const std::string& title, bool share, const Marks& marks, const std::vector<Series>& series) {
    // Leaves a plot area of 726 by 324; the wide right margin holds the legend.
    const double W = 960, H = 420, left = 64, right = 170, top = 44, bottom = 52;
    const double pw = W - left - right, ph = H - top - bottom;
    const int n = marks.last - marks.first + 1;
    // Shares keep a fixed axis up to 1, so their charts can be compared by eye. Other measures fit
    // their largest value.
    double yMax = share ? 1.0 : 0.0;
    if (!share) {
        for (const Series& s : series)
            for (const auto& p : s.points) yMax = std::max(yMax, p.second);
        // Adds some headroom above the highest point. When all values are 0 the axis ends at 1,
        // since a zero would break the step and the division in Y.
        yMax = yMax <= 0.0 ? 1.0 : yMax * 1.08;
    }
    const double step = NiceStep(yMax);
    // Rounds up to a whole step, so the top edge is a grid line: a maximum of 400 becomes 432, the
    // step is 100 and the axis ends at 500.
    if (!share) yMax = std::ceil(yMax / step) * step;
    const double colW = pw / n;
    // Gives the middle of the level's column, so dots and numbers sit centred in the shaded bands.
    auto X = [&](int level) { return left + (level - marks.first + 0.5) * colW; };
    // SVG counts y downwards, hence the subtraction: 0 lands at 368, the bottom of the plot, and
    // yMax at 44, its top.
    auto Y = [&](double v) { return top + ph - v / yMax * ph; };

    std::string s;
    // Pieces are formatted here one at a time, and snprintf cuts off what does not fit. The point
    // list of a line can grow with the level count, so it is collected in a string instead.
    char b[512];
    std::snprintf(b, sizeof b,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" viewBox=\"0 0 %.0f %.0f\" "
                  "font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%%\" height=\"100%%\" fill=\"#ffffff\"/>\n",
                  W, H, W, H);
    s += b;
    std::snprintf(b, sizeof b, "<text x=\"%.0f\" y=\"26\" font-size=\"16\" font-weight=\"bold\">%s</text>\n", left,
                  Escape(title).c_str());
    s += b;
    // Level kinds as shaded columns with a letter on top.
    for (int i = 0; i < n; ++i) {
        // The bands come before the grid and the lines because SVG paints in document order; later
        // they would cover the data.
        const char k = marks.kind[static_cast<size_t>(i)];
        // Levels where only some runs meet a base: a light band as deep as their share.
        if (const double share = marks.baseShare[static_cast<size_t>(i)]; !k && share > 0.0) {
            std::snprintf(b, sizeof b,
                          "<rect x=\"%.1f\" y=\"%.0f\" width=\"%.1f\" height=\"%.0f\" fill=\"#d9d9d9\" "
                          "fill-opacity=\"%.2f\"/>\n",
                          left + i * colW, top, colW, ph, share);
            s += b;
        }
        if (!k) continue;
        const char* fill = k == 'B' ? "#f4c7c3" : k == '$' ? "#fff0b3" : "#d9d9d9";
        const char* letter = k == 'B' ? "B" : k == '$' ? "$" : "H";
        std::snprintf(b, sizeof b,
                      "<rect x=\"%.1f\" y=\"%.0f\" width=\"%.1f\" height=\"%.0f\" fill=\"%s\"/>"
                      "<text x=\"%.1f\" y=\"%.0f\" text-anchor=\"middle\" font-size=\"10\" fill=\"#555\">%s</text>\n",
                      left + i * colW, top, colW, ph, fill, left + (i + 0.5) * colW, top - 4, letter);
        s += b;
    }
    // Grid and y labels.
    for (double v = 0.0; v <= yMax + step * 0.01; v += step) {
        // The loop allows a hundredth of a step beyond yMax, so the top line is not lost when the
        // added steps drift slightly over it. Rounding to thousandths keeps that drift out of the
        // labels.
        std::snprintf(b, sizeof b,
                      "<line x1=\"%.0f\" x2=\"%.0f\" y1=\"%.1f\" y2=\"%.1f\" stroke=\"#cccccc\"/>"
                      "<text x=\"%.0f\" y=\"%.1f\" text-anchor=\"end\">%g</text>\n",
                      left, left + pw, Y(v), Y(v), left - 6, Y(v) + 4, std::round(v * 1000.0) / 1000.0);
        s += b;
    }
    // Level numbers: every one when they fit, else every fifth.
    const int every = n <= 20 ? 1 : 5;
    for (int level = marks.first; level <= marks.last; ++level) {
        // The first level gets its number as well, so the start of the range can be read: 3-40
        // shows 3, 5, 10 and so on up to 40.
        if (level % every != 0 && level != marks.first) continue;
        std::snprintf(b, sizeof b, "<text x=\"%.1f\" y=\"%.0f\" text-anchor=\"middle\">%d</text>\n", X(level),
                      top + ph + 16, level);
        s += b;
    }
    std::snprintf(b, sizeof b,
                  "<rect x=\"%.0f\" y=\"%.0f\" width=\"%.0f\" height=\"%.0f\" fill=\"none\" stroke=\"#333\"/>\n"
                  "<text x=\"%.0f\" y=\"%.0f\" text-anchor=\"middle\">level</text>\n",
                  left, top, pw, ph, left + pw / 2, H - 12);
    s += b;
    // The lines, with a dot per level so a level between gaps still shows.
    for (const Series& se : series) {
        std::string path;
        for (const auto& [level, v] : se.points) {
            std::snprintf(b, sizeof b, "%s%.1f,%.1f", path.empty() ? "" : " ", X(level), Y(v));
            path += b;
        }
        std::snprintf(b, sizeof b, "<polyline fill=\"none\" stroke=\"%s\" stroke-width=\"2\"%s points=\"", se.colour.c_str(),
                      se.dashed ? " stroke-dasharray=\"6,4\"" : "");
        s += b + path + "\"/>\n";
        for (const auto& [level, v] : se.points) {
            std::snprintf(b, sizeof b, "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"2.5\" fill=\"%s\"/>\n", X(level), Y(v),
                          se.colour.c_str());
            s += b;
        }
    }
    // Legend.
    double ly = top + 8;
    // The legend starts right of the plot at x 806, and each row moves ly down by 18.
    const double lx = left + pw + 16;
    for (const Series& se : series) {
        std::snprintf(b, sizeof b,
                      "<line x1=\"%.0f\" x2=\"%.0f\" y1=\"%.0f\" y2=\"%.0f\" stroke=\"%s\" stroke-width=\"2\"%s/>"
                      "<text x=\"%.0f\" y=\"%.0f\">%s</text>\n",
                      lx, lx + 24, ly, ly, se.colour.c_str(), se.dashed ? " stroke-dasharray=\"6,4\"" : "", lx + 30,
                      ly + 4, Escape(se.label).c_str());
        s += b;
        ly += 18;
    }
    ly += 8;
    // The fills repeat the colours of the level bands above, so change both together. The 0.35 is
    // only a sample, as the real bands take their opacity from the share of runs.
    struct Key {
        const char* fill;
        double opacity;
        const char* text;
    };
    for (const Key& k : {Key{"#f4c7c3", 1.0, "B boss level"}, Key{"#fff0b3", 1.0, "$ bonus level"},
                         Key{"#d9d9d9", 1.0, "H enemy base"}, Key{"#d9d9d9", 0.35, "base in some runs"}}) {
        std::snprintf(b, sizeof b,
                      "<rect x=\"%.0f\" y=\"%.0f\" width=\"24\" height=\"12\" fill=\"%s\" fill-opacity=\"%.2f\"/>"
                      "<text x=\"%.0f\" y=\"%.0f\">%s</text>\n",
                      lx, ly - 6, k.fill, k.opacity, lx + 30, ly + 4, k.text);
        s += b;
        ly += 18;
    }
    s += "</svg>\n";
    return s;
}

}  // namespace

// These become the file names of the plots, and the help text of the balance command lists them
// too.
const char* BalancePlot::Name(Measure m) {
    switch (m) {
        case Measure::PassRate:
            return "pass_rate";
        case Measure::HealthLeft:
            return "health_left";
        case Measure::Coins:
            return "coins";
        case Measure::Seconds:
            return "duration";
    }
    return "";
}

std::string BalancePlot::Svg(const BalanceTable& t, Measure m) {
    std::vector<Series> series;
    AddSeries(t, m, t.firstLevel, t.lastLevel, "", false, series);
    // Pass rate and health left are shares, so they get the fixed axis from 0 to 1.
    const bool share = m == Measure::PassRate || m == Measure::HealthLeft;
    return Chart(Title(m), share, MarksOf(t, t.firstLevel, t.lastLevel), series);
}

std::string BalancePlot::CompareSvg(const BalanceTable& a, const std::string& labelA, const BalanceTable& b,
                                    const std::string& labelB, Measure m) {
    // Only the levels both tables span are drawn: 1-20 and 11-40 give 11 to 20.
    const int first = std::max(a.firstLevel, b.firstLevel), last = std::min(a.lastLevel, b.lastLevel);
    std::vector<Series> series;
    // A is added first and solid, B after it and dashed, so B's lines lie on top where they meet.
    // The level bands come from A alone, even where B has another kind of level.
    AddSeries(a, m, first, last, " " + labelA, false, series);
    AddSeries(b, m, first, last, " " + labelB, true, series);
    const bool share = m == Measure::PassRate || m == Measure::HealthLeft;
    return Chart(std::string(Title(m)) + ": " + labelA + " (solid) against " + labelB + " (dashed)", share,
                 MarksOf(a, first, last), series);
}

// When one file fails, those written before it stay in the folder.
bool BalancePlot::WriteAll(const BalanceTable& t, const fs::path& dir, std::string& error) {
    for (Measure m : AllMeasures)
        if (!BalanceTable::WriteFile((dir / (std::string(Name(m)) + ".svg")).string(), Svg(t, m), error)) return false;
    return true;
}

bool BalancePlot::WriteCompare(const BalanceTable& a, const std::string& labelA, const BalanceTable& b,
                               const std::string& labelB, const fs::path& dir, std::string& error) {
    // Has to come before any drawing, since Chart divides the width by the number of levels.
    if (std::max(a.firstLevel, b.firstLevel) > std::min(a.lastLevel, b.lastLevel)) {
        error = "the two tables have no level in common";
        return false;
    }
    // The "compare_" in the name keeps these from overwriting the single-table plots in the same
    // folder.
    for (Measure m : AllMeasures)
        if (!BalanceTable::WriteFile((dir / ("compare_" + std::string(Name(m)) + ".svg")).string(),
                                    CompareSvg(a, labelA, b, labelB, m), error))
            return false;
    return true;
}

}  // namespace lf
