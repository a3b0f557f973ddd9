/*
 * Gives physics tests a scene with a PhysicsWorld installed, plus builders for colliders and
 * bodies. SetUp has to run before the builders are used, and the objects they make belong to the
 * fixture's scene.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "SceneFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace lf {

// The tolerance applies to each axis separately, not to the distance between the points.
inline void ExpectVecNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A scene with its physics world and helpers that build bodies and boxes.
class PhysicsFixture : public SceneFixture {
protected:
    // The base class goes first because the world is installed into its scene; a derived SetUp
    // must call this one before using world.
    void SetUp() override {
        SceneFixture::SetUp();
        world = &PhysicsWorld::Install(*scene);
    }

    // Adds no Rigidbody, so the result is a fixed collider; Body builds on it.
    GameObject* Box(const std::string& name, glm::vec3 pos, glm::vec3 size, int layer = LayerMask::Default) {
        GameObject* g = scene->CreateObject(name);
        g->SetLayer(layer);
        g->GetTransform().SetPosition(pos);
        g->AddComponent<BoxCollider>()->SetSize(size);
        return g;
    }
    Rigidbody* Body(const std::string& name, glm::vec3 pos, glm::vec3 size, int layer = LayerMask::Default,
                    float mass = 1.f) {
        GameObject* g = Box(name, pos, size, layer);
        Rigidbody* rb = g->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }
    // Takes no mass, so the Rigidbody keeps its own default.
    Rigidbody* Ball(const std::string& name, glm::vec3 pos, float radius, int layer = LayerMask::Default) {
        GameObject* g = scene->CreateObject(name);
        g->SetLayer(layer);
        g->GetTransform().SetPosition(pos);
        g->AddComponent<SphereCollider>()->SetRadius(radius);
        return g->AddComponent<Rigidbody>();
    }
    PhysicsWorld* world = nullptr;
};

}  // namespace lf
