/*
 * Turns an event log with one JSON object per line into totals and prints them as a text table or
 * as JSON. Main reads the arguments, picks the file and loads it whole; FromLines makes a single
 * pass over the text, and Table and ToJson only format the finished result. Line order matters in
 * that pass, because a level_summary is credited to the level started last. The won and lost
 * figures exist only after the pass, when the two ways of counting a level's end are merged.
 */
#include "content/tools/AnalyticsSummary.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/prefs/PrefsStore.h"

namespace lf {

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::ordered_json;

// Reads a field without throwing: a missing field or one of the wrong kind gives the fallback, so
// a number written as the string "5" counts as absent. Numbers are converted to T, so 3.7 read as
// an int becomes 3.
template <class T>
T Value(const Json& j, const char* name, T fallback) {
    const auto it = j.find(name);
    if (it == j.end()) return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
        return it->is_string() ? it->template get<std::string>() : fallback;
    } else {
        return it->is_number() ? it->template get<T>() : fallback;
    }
}

// Formats into a fixed buffer, so a result longer than 255 characters is cut. The arguments go
// straight to snprintf and must match the format, which is why strings are passed with c_str().
std::string Line(const char* format, auto... args) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, args...);
    return buf;
}

}  // namespace

AnalyticsSummary AnalyticsSummary::FromLines(std::string_view text) {
    AnalyticsSummary s;
    // Stays 0 until the first level_started, so a summary that comes earlier is booked under level
    // 0.
    int lastStarted = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack a newline and is still read.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Blank lines, including a lone carriage return, count neither as events nor as bad lines.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        ++s.lines;
        // With exceptions turned off, a syntax error yields a discarded value, which is tested
        // first below. The contains check must precede the lookup, since j is const and a const
        // lookup needs an existing key.
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("event") || !j["event"].is_string()) {
            ++s.badLines;
            continue;
        }
        const std::string event = j["event"].get<std::string>();
        // Counted before the name is examined, so events without a branch below still show up in
        // the JSON output.
        ++s.events[event];
        const int level = Value(j, "level", 0);
        if (event == "level_started") {
            ++s.levels[level].started;
            lastStarted = level;
        } else if (event == "level_completed") {
            ++s.levels[level].completedEvents;
        } else if (event == "level_failed") {
            ++s.levels[level].failedEvents;
        } else if (event == "level_summary" && j.contains("params") && j["params"].is_object()) {
            const std::string status = Value(j["params"], "status", std::string());
            if (status == "win") ++s.levels[lastStarted].summaryWins;
            if (status == "lose") ++s.levels[lastStarted].summaryLosses;
        } else if (event == "soft_currency_income") {
            const long long amount = Value(j, "amount", 0LL);
            s.coinsIn += amount;
            ++s.incomes;
            s.coinsInBySource[Value(j, "source", std::string())] += amount;
        } else if (event == "soft_currency_outcome") {
            // Spending is sent as a negative (or zero) amount.
            const long long amount = -Value(j, "amount", 0LL);
            // The sign is already flipped: an amount of -50 adds 50 here.
            s.coinsOut += amount;
            ++s.outcomes;
            s.coinsOutBySink[Value(j, "sink", std::string())] += amount;
        } else if (event == "item_acquired") {
            ++s.items[Value(j, "item", std::string())];
        } else if (event == "ad_shown" || event == "ad_completed") {
            Ad& ad = s.ads[Value(j, "placement", std::string())];
            // The current kind is its own fallback, so an event without one keeps what an earlier
            // event for the placement set.
            ad.kind = Value(j, "kind", ad.kind);
            ++(event == "ad_shown" ? ad.shown : ad.completed);
        }
    }
    for (auto& [n, l] : s.levels) {
        // Takes the larger count, not the sum, because both describe the same endings: 5 completed
        // events and 4 winning summaries give 5 wins.
        l.won = std::max(l.completedEvents, l.summaryWins);
        l.lost = std::max(l.failedEvents, l.summaryLosses);
    }
    return s;
}

std::string AnalyticsSummary::Table() const {
    std::string t = Line("%d events", lines - badLines);
    if (badLines > 0) t += Line(" (%d lines are no event and were skipped)", badLines);
    t += "\n\n";
    t += Line("%-7s %8s %6s %6s\n", "level", "started", "won", "lost");
    // Only started, won and lost are summed here; the raw event counts in this object stay 0.
    Level total;
    for (const auto& [n, l] : levels) {
        t += Line("%-7d %8d %6d %6d\n", n, l.started, l.won, l.lost);
        total.started += l.started;
        total.won += l.won;
        total.lost += l.lost;
    }
    t += Line("%-7s %8d %6d %6d\n\n", "all", total.started, total.won, total.lost);
    t += Line("coins in   %8lld in %d payments\n", coinsIn, incomes);
    for (const auto& [source, amount] : coinsInBySource)
        t += Line("  %-24s %8lld\n", source.empty() ? "(no source)" : source.c_str(), amount);
    t += Line("coins out  %8lld in %d purchases\n", coinsOut, outcomes);
    for (const auto& [sink, amount] : coinsOutBySink)
        t += Line("  %-24s %8lld\n", sink.empty() ? "(no sink)" : sink.c_str(), amount);
    int itemCount = 0;
    for (const auto& [name, n] : items) itemCount += n;
    t += Line("\nitems acquired: %d\n", itemCount);
    for (const auto& [name, n] : items) t += Line("  %-32s %4d\n", name.c_str(), n);
    t += Line("\n%-34s %-13s %6s %9s\n", "ad placement", "kind", "shown", "completed");
    for (const auto& [placement, ad] : ads)
        t += Line("%-34s %-13s %6d %9d\n", placement.c_str(), ad.kind.c_str(), ad.shown, ad.completed);
    if (ads.empty()) t += "(no ads)\n";
    return t;
}

std::string AnalyticsSummary::ToJson() const {
    Json root;
    root["events"] = lines - badLines;
    root["badLines"] = badLines;
    // Made an array explicitly so that a log without levels gives [] and not null.
    Json ls = Json::array();
    for (const auto& [n, l] : levels) ls.push_back({{"level", n}, {"started", l.started}, {"won", l.won}, {"lost", l.lost}});
    root["levels"] = std::move(ls);
    root["coins"] = {{"in", coinsIn},   {"payments", incomes},         {"out", coinsOut},
                     {"purchases", outcomes}, {"inBySource", coinsInBySource}, {"outBySink", coinsOutBySink}};
    root["items"] = items;
    Json as = Json::array();
    for (const auto& [placement, ad] : ads)
        as.push_back({{"placement", placement}, {"kind", ad.kind}, {"shown", ad.shown}, {"completed", ad.completed}});
    root["ads"] = std::move(as);
    root["byEvent"] = events;
    // The ordered JSON type keeps keys in the order they were inserted above, so the layout of the
    // output is stable.
    return root.dump(2) + "\n";
}

// Returns 0 on success or after --help, and 2 for bad arguments or an unreadable file, with the
// message on stderr.
int AnalyticsSummary::Main(const std::vector<std::string>& args) {
    std::string file, dataDir;
    bool json = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") {
            std::fputs("usage: lanefire analytics [FILE | --data-dir DIR] [--json]\n"
                       "Sums up analytics.jsonl (the game's data folder's unless FILE is given): levels started,\n"
                       "won and lost, coins in and out, items acquired, ads shown and completed.\n",
                       stdout);
            return 0;
        }
        if (a == "--json") {
            json = true;
        } else if (a == "--data-dir") {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "lanefire analytics: missing value for --data-dir\n");
                return 2;
            }
            // Steps over the value, so the loop doesn't take it for a FILE.
            dataDir = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "lanefire analytics: unknown option: %s (try lanefire analytics --help)\n", a.c_str());
            return 2;
        } else if (!file.empty()) {
            std::fprintf(stderr, "lanefire analytics: one file at a time (%s and %s)\n", file.c_str(), a.c_str());
            return 2;
        } else {
            file = a;
        }
    }
    // Checked after the loop because the two may come in either order.
    if (!file.empty() && !dataDir.empty()) {
        std::fprintf(stderr, "lanefire analytics: a FILE or --data-dir, not both\n");
        return 2;
    }
    if (file.empty())
        file = ((dataDir.empty() ? PrefsStore::DefaultDataDir() : fs::path(dataDir)) / "analytics.jsonl").string();
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    // Directories are tested separately, since on some platforms opening one as a stream succeeds.
    // The error_code overload keeps the test from throwing.
    if (fs::is_directory(file, ec) || !in) {
        std::fprintf(stderr, "lanefire analytics: cannot read %s\n", file.c_str());
        return 2;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const AnalyticsSummary s = FromLines(text);
    // The file name is printed only before the table, so stdout holds nothing but JSON with
    // --json. The text goes through fputs because names from the log may contain a percent sign.
    if (json) {
        std::fputs(s.ToJson().c_str(), stdout);
    } else {
        std::printf("%s: ", file.c_str());
        std::fputs(s.Table().c_str(), stdout);
    }
    return 0;
}

}  // namespace lf
