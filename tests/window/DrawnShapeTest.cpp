// The shapes renderers are drawn as: a collider where there is one, a character's body for its
// model, a small bar for what the player holds (a unit cube there would fill the view).
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/SkinnedMeshRenderer.h"
#include "platform/window/DrawnShape.h"

namespace engine {
namespace {

// One row of the table below: the renderer to ask about, then the object, kind and size expected
// back. The drawn name may be a path, needed because two objects are called Model.
struct ShapeCase {
    const char* name;
    const char* drawn;  // the renderer's object
    const char* frame;  // the object the shape is placed on
    ColliderShape::Kind kind;
    float longestSide;  // of the drawn shape's box, or its height for a capsule
};

class DrawnShapeTest : public ::testing::TestWithParam<ShapeCase> {
protected:
    DrawnShapeTest() {
        GameObject& player = Add("Player", nullptr);
        player.AddComponent<CapsuleCollider>().SetHeight(1.8f);
        // The eye and the gun hang from the same Player on separate branches, Look and Holder.
        // With this eye the gun is expected as a small box of its own, although Player's capsule
        // is above it.
        eye = &Add("Main Camera", &Add("Look", &player)).transform();
        GameObject& gun = Add("Gun", &Add("Holder", &player));
        gun.AddComponent<MeshRenderer>();
        Add("Hands", &gun).AddComponent<SkinnedMeshRenderer>();
        GameObject& enemy = Add("Enemy", nullptr);
        enemy.AddComponent<CapsuleCollider>().SetHeight(2);
        Add("Model", &enemy).AddComponent<MeshRenderer>();
        Add("Model", &Add("Body", &Add("Shooter", nullptr))).AddComponent<SkinnedMeshRenderer>();
        // The nested calls above return the innermost object, so Shooter is looked up by name to
        // get its collider. Body has none, so the search from Model must climb two levels.
        engine.FindObjectByName("Shooter")->AddComponent<CapsuleCollider>().SetHeight(1.5f);
        GameObject& crate = Add("Crate", nullptr);
        crate.AddComponent<BoxCollider>().SetSize({2, 1, 1});
        crate.AddComponent<MeshRenderer>();
        Add("Sticker", &crate).AddComponent<MeshRenderer>();  // a body's model: drawn as the body
        GameObject& sensor = Add("Sensor", nullptr);
        // A trigger still gives the shape when it is the object's own: the default radius of 0.5
        // makes the expected diameter of 1.
        sensor.AddComponent<SphereCollider>().SetIsTrigger(true);
        sensor.AddComponent<MeshRenderer>();
        Add("Item", nullptr).AddComponent<MeshRenderer>();
    }
    GameObject& Add(const char* name, GameObject* parent) {
        return engine.CreateObject(name, parent ? &parent->transform() : nullptr);
    }

    Engine engine;
    const Transform* eye = nullptr;
};

// Reduces a shape to the one number the table holds: a capsule's height, a sphere's diameter or a
// box's largest side, so Crate's {2, 1, 1} gives 2.
float LongestSide(const ColliderShape& shape) {
    if (shape.kind == ColliderShape::Kind::Capsule) return shape.height;
    if (shape.kind == ColliderShape::Kind::Sphere) return 2 * shape.radius;
    return std::max({shape.size.x, shape.size.y, shape.size.z});
}

TEST_P(DrawnShapeTest, ARendererIsDrawnAsTheShapeThatFitsIt) {
    const ShapeCase& c = GetParam();
    const GameObject* object = engine.FindObjectByName(c.drawn);
    ASSERT_NE(object, nullptr);
    const DrawnShape drawn = DrawnShape::Of(*object->GetComponent<Renderer>(), eye);
    ASSERT_NE(drawn.frame, nullptr);
    EXPECT_EQ(drawn.frame->gameObject().name(), c.frame);
    EXPECT_EQ(drawn.shape.kind, c.kind);
    EXPECT_NEAR(LongestSide(drawn.shape), c.longestSide, 0.011f);
}

using Kind = ColliderShape::Kind;
// The first field becomes the end of the test's name, so it must be unique and use only letters,
// digits or underscores. Sticker takes Crate's box from above, while Gun and Hands, also under a
// collider, keep boxes of their own.
INSTANTIATE_TEST_SUITE_P(Shapes, DrawnShapeTest,
                         ::testing::Values(ShapeCase{"OwnCollider", "Crate", "Crate", Kind::Box, 2},
                                           ShapeCase{"ModelOfABody", "Enemy/Model", "Enemy", Kind::Capsule, 2},
                                           ShapeCase{"DeepUnderABody", "Shooter/Body/Model", "Shooter",
                                                     Kind::Capsule, 1.5f},
                                           ShapeCase{"ChildOfASolid", "Sticker", "Crate", Kind::Box, 2},
                                           ShapeCase{"TriggerOnly", "Sensor", "Sensor", Kind::Sphere, 1},
                                           ShapeCase{"HeldGun", "Gun", "Gun", Kind::Box, 0.34f},
                                           ShapeCase{"HeldArms", "Hands", "Hands", Kind::Box, 0.2f},
                                           ShapeCase{"Loose", "Item", "Item", Kind::Box, 0.5f}),
                         [](const auto& param) { return std::string(param.param.name); });

// TEST_F runs this once with no parameter, so GetParam must not be called here. The gun that is a
// 0.34 box with an eye becomes Player's capsule without one.
TEST_F(DrawnShapeTest, WithoutAnEyeNothingCountsAsHeldAndAGunIsDrawnAsItsBearer) {
    const DrawnShape drawn = DrawnShape::Of(*engine.FindObjectByName("Gun")->GetComponent<Renderer>(), nullptr);
    EXPECT_EQ(drawn.frame->gameObject().name(), "Player");
    EXPECT_EQ(drawn.shape.kind, ColliderShape::Kind::Capsule);
}

}  // namespace
}  // namespace engine
