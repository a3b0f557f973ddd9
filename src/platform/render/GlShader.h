#pragma once
#include <string>

namespace lf {

// Builds a GL program from vertex and fragment source; needs a current context.
class GlShader {
public:
    // The program, or 0 with the compiler's or linker's message in `error`.
    static unsigned Link(const char* vertexSource, const char* fragmentSource, std::string& error);
};

}  // namespace lf
