#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/models/RoadProps.h"
#include "core/GameEnums.h"

namespace lf {

class GameObject;

// The models of this folder by the names tuning data can use for them: player cars by look
// ("Muscle" ... "Rover"), bosses by look ("Logger" ... "PloughTank"), base templates
// ("Desert_Outpost" ... "Forest_Fort"), decor shops ("DecorShop_Desert" ...) and "Garage".
std::optional<PlayerCarType> PlayerCarByLook(std::string_view look);
std::optional<CarType> BossByLook(std::string_view look);
std::optional<std::pair<LocationType, int>> BaseTemplateByName(std::string_view name);
std::optional<RoadTheme> DecorShopByName(std::string_view name);
// Every name above, player cars first.
const std::vector<std::string>& AllModelNames();
// Builds the named model under root with its default paint; false, and one log line, for a
// name that is none of them.
bool BuildModelByName(std::string_view name, GameObject* root);

}  // namespace lf
