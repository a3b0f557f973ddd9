/*
 * Starts the view undamaged, with full and current hit points both taken from maxHp.
 */
#include "content/core/PlaceholderView.h"

#include "vehicles/CarHealth.h"

namespace lf {

void PlaceholderView::OnCarCreated(const CarHealth& config) {
    full = current = static_cast<float>(config.maxHp);
}

}  // namespace lf
