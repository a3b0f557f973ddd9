#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"
#include "garage/DecorPage.h"

namespace lf {

class Mesh;

// The decor catalogue, set by content: per decor type a default part and its pages of parts.
// A part is known everywhere by its mesh's name.
class CarDecorUpgrades {
public:
    std::shared_ptr<Mesh> defaultWheels;
    std::vector<DecorPage> _wheels;
    std::shared_ptr<Mesh> defaultPipes;
    std::vector<DecorPage> _pipes;
    std::shared_ptr<Mesh> defaultEngine;
    std::vector<DecorPage> _enginges;
    std::shared_ptr<Mesh> defaultBumper;
    std::vector<DecorPage> _bumpers;

    // Null for None.
    const std::shared_ptr<Mesh>& GetDefaultPartByType(CarDecorType type) const;
    // Null for None.
    const std::vector<DecorPage>* GetDecorPagesForType(CarDecorType type) const;
    // The first page mesh of that name (the default part is not searched); null with a log line
    // when there is none.
    std::shared_ptr<Mesh> GetMeshForDecor(CarDecorType type, std::string_view decorName) const;
    // The page index of a part, or -1.
    int PageOf(CarDecorType type, std::string_view decorName) const;
};

}  // namespace lf
