#pragma once
#include <string>

namespace lf {

// Opens a web address with the desktop's URL handler. The handler is a fixed program started
// directly with the address as its one argument (no shell sees the address). Only http and
// https addresses without spaces or control characters are passed on. A failure is one log
// line and a false result, never more.
class UrlOpener {
public:
    static constexpr const char* DefaultProgram = "xdg-open";

    static bool IsAcceptable(const std::string& url);
    static bool Open(const std::string& url);
    // Tests swap the handler for a harmless program.
    static void SetProgram(std::string program);
    static const std::string& Program();
};

}  // namespace lf
