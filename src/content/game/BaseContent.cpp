/*
 * Turns a base model into a wired EnemyBase. Build creates the model under the root, then attaches
 * drops, listeners, gun mounts, crew slots and zone volumes in an order where later steps look up
 * what earlier ones added. BaseLink and BaseLinks wrap Build in templates, differing in when the
 * location family is chosen.
 */
#include "content/game/BaseContent.h"

#include <string>

#include "content/game/MountContent.h"
#include "content/models/BaseModels.h"
#include "content/models/EffectTemplates.h"
#include "crews/CharacterSocketBaseGun.h"
#include "crews/ShootCarPartListener.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "road/EnemyBase.h"
#include "road/FakeDropEnemyBase.h"
#include "weapons/ParticlesPoolObject.h"
#include "road/PresetManager.h"

namespace lf {

namespace {

// A model without this volume gives null, which Build stores as it is in baseEnter or baseExit.
BoxCollider* Volume(const BaseVolumeModel& v) {
    if (!v.Object) return nullptr;
    v.Object->SetLayer(LayerMask::Default);
    auto* box = v.Object->AddComponent<BoxCollider>();
    box->SetSize(v.Size);
    box->SetTrigger(true);
    return box;
}

Template<ParticlesPoolObject> HitFx() {
    return Template<ParticlesPoolObject>("BaseHitFx", [](GameObject* g) {
        BuildHitSparks(g, "FxBaseHit");
        auto* fx = g->AddComponent<ParticlesPoolObject>();
        fx->lifeTime = BaseContent::HitFxSeconds;
        return fx;
    });
}

}  // namespace

EnemyBase* BaseContent::Build(GameObject* root, LocationType family, int variant) {
    const BaseModel m = BuildBaseModel(family, variant, root);
    auto* base = root->AddComponent<EnemyBase>();

    // Each part is stored as a listener and drop pair, both sitting on the same object.
    for (GameObject* go : m.Parts) {
        FakeDropEnemyBase* drop =
            MountContent::MakePiece<FakeDropEnemyBase>(go, DropType::CentrePart, LayerMask::BaseParts);
        auto* listener = go->AddComponent<ShootCarPartListener>();
        base->_currentParts.push_back({listener, drop});
    }
    // Cans and boxes are parts too: a hit bursts them through the same part check.
    for (const BaseSupplyModel& s : m.Supplies) {
        const MountContent::SupplyPiece piece =
            MountContent::MakeSupplyDrop(s.Mount, LayerMask::BaseParts, true, MountContent::GasCanDamage);
        // A supply that yields no drop is kept out of both lists, so neither gets an entry with a
        // null drop.
        if (!piece.drop) continue;
        base->_currentParts.push_back({piece.listener, piece.drop});
        base->_supDropConfigs.push_back({s.Forced, s.Mount.Kind, piece.drop});
    }

    // Filled in the order of m.GunSockets, because crew slots refer to their mount by index;
    // skipping or reordering entries would hand slots the wrong gun.
    std::vector<CharacterSocketBaseGun*> sockets;
    for (const GunMountModel& g : m.GunSockets) sockets.push_back(MountContent::AddBaseGunMount(g));
    // Has to follow the part and supply loops: GetComponent finds the listener of WaitForPart only
    // once it has been added.
    for (const BaseCrewSlotModel& s : m.CrewSlots) {
        EnemyBaseCharSlot slot;
        slot.rolled = s.Rolled;
        slot.type = s.Kind;
        slot.carSlot = s.Slot;
        if (s.WaitForPart) slot.waitForPart = s.WaitForPart->GetComponent<ShootCarPartListener>();
        // An index outside the list leaves the slot's socket at its default. With two mounts, 0
        // and 1 are taken while -1 and 2 are not.
        if (s.Socket >= 0 && s.Socket < static_cast<int>(sockets.size()))
            slot.socket = sockets[static_cast<size_t>(s.Socket)];
        base->charSlots.push_back(slot);
    }

    base->baseEnter = Volume(m.Enter);
    base->baseExit = Volume(m.Exit);
    base->_hitFxLink = HitFx();
    base->hitFxPrewarm = HitFxAtOnce;
    return base;
}

Template<EnemyBase> BaseContent::BaseLink(LocationType family, int variant) {
    // Family and variant are captured by value because the returned template outlives this call.
    return Template<EnemyBase>("EnemyBase_" + std::string(BaseTemplateName(family, variant)),
                               [family, variant](GameObject* root) { return Build(root, family, variant); });
}

std::vector<Template<EnemyBase>> BaseContent::BaseLinks() {
    std::vector<Template<EnemyBase>> links;
    const int layouts = BaseTemplateCount(LocationType::Location1);
    // The layout count is read from Location1 but used for whichever family is current, so every
    // family has to accept the variants 0 to layouts - 1.
    for (int v = 0; v < layouts; ++v)
        links.emplace_back("EnemyBase_" + std::to_string(v), [v](GameObject* root) {
            // The location is read inside the builder, not when the list is made, so one list
            // keeps working after the location changes.
            return Build(root, PresetManager::CurrentLocationType(), v);
        });
    return links;
}

}  // namespace lf
