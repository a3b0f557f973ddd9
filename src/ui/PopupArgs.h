#pragma once
#include <memory>

namespace lf {

// What a popup request carries. The game's requests carry none (null); a popup that needs
// data derives its own.
struct PopupArgs {
    virtual ~PopupArgs() = default;
};
using PopupArgsPtr = std::shared_ptr<const PopupArgs>;

}  // namespace lf
