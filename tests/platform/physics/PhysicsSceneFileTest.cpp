// Colliders and bodies described in a scene file, by their type and field names.
#include "support/TempFolder.h"
#include "PhysicsFixture.h"
#include "platform/core/Debug.h"
#include "platform/core/Ref.h"
#include "platform/scene/FieldCodecs.h"
#include "platform/scene/SceneFile.h"

namespace engine::testing {

// Names the bullet template, the way a weapon would.
class Magazine : public Component {
    ENGINE_TYPE(Magazine, Component)
public:
    // Set from {"template": "Bullet"} in the scene; the test reaches the template through it.
    Ref<GameObject> bullet;
};
// The string is the key the scene file uses under "fields", so the two must stay equal.
ENGINE_DEFINE_TYPE(Magazine, "Tests.Magazine") { type.Field("bullet", &Magazine::bullet); }

namespace {

// The wall's box is centred 1 unit above its object, so it spans y from -1 to 3 with its near face
// at z = 9.95. The camera's trigger stands in front of it on layer 9, so that masks can tell the
// two apart. The second triangle of "Broken" names vertex 7 where only 0 to 2 exist, which is the
// one error the load must report.
constexpr const char* kScene = R"({
  "templates": [
    {"name": "Bullet", "components": [
      {"type": "SphereCollider", "fields": {"radius": 0.05}},
      {"type": "Rigidbody", "fields": {"mass": 0.1, "useGravity": false, "drag": 0,
                                       "collisionDetectionMode": "Continuous"}},
      {"type": "Tests.ContactLog"}]}
  ],
  "objects": [
    {"name": "Gun", "components": [{"type": "Tests.Magazine", "fields": {"bullet": {"template": "Bullet"}}}]},
    {"name": "Wall", "position": [0, 0, 10], "components": [
      {"type": "BoxCollider", "fields": {"size": [4, 4, 0.1], "center": [0, 1, 0]}}]},
    {"name": "Camera", "position": [0, 0, 5], "layer": 9, "components": [
      {"type": "CapsuleCollider", "fields": {"isTrigger": true, "radius": 0.5, "height": 3, "direction": 2}},
      {"type": "Tests.ContactLog"}]},
    {"name": "Ground", "position": [0, -1, 0], "components": [
      {"type": "MeshCollider", "fields": {"vertices": [[-9, 0, -9], [-9, 0, 9], [9, 0, 9], [9, 0, -9]],
                                          "triangles": [0, 1, 2, 0, 2, 3]}}]},
    {"name": "Broken", "position": [5, 0, 0], "components": [
      {"type": "MeshCollider", "fields": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]],
                                          "triangles": [0, 1, 2, 0, 1, 7]}}]}
  ]
})";

TEST_F(PhysicsTest, SceneFilesDescribeCollidersAndBodiesByName) {
    std::vector<std::string> errors;
    Debug::Sink previous = Debug::SetSink([&](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error) errors.push_back(message);
    });
    TempFolder folder;
    LoadSceneFile(engine, folder.Write("physics.json", kScene));
    // The sink holds a reference to the local vector, so it is replaced before the assertions,
    // which can return early.
    Debug::SetSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Broken'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("triangle 1"), std::string::npos) << errors[0];

    RaycastHit hit;
    // Layer 0 alone leaves out the camera's trigger, which the ray would otherwise meet first at z
    // = 3.5.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::forward(), hit, 20, LayerMask(1u << 0)));
    EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
    EXPECT_NEAR(hit.distance, 9.95f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 3.5f, 0}, Vector3::forward(), hit, 20));  // above the wall's raised box
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 20, LayerMask(1u << 9)));
    EXPECT_EQ(hit.collider->gameObject().name(), "Camera");
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);  // a capsule lying along z, 3 long
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    EXPECT_NEAR(hit.distance, 6, 1e-3f);
    // The point is (0.2, 0.2) from the mesh's corner, inside its valid triangle and 5 units below
    // the start. The range of 5.5 stops short of the ground 6 units down, so only this mesh can
    // give the hit.
    EXPECT_TRUE(Physics::Raycast({5.2f, 5, 0.2f}, Vector3::down(), hit, 5.5f));  // the broken mesh's good half

    const GameObject* bulletTemplate = FindObjectOfType<Magazine>()->bullet.get();
    ASSERT_NE(bulletTemplate, nullptr);
    GameObject& bullet = Instantiate(*bulletTemplate, Vector3{0, 0, 0}, Quaternion::identity());
    auto* body = bullet.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->collisionDetectionMode(), CollisionDetectionMode::Continuous);
    EXPECT_FLOAT_EQ(body->mass(), 0.1f);
    body->SetVelocity({0, 0, 60});
    // Ten frames are a third of a second, enough for 20 units at this speed, while the wall is
    // about 10 away. A 0.02 s step covers 1.2 units, more than the wall's thickness, so the
    // contact relies on the Continuous mode read from the file.
    engine.RunFrames(10);
    // The camera and the bullet both carry a ContactLog, so each trigger event appears twice,
    // camera first. The wall has none, so its collision is logged from the bullet's side only.
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"Camera.TriggerEnter(Bullet(Clone))", "Bullet(Clone).TriggerEnter(Camera)",
                                        "Camera.TriggerExit(Bullet(Clone))", "Bullet(Clone).TriggerExit(Camera)",
                                        "Bullet(Clone).CollisionEnter(Wall)"}));
}

}  // namespace
}  // namespace engine::testing
