/*
 * Finds which family a model name belongs to by linear search and hands the model's key to that
 * family's builder. BuildModelByName tries player cars, bosses, base templates, decor shops and
 * then the garage, so a name present in two families would build the earlier one. Matching is
 * exact and case-sensitive, and a finder that matches nothing returns nullopt, which sends the
 * search on to the next family. Only the shop and garage names are spelled out here; the others
 * are asked of the model code.
 */
#include "content/models/ModelLookup.h"

#include "content/models/BaseModels.h"
#include "content/models/BossModels.h"
#include "content/models/DecorShopModels.h"
#include "content/models/GarageModels.h"
#include "content/models/PlayerCarModels.h"
#include "platform/core/Log.h"

namespace lf {

namespace {

constexpr std::string_view ShopPrefix = "DecorShop_";
constexpr std::string_view GarageName = "Garage";

constexpr std::pair<RoadTheme, std::string_view> ShopNames[] = {
    {RoadTheme::DesertCanyon, "DecorShop_Desert"}, {RoadTheme::Wasteland, "DecorShop_Wasteland"},
    {RoadTheme::CityHighway, "DecorShop_City"},    {RoadTheme::SnowyPass, "DecorShop_Snow"},
    {RoadTheme::Forest, "DecorShop_Forest"},
};

}  // namespace

std::optional<PlayerCarType> PlayerCarByLook(std::string_view look) {
    for (PlayerCarType t : PlayerCarsInUnlockOrder())
        if (PlayerCarLookName(t) == look) return t;
    return std::nullopt;
}

std::optional<CarType> BossByLook(std::string_view look) {
    for (CarType k : AllBossKinds())
        if (BossLookName(k) == look) return k;
    return std::nullopt;
}

std::optional<std::pair<LocationType, int>> BaseTemplateByName(std::string_view name) {
    for (LocationType f : BaseFamilies())
        for (int v = 0; v < BaseTemplateCount(f); ++v)
            if (BaseTemplateName(f, v) == name) return std::pair{f, v};
    return std::nullopt;
}

std::optional<RoadTheme> DecorShopByName(std::string_view name) {
    // substr clamps its count, so a name shorter than the prefix simply compares unequal. Passing
    // this test is not enough: "DecorShop_Moon" gets through and still ends as nullopt after the
    // table.
    if (name.substr(0, ShopPrefix.size()) != ShopPrefix) return std::nullopt;
    for (const auto& [theme, n] : ShopNames)
        if (n == name) return theme;
    return std::nullopt;
}

const std::vector<std::string>& AllModelNames() {
    // Filled on the first call and kept for the process, so the returned reference stays valid. A
    // new family needs a loop here and a branch in BuildModelByName.
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v;
        for (PlayerCarType t : PlayerCarsInUnlockOrder()) v.emplace_back(PlayerCarLookName(t));
        for (CarType k : AllBossKinds()) v.emplace_back(BossLookName(k));
        for (LocationType f : BaseFamilies())
            for (int i = 0; i < BaseTemplateCount(f); ++i) v.emplace_back(BaseTemplateName(f, i));
        for (const auto& [theme, n] : ShopNames) v.emplace_back(n);
        v.emplace_back(GarageName);
        return v;
    }();
    return all;
}

bool BuildModelByName(std::string_view name, GameObject* root) {
    if (auto car = PlayerCarByLook(name)) {
        BuildPlayerCar(*car, root, DefaultPlayerCarPaint(*car));
        return true;
    }
    if (auto boss = BossByLook(name)) {
        BuildBossModel(*boss, root);
        return true;
    }
    if (auto base = BaseTemplateByName(name)) {
        BuildBaseModel(base->first, base->second, root);
        return true;
    }
    if (auto shop = DecorShopByName(name)) {
        BuildDecorShopModel(*shop, root);
        return true;
    }
    if (name == GarageName) {
        BuildGarageModel(root);
        return true;
    }
    Log::Error("no model named " + std::string(name));
    return false;
}

}  // namespace lf
