/*
 * Turns booster tuning data into a BoostersManager object in a scene. Colour strings are parsed
 * and sprite names looked up in the UI atlas here, so the atlas must be available before Configure
 * runs.
 */
#include "content/weapons/BoostersContent.h"

#include "content/core/GameTuning.h"
#include "content/ui/UiKit.h"
#include "content/weapons/BoostersTuning.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/SpriteAtlas.h"
#include "weapons/BoostersManager.h"

namespace lf {

namespace {

glm::vec4 Color(const std::string& text, const char* what) {
    // Text that does not parse gives opaque white and a log line, so one bad colour does not stop
    // the rest of the catalogue.
    if (auto c = GameTuning::ParseColor(text)) return *c;
    Log::Error(std::string("bad booster colour for ") + what + ": '" + text + "'");
    return glm::vec4(1.f);
}

}  // namespace

void BoostersContent::Configure(BoostersManager& boosters, const BoostersTuning& tuning) {
    boosters._boosterConfigs = tuning.boosters;
    boosters._boosterUiColors.clear();
    for (const BoosterColorAsset& c : tuning.colors) {
        BoosterUIColor preset;
        preset.type = c.type;
        preset.boosterImage = UiKit::Atlas().Find(c.sprite);
        // The preset is still added with a null boosterImage, so readers of the presets must allow
        // for that.
        if (!preset.boosterImage) Log::Error("no booster sprite '" + c.sprite + "'");
        preset.textColor = Color(c.textColor, "textColor");
        preset.backColor = Color(c.backColor, "backColor");
        boosters._boosterUiColors.push_back(preset);
    }
}

BoostersManager* BoostersContent::AddBoostersManager(GameObject* parent) {
    return AddBoostersManager(parent, BoostersTuning::Get());
}

BoostersManager* BoostersContent::AddBoostersManager(GameObject* parent, const BoostersTuning& tuning) {
    // A null parent falls back to the active scene, which must then exist because the result is
    // used unchecked.
    Scene* scene = parent ? parent->GetScene() : Scene::Active();
    GameObject* go = scene->CreateObject("BoostersManager", parent);
    // Fields first: the manager reads its catalogue on first use.
    go->SetActive(false);
    auto* boosters = go->AddComponent<BoostersManager>();
    Configure(*boosters, tuning);
    go->SetActive(true);
    return boosters;
}

}  // namespace lf
