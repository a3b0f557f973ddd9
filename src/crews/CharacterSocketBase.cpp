/*
 * Records the car view and gunner handed over, for derived mounts to read.
 */
#include "crews/CharacterSocketBase.h"

#include "crews/CarDriverBase.h"

namespace lf {

void CharacterSocketBase::OnCarCreated(CarViewBase* view, CarDriverBase* socketChar) {
    currentCarView = view;
    currentSocketChar = socketChar;
}

}  // namespace lf
