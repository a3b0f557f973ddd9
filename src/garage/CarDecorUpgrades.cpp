/*
 * Looks up decor parts in the catalogue: a type selects its default part or its list of pages, and
 * a linear search by mesh name then finds the part or its page. Null meshes in a page are passed
 * over, and the first match in page order wins.
 */
#include "garage/CarDecorUpgrades.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"

namespace lf {

// Returns a reference, so the fallback is a static null that outlives the call.
const std::shared_ptr<Mesh>& CarDecorUpgrades::GetDefaultPartByType(CarDecorType type) const {
    static const std::shared_ptr<Mesh> none;
    switch (type) {
        case CarDecorType::Wheels:
            return defaultWheels;
        case CarDecorType::Pipes:
            return defaultPipes;
        case CarDecorType::Engine:
            return defaultEngine;
        case CarDecorType::Bumper:
            return defaultBumper;
        default:
            return none;
    }
}

const std::vector<DecorPage>* CarDecorUpgrades::GetDecorPagesForType(CarDecorType type) const {
    switch (type) {
        case CarDecorType::Wheels:
            return &_wheels;
        case CarDecorType::Pipes:
            return &_pipes;
        case CarDecorType::Engine:
            return &_enginges;
        case CarDecorType::Bumper:
            return &_bumpers;
        default:
            return nullptr;
    }
}

// A name on pages 0 and 2 gives 0; -1 stands for both a type without pages and a name on no page.
int CarDecorUpgrades::PageOf(CarDecorType type, std::string_view decorName) const {
    const std::vector<DecorPage>* pages = GetDecorPagesForType(type);
    if (!pages) return -1;
    for (size_t p = 0; p < pages->size(); ++p)
        for (const std::shared_ptr<Mesh>& m : (*pages)[p].meshes)
            if (m && m->Name() == decorName) return static_cast<int>(p);
    return -1;
}

std::shared_ptr<Mesh> CarDecorUpgrades::GetMeshForDecor(CarDecorType type, std::string_view decorName) const {
    if (const std::vector<DecorPage>* pages = GetDecorPagesForType(type)) {
        for (const DecorPage& page : *pages)
            for (const std::shared_ptr<Mesh>& m : page.meshes)
                if (m && m->Name() == decorName) return m;
    }
    Log::Error("no mesh for type = " + EnumText(type) + " | " + std::string(decorName));
    return nullptr;
}

}  // namespace lf
