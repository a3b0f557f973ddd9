// Lanefire entry point: reads the command line, picks the back ends and runs the loop.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/app/HeadlessLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    lf::ParseResult parsed = lf::ParseCommandLine(args);
    if (!parsed.Ok()) {
        std::fprintf(stderr, "lanefire: %s\n", parsed.error.c_str());
        return 2;
    }
    const lf::AppOptions& o = parsed.options;
    if (o.help) {
        std::fputs(lf::CommandLineHelp().c_str(), stdout);
        return 0;
    }
    lf::Random::InitState(o.seedGiven ? o.seed : 12345u);
    return lf::RunHeadless(o);
}
