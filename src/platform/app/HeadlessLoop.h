#pragma once
#include "platform/app/CommandLine.h"

namespace lf {

// Runs the game with no window, GL or sound device for the given number of frames.
int RunHeadless(const AppOptions& options);

}  // namespace lf
