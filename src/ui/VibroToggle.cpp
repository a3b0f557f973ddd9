/*
 * Reads and flips the vibration setting held by VibroController, keeping no copy.
 */
#include "ui/VibroToggle.h"

#include "feedback/VibroController.h"

namespace lf {

bool VibroToggle::Value() const {
    return VibroController::IsVibroOn();
}

void VibroToggle::Flip() {
    VibroController::SetVibroOn(!VibroController::IsVibroOn());
}

}  // namespace lf
