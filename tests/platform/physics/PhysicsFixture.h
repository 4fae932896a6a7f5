/*
 * Builds small physics scenes in a live engine and records their contacts as strings. The builders
 * go through Object, which places an object before its collider is added, so the shape joins the
 * world at the given position without a separate sync. Listen attaches a ContactLog, whose
 * handlers append to one static list; Log returns that list, so messages from different listeners
 * stay in the order they arrived.
 */
#pragma once
// Scenes of real geometry for the physics tests, and a component that logs contact messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace engine::testing {

// Writes "<object>.<message>(<other collider's object>)" for every contact message it hears.
class ContactLog : public Component {
    ENGINE_TYPE(ContactLog, Component)
public:
    static std::vector<std::string>& Entries();
    // Kept per component, unlike the shared strings, and filled only by OnCollisionEnter; triggers
    // add nothing here.
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& collision) override {
        collisions.push_back(collision);
        Note("CollisionEnter", *collision.collider);
    }

private:
    void Note(const char* message, Collider& other) {
        Entries().push_back(gameObject().name() + "." + message + "(" + other.gameObject().name() + ")");
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // The list is static and outlives each test, so entries left by an earlier test would
    // otherwise show up in this one.
    PhysicsTest() { ContactLog::Entries().clear(); }

    // The position is in world space even under a parent: a child at {0, 0, 12} below a parent at
    // {0, 0, 10} sits 2 units from it.
    GameObject& Object(const std::string& name, Vector3 position = {}, Transform* parent = nullptr) {
        GameObject& object = engine.CreateObject(name, parent);
        object.transform().SetPosition(position);
        return object;
    }
    BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size, bool trigger = false) {
        auto& box = Object(name, position).AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }
    SphereCollider& Sphere(const std::string& name, Vector3 position, float radius, bool trigger = false) {
        auto& sphere = Object(name, position).AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(trigger);
        return sphere;
    }
    // A body with a sphere collider; dynamic unless told otherwise.
    Rigidbody& Ball(const std::string& name, Vector3 position, float radius, bool kinematic = false) {
        GameObject& object = Object(name, position);
        object.AddComponent<SphereCollider>().SetRadius(radius);
        auto& body = object.AddComponent<Rigidbody>();
        body.SetIsKinematic(kinematic);
        return body;
    }
    // A room-sized floor of two triangles, centred on `position`, `half` units each way.
    MeshCollider& Floor(const std::string& name, Vector3 position, float half) {
        auto& mesh = Object(name, position).AddComponent<MeshCollider>();
        // Both triangles share the diagonal from corner 0 to corner 2, and their winding gives a
        // normal along +y.
        mesh.SetMesh({{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}}, {0, 1, 2, 0, 2, 3});
        return mesh;
    }
    static ContactLog& Listen(Component& on) { return on.gameObject().AddComponent<ContactLog>(); }
    static std::vector<std::string>& Log() { return ContactLog::Entries(); }
    PhysicsWorld& world() { return engine.Service<PhysicsWorld>(); }

    // GoogleTest constructs the fixture anew for each test, so every test starts with its own
    // engine.
    Engine engine;
};

}  // namespace engine::testing
