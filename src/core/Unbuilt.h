#pragma once
#include <string_view>

#include "platform/core/TypeName.h"

namespace lf {

// The way to a subsystem the game already calls but that is not built yet: its manager class is
// declared (the interface the real one will implement) and nothing in the scene answers. A call
// that finds nobody logs once per subsystem and stops a debug build, so an unbuilt feature never
// passes for a wired one; the caller goes on with its explicit fallback. Tests add their fakes to
// the scene like any manager.
class Unbuilt {
public:
    // T::Instance(), or null after the report.
    template <class T>
    static T* Find(std::string_view call) {
        T* found = T::Instance();
        if (!found) Report(TypeName<T>(), call, reportedIn<T>);
        return found;
    }
    // For a stand-in that answers a subsystem only in part: `reported` marks the report as made.
    static void Report(std::string_view subsystem, std::string_view call, int& reported);
    // Every subsystem reports again (a fresh run, a test that checks the report).
    static void Rearm() { ++generation; }

private:
    static inline int generation = 1;
    template <class T>
    static inline int reportedIn = 0;
};

}  // namespace lf
