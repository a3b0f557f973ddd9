#pragma once
#include <string>

#include <glm/glm.hpp>

#include "content/models/CarModels.h"

namespace lf {

class GameObject;

// Supply drops shared by cars, bosses and bases, built around their centre: a gas can with its
// hidden blast point, and a money box with its closed look, hidden planks, notes and coin point.
SupplyMountModel BuildGasCan(GameObject* parent, const std::string& name, glm::vec3 position, float yaw);
SupplyMountModel BuildMoneyBox(GameObject* parent, const std::string& name, glm::vec3 position, float yaw);

}  // namespace lf
