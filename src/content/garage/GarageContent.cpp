/*
 * Turns the paint list, the car models and the decor meshes into the catalogues that the unlock
 * store works from. Configure fills a store from the two catalogue builders, and AddUnlocksManager
 * wraps that in a new scene object. Cars go into the catalogue as templates, so their models are
 * built when a template is used and not while the catalogue is put together.
 */
#include "content/garage/GarageContent.h"

#include <string>

#include "content/core/GameTuning.h"
#include "content/game/CarContent.h"
#include "content/garage/PlayerPaintsTuning.h"
#include "content/models/CarModels.h"
#include "content/models/DecorPartModels.h"
#include "content/models/PlayerCarModels.h"
#include "garage/CarDecorUpgrades.h"
#include "garage/CarUnlockSO.h"
#include "garage/PlayerCarConfig.h"
#include "garage/UnlocksManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"

namespace lf {

namespace {

// A colour that can't be parsed becomes white with a log line, so the paint stays in the list and
// the indices of those after it don't move.
glm::vec4 Color(const std::string& text, const std::string& paint) {
    if (auto c = GameTuning::ParseColor(text)) return *c;
    Log::Error("bad colour in paint " + paint + ": '" + text + "'");
    return glm::vec4(1.f);
}

}  // namespace

CarUnlockSO GarageContent::CarCatalogue(const PlayerPaintsTuning& paints) {
    CarUnlockSO cars;
    cars.defaultCar = paints.defaultCar;
    for (const PlayerPaintAsset& p : paints.paints) {
        // The four colours are matched by position: UI, car, highlight, shadow.
        cars._carColors.push_back({Color(p.uiColor, p.name), Color(p.carColor, p.name),
                                   Color(p.carColorHighlight, p.name), Color(p.carColorShadow, p.name)});
    }
    // Named as the models' paint: the repaint finds the material by this name.
    const glm::vec4 base = cars._carColors.empty() ? glm::vec4(1.f) : cars._carColors.front().carColor;
    // Starts in the first paint's car colour, or white when the list is empty.
    cars.carPaintMat = Material::Toon(std::string(PlayerPaintMaterialName), base);
    for (PlayerCarType type : PlayerCarsInUnlockOrder())
        cars.playerCars.push_back({type, CarContent::PlayerView(type), ShowroomCar(type)});
    return cars;
}

CarDecorUpgrades GarageContent::DecorCatalogue() {
    CarDecorUpgrades decor;
    // Fills one decor type: its default mesh and its pages. A name without a mesh is left out,
    // which moves the later ones on that page up by one. The page itself is added even if it ends
    // up empty, so page numbers still match DecorPages.
    auto fill = [](CarDecorType type, std::shared_ptr<Mesh>& def, std::vector<DecorPage>& pages) {
        def = DecorPartMesh(type, DefaultDecorPart(type));
        for (const auto& names : DecorPages(type)) {
            DecorPage page;
            for (std::string_view name : names)
                if (auto mesh = DecorPartMesh(type, name)) page.meshes.push_back(std::move(mesh));
            pages.push_back(std::move(page));
        }
    };
    fill(CarDecorType::Wheels, decor.defaultWheels, decor._wheels);
    fill(CarDecorType::Pipes, decor.defaultPipes, decor._pipes);
    fill(CarDecorType::Engine, decor.defaultEngine, decor._enginges);
    fill(CarDecorType::Bumper, decor.defaultBumper, decor._bumpers);
    return decor;
}

Template<PlayerCarConfig> GarageContent::ShowroomCar(PlayerCarType type) {
    const std::string name = "ShowroomCar_" + std::string(PlayerCarLookName(type));
    // Only the type is captured; each run of the factory builds its own model in the car's default
    // paint.
    return Template<PlayerCarConfig>(name, [type](GameObject* root) -> PlayerCarConfig* {
        const PlayerCarModel pm = BuildPlayerCar(type, root, DefaultPlayerCarPaint(type));
        auto* dressing = root->AddComponent<PlayerCarConfig>();
        dressing->_decorSetup = CarContent::DecorSetupOf(pm);
        dressing->paintRenderers = pm.Car.PaintRenderers;
        return dressing;
    });
}

void GarageContent::Configure(UnlocksManager& unlocks, const PlayerPaintsTuning& paints) {
    unlocks._carUnlockData = CarCatalogue(paints);
    unlocks._carDecorData = DecorCatalogue();
    unlocks.availableDecorType = DecorTypesInSlotOrder();
}

UnlocksManager* GarageContent::AddUnlocksManager(GameObject* parent) {
    Scene* scene = parent ? parent->GetScene() : Scene::Active();
    GameObject* go = scene->CreateObject("UnlocksManager", parent);
    // Kept inactive until Configure has run, so that the component first becomes active with its
    // catalogues in place.
    go->SetActive(false);
    auto* unlocks = go->AddComponent<UnlocksManager>();
    Configure(*unlocks, PlayerPaintsTuning::Get());
    go->SetActive(true);
    return unlocks;
}

}  // namespace lf
