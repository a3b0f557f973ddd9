/*
 * Remembers the car view that the turret later asks for its state.
 */
#include "crews/EnemyCarGunBase.h"

#include "crews/CarViewBase.h"

namespace lf {

void EnemyCarGunBase::OnCarCreated(CarViewBase* view) {
    currentCarView = view;
}

}  // namespace lf
