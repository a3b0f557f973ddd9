/*
 * Boils the running game down to one 64-bit number by feeding chosen values, one after another,
 * into a running hash. Floats are first rounded to whole thousandths, and an absent manager or car
 * adds -1 in its place. The order of the additions is part of the result, so changing it, or what
 * is added, makes existing recordings stop matching.
 */
#include "content/tools/StateHash.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include <glm/vec3.hpp>

#include "core/PlayerData.h"
#include "core/PlayerManager.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarManager.h"
#include "vehicles/EnemyBaseTarget.h"
#include "vehicles/VehicleView.h"

namespace lf {

namespace {

// 1.2344 becomes 1234. NaN and infinity have no defined rounding, so they share one fixed value.
int64_t Millis(float v) {
    return std::isfinite(v) ? static_cast<int64_t>(std::llround(static_cast<double>(v) * 1000.0)) : INT64_MIN;
}

void AddPoint(StateHash::Fnv& h, glm::vec3 p) {
    h.Add(Millis(p.x));
    h.Add(Millis(p.y));
    h.Add(Millis(p.z));
}

void AddCar(StateHash::Fnv& h, const CarBase* car) {
    if (!car) {
        h.Add(-1);
        return;
    }
    AddPoint(h, car->GetTransform().Position());
    // A bike group has a view per bike.
    for (const VehicleView* view : car->CurrentCarView)
        if (view) AddPoint(h, view->GetTransform().Position());
}

}  // namespace

void StateHash::Fnv::Add(std::string_view bytes) {
    // Unsigned, so a byte above 127 is not sign-extended into the upper bits of the hash.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
}

void StateHash::Fnv::Add(int64_t v) {
    // Shifting takes the lowest byte first whatever the machine's byte order: 258 goes in as 2, 1
    // and six zeros.
    for (int i = 0; i < 8; ++i) {
        h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xffu;
        h *= 1099511628211ull;
    }
}

std::string StateHash::Fnv::Hex() const {
    // 16 digits, leading zeros kept, and the terminator.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::string StateHash::Now() {
    Fnv h;
    if (PlayerManager* pm = PlayerManager::Instance()) {
        h.Add(PlayerManager::PlayerLevel());
        h.Add(pm->Coins());
        const PlayerData& d = pm->CurrentData();
        h.Add(Millis(d.CurrentHealth));
        h.Add(Millis(d.CurrentArmor));
    } else {
        h.Add(-1);
    }
    if (const CarManager* cars = CarManager::Instance()) {
        AddCar(h, cars->CurrentCarPlayer());
        h.Add(static_cast<int64_t>(cars->GeneratedCarCount()));
        for (size_t i = 0; i < cars->GeneratedCarCount(); ++i) AddCar(h, cars->GeneratedCar(i));
        const EnemyBaseTarget* base = cars->CurrentEnemyBase();
        if (base) AddPoint(h, base->GetTransform().Position());
    } else {
        h.Add(-1);
    }
    // The engine's whole state as its standard text: 624 words and the position.
    std::ostringstream random;
    random << Random::Engine();
    h.Add(random.str());
    return h.Hex();
}

}  // namespace lf
