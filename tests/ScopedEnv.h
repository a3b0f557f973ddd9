#pragma once
#include <stdlib.h>

#include <optional>
#include <string>

namespace lf {

// Sets (or, with nullptr, removes) an environment variable for one scope and puts back what was
// there before, so a test that changes the environment leaves none of it to the next.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = ::getenv(name)) previous = old;
        Set(value);
    }
    ~ScopedEnv() { Set(previous ? previous->c_str() : nullptr); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    void Set(const char* value) {
        if (value)
            ::setenv(name.c_str(), value, 1);
        else
            ::unsetenv(name.c_str());
    }

private:
    std::string name;
    std::optional<std::string> previous;
};

}  // namespace lf
