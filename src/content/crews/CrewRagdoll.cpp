/*
 * Gives each ragdoll bone of a mannequin a collider, a kinematic body and a hit listener, then
 * hands the bodies to the driver as its drop list and root. Bones are handled in list order, and
 * the joints depend on that order.
 */
#include "content/crews/CrewRagdoll.h"

#include "content/models/CharacterModels.h"
#include "crews/CarDriverBase.h"
#include "crews/ShootDriverListener.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PointJoint.h"
#include "platform/physics/Rigidbody.h"

namespace lf {

void AddRagdoll(CarDriverBase* d, CharacterModel& m) {
    std::vector<Rigidbody*> bodies;
    for (const RagdollBone& b : m.Ragdoll) {
        GameObject* bone = b.Bone->GetGameObject();
        bone->SetLayer(LayerMask::CarDriver);
        if (b.Shape == RagdollBone::ShapeKind::Box) {
            auto* c = bone->AddComponent<BoxCollider>();
            c->SetCenter(b.Center);
            c->SetSize(b.Size);
        } else {
            auto* c = bone->AddComponent<CapsuleCollider>();
            c->SetCenter(b.Center);
            // A capsule bone carries its radius in Size.x and its height in Size.y; Size.z is not
            // read.
            c->SetRadius(b.Size.x);
            c->SetHeight(b.Size.y);
            c->SetDirection(CapsuleDirection::Y);
        }
        auto* body = bone->AddComponent<Rigidbody>();
        body->SetMass(b.Mass);
        body->SetKinematic(true);  // posed until dropped
        body->SetDrag(0.1f);
        bodies.push_back(body);
        // Parent is an index into this same list, so a parent must come before its children: a
        // bone with Parent 1 reads bodies[1], which has to be filled by then. A negative Parent
        // means no joint.
        if (b.Parent >= 0) {
            auto* joint = bone->AddComponent<PointJoint>();
            joint->SetConnectedBody(bodies[static_cast<size_t>(b.Parent)]);
        }
        auto* hit = bone->AddComponent<ShootDriverListener>();
        hit->driver = d;
        hit->isHead = b.Id == BoneId::Head;
        // The head and limbs fly a little further than the trunk.
        const float mp =
            b.Id == BoneId::Pelvis || b.Id == BoneId::Chest || b.Id == BoneId::Spine ? 1.f : 1.2f;
        d->_otherBodies.push_back({body, mp});
    }
    d->_rootBody = bodies.empty() ? nullptr : bodies.front();  // the pelvis comes first
}

}  // namespace lf
