// A cast answered from the cast memory is answered exactly as Bullet answers it: asked again it
// tells the same hit bit for bit, and any change to what the answer depends on is cast anew.
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/BulletAccess.h"
#include "platform/physics/ConvexCastMemory.h"

namespace engine::testing {
namespace {

btTransform At(btScalar x, btScalar y, btScalar z) { return btTransform(btQuaternion::getIdentity(), {x, y, z}); }

// Compares x, y and z byte for byte, so even 0 and -0 count as different. The fourth float of a
// btVector3 is left out, as it is no part of the direction or point.
bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

// A box whose top is at 0, a capsule swept down onto it and a ray down onto it.
struct Scene {
    // The target object keeps a bare pointer to its shape, so both shapes are members declared
    // ahead of it and outlive it.
    btBoxShape box{btVector3(2, 0.5f, 2)};
    btSphereShape ball{0.5f};
    std::unique_ptr<btConvexShape> capsule = std::make_unique<btCapsuleShape>(0.3f, 1.0f);
    std::unique_ptr<btCollisionObject> target = std::make_unique<btCollisionObject>();
    // Both casts go 3 units straight down. The capsule reaches 0.8 below its centre (half of 1.0
    // plus the radius 0.3), so it touches the top at about (2 - 0.8) / 3 = 0.4; the ray gets there
    // at 2 / 3.
    btTransform from = At(0.2f, 2, 0.1f), to = At(0.2f, -1, 0.1f);
    // The fraction beyond which hits no longer count; 1 admits the whole cast. At 0.2 neither the
    // sweep's 0.4 nor the ray's 0.667 gets in.
    btScalar closest = 1;
    unsigned flags = 0;

    Scene() { Place(box, At(0, -0.5f, 0)); }

    void Place(btCollisionShape& shape, const btTransform& pose) {
        target->setCollisionShape(&shape);
        target->setWorldTransform(pose);
    }
};

struct Heard {
    bool hit = false;
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0}, point{0, 0, 0};
    const btCollisionObject* object = nullptr;
};

// The ASSERT leaves only this helper, so a test goes on to its next comparison after a mismatch in
// hit.
void ExpectSame(const Heard& memory, const Heard& bullet) {
    ASSERT_EQ(memory.hit, bullet.hit);
    EXPECT_EQ(std::memcmp(&memory.fraction, &bullet.fraction, sizeof(btScalar)), 0);
    EXPECT_TRUE(SameBits(memory.normal, bullet.normal));
    EXPECT_TRUE(SameBits(memory.point, bullet.point));
    EXPECT_EQ(memory.object, bullet.object);
}

// Runs the scene's sweep through the memory, or through Bullet directly when memory is null, with
// an otherwise identical callback. The results are copied out because the callback ends with the
// call.
Heard Sweep(Scene& s, ConvexCastMemory* memory) {
    btCollisionWorld::ClosestConvexResultCallback callback(s.from.getOrigin(), s.to.getOrigin());
    // Set before the cast, since Bullet only accepts hits nearer than this fraction.
    callback.m_closestHitFraction = s.closest;
    if (memory) {
        memory->Sweep(*s.capsule, s.from, s.to, *s.target, callback);
    } else {
        btCollisionWorld::objectQuerySingle(s.capsule.get(), s.from, s.to, s.target.get(), s.target->getCollisionShape(),
                                            s.target->getWorldTransform(), callback, 0);
    }
    return {callback.hasHit(), callback.m_closestHitFraction, callback.m_hitNormalWorld, callback.m_hitPointWorld,
            callback.m_hitCollisionObject};
}

Heard Ray(Scene& s, ConvexCastMemory* memory) {
    btCollisionWorld::ClosestRayResultCallback callback(s.from.getOrigin(), s.to.getOrigin());
    callback.m_closestHitFraction = s.closest;
    // Bullet reads the flags during the cast: for a convex target they choose the algorithm, which
    // may change the last bits of the answer.
    callback.m_flags = s.flags;
    if (memory) {
        memory->Ray(s.from, s.to, *s.target, callback);
    } else {
        btCollisionWorld::rayTestSingle(s.from, s.to, s.target.get(), s.target->getCollisionShape(),
                                        s.target->getWorldTransform(), callback);
    }
    return {callback.hasHit(), callback.m_closestHitFraction, callback.m_hitNormalWorld, callback.m_hitPointWorld,
            callback.m_collisionObject};
}

struct Change {
    const char* name;
    std::function<void(Scene&)> make;
};

// GoogleTest finds this by argument type and prints the name for a failing parameter.
void PrintTo(const Change& c, std::ostream* out) { *out << c.name; }

// Sweeps and rays share one list of changes, so each also meets changes that do not concern it,
// such as a wider capsule for the ray. The answers must agree there too.
class ConvexCastMemoryTest : public ::testing::TestWithParam<Change> {};

TEST_P(ConvexCastMemoryTest, ASweepAskedAgainIsAnsweredAsBulletAnswersIt) {
    Scene scene;
    ConvexCastMemory memory;
    ExpectSame(Sweep(scene, &memory), Sweep(scene, nullptr));
    // The scene must start with a hit, or a change could not be told from a stale answer as
    // easily.
    ASSERT_TRUE(Sweep(scene, nullptr).hit);
    GetParam().make(scene);
    // The first call after the change must not repeat the old answer; the second asks the same
    // again, when the memory has already seen the changed scene.
    ExpectSame(Sweep(scene, &memory), Sweep(scene, nullptr));
    ExpectSame(Sweep(scene, &memory), Sweep(scene, nullptr));
}

TEST_P(ConvexCastMemoryTest, ARayAskedAgainIsAnsweredAsBulletAnswersIt) {
    Scene scene;
    ConvexCastMemory memory;
    ExpectSame(Ray(scene, &memory), Ray(scene, nullptr));
    ASSERT_TRUE(Ray(scene, nullptr).hit);
    GetParam().make(scene);
    ExpectSame(Ray(scene, &memory), Ray(scene, nullptr));
    ExpectSame(Ray(scene, &memory), Ray(scene, nullptr));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ConvexCastMemoryTest,
    ::testing::Values(
        Change{"nothing", [](Scene&) {}},
        Change{"the box sinks", [](Scene& s) { s.target->setWorldTransform(At(0, -0.7f, 0)); }},
        Change{"the box turns",
               [](Scene& s) {
                   // Turning by 0.3 rad about z tilts the top's normal to about (-0.30, 0.96, 0),
                   // so the normal changes along with the fraction.
                   s.target->setWorldTransform(btTransform(btQuaternion(btVector3(0, 0, 1), 0.3f), {0, -0.5f, 0}));
               }},
        Change{"the box is scaled up", [](Scene& s) { s.box.setLocalScaling(btVector3(1, 1.5f, 1)); }},
        Change{"the box's margin grows", [](Scene& s) { s.box.setMargin(0.2f); }},
        Change{"a ball takes the box's place", [](Scene& s) { s.target->setCollisionShape(&s.ball); }},
        Change{"the cast starts lower", [](Scene& s) { s.from = At(0.2f, 1.5f, 0.1f); }},
        Change{"the cast ends sooner", [](Scene& s) { s.to = At(0.2f, 0.5f, 0.1f); }},
        Change{"a closer hit is known already", [](Scene& s) { s.closest = 0.2f; }},
        Change{"the capsule is wider", [](Scene& s) { s.capsule = std::make_unique<btCapsuleShape>(0.45f, 1.0f); }},
        Change{"the capsule lies along x", [](Scene& s) { s.capsule = std::make_unique<btCapsuleShapeX>(0.3f, 1.0f); }},
        Change{"the ray is cast another way",
               [](Scene& s) { s.flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; }},
        // The same shape at the same pose: the hit is the new object's.
        Change{"another object takes the first one's place",
               [](Scene& s) {
                   const btTransform pose = s.target->getWorldTransform();
                   // The new object is made before the old one is freed, so their addresses differ
                   // and the comparison of object pointers can tell them apart.
                   s.target = std::make_unique<btCollisionObject>();
                   s.Place(s.box, pose);
               }}),
    [](const ::testing::TestParamInfo<Change>& param) {
        std::string name = param.param.name;
        // Test names may hold only letters, digits and underscores: "the box's margin grows"
        // becomes the_box_s_margin_grows. Names must stay distinct after this. The cast keeps
        // isalnum defined for negative chars.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// Walking the broadphase as btCollisionWorld::rayTest does, RayTest meets the same objects in the
// same order: every ray ends on the same object with the same numbers, ties between two boxes in
// the same place included, and asked again from memory it still does.
TEST(RayTestTest, HitsWhatTheWorldsOwnRayTestHits) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    btBoxShape box(btVector3(1, 1, 1)), slab(btVector3(4, 0.5f, 4));
    btSphereShape ball(0.7f);
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    // The world holds bare pointers, so each object is allocated on its own and stays put as the
    // vector grows.
    auto add = [&](btCollisionShape& shape, btVector3 at) {
        objects.push_back(std::make_unique<btCollisionObject>());
        objects.back()->setCollisionShape(&shape);
        // The pose goes in before the object joins the world, which works out its broadphase box
        // on joining.
        objects.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world.addCollisionObject(objects.back().get());
    };
    add(slab, {0, -0.5f, 0});
    add(box, {2, 1, 0});
    add(box, {2, 1, 0});  // a twin: which of the two is met depends on the walk's order
    add(ball, {-2, 0.7f, 1});
    add(box, {0, 1, -2.5f});
    world.updateAabbs();

    int hits = 0;
    // The second pass repeats the same 40 rays, so they can be answered from memory.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 40; ++i) {
            const btVector3 from(btScalar(i % 7) - 3, 3, btScalar(i % 5) - 2);
            // Every fourth ray falls straight down, the others slant through to the opposite side.
            // Ray 12 drops from (2, 3, 0) onto the twins' shared top at y = 2, a tie at fraction
            // 0.2; ray 8 drops onto the ball's top at 1.4, fraction 1.6 / 5 = 0.32.
            const btVector3 to = i % 4 == 0 ? btVector3(from.x(), -2, from.z()) : btVector3(-from.x(), -1, -from.z());
            btCollisionWorld::ClosestRayResultCallback own(from, to), ours(from, to);
            world.rayTest(from, to, own);
            RayTest(world, from, to, ours);
            ASSERT_EQ(ours.hasHit(), own.hasHit()) << i;
            if (!own.hasHit()) continue;
            ++hits;
            EXPECT_EQ(ours.m_collisionObject, own.m_collisionObject) << i;
            // Exact equality, with no tolerance.
            EXPECT_EQ(ours.m_closestHitFraction, own.m_closestHitFraction) << i;
            EXPECT_TRUE(SameBits(ours.m_hitNormalWorld, own.m_hitNormalWorld)) << i;
        }
    }
    // Over half of the 80 casts must hit, so that the comparisons above are not mostly skipped.
    EXPECT_GT(hits, 40);
    // The vector is destroyed before the world, whose destructor still visits the objects it
    // holds, so they have to leave it first.
    for (auto& object : objects) world.removeCollisionObject(object.get());
}

}  // namespace
}  // namespace engine::testing
