/*
 * Logs an unanswered call once per generation for each caller-held marker, then asserts; with
 * NDEBUG defined, execution returns to the caller.
 */
#include "core/Unbuilt.h"

#include <cassert>
#include <string>

#include "platform/core/Log.h"

namespace lf {

void Unbuilt::Report(std::string_view subsystem, std::string_view call, int& reported) {
    if (reported == generation) return;
    reported = generation;
    Log::Warning(std::string(subsystem) + " is not built: " + std::string(call) + " goes unanswered");
    assert(!"a call reached a subsystem that is not built");
}

}  // namespace lf
