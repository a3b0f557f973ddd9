#pragma once

namespace lf {

// What both part-drop settings share: a disabled setting is never chosen, and a setting is either
// for single pieces shot off or for the whole car being finished off.
struct DropConfig {
    bool enabled = false;
    bool onFinish = false;
};

}  // namespace lf
