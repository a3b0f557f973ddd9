#pragma once

namespace lf {

// The garage's three pages.
enum class ShopTabType : int { None = 0, Cars = 1, Paint = 2, Upgrade = 3 };

}  // namespace lf
