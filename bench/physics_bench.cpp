// Physics queries and steps in a scene the size of a full level set: 24 rooms of level geometry
// (triangle meshes and static boxes) and 200 moving bodies.
//   BM_RaycastsEngineVsBullet / BM_SphereCastsEngineVsBullet: the same queries through the engine
//     (Physics::Raycast, Physics::SphereCast) and straight to Bullet, timed in one run; the
//     "ratio" counter is engine time over Bullet time (goal: at most 1.2).
//   BM_PhysicsStep: one fixed step of the engine's physics world with every body moving.
//   BM_ReposeDeepVsFlat: a fixed step that re-poses 1,000 moved colliders at the roots, and the
//     same with each collider four levels down a hierarchy, timed in one run; "ratio" is deep over
//     flat (goal: at most 1.5).
//   BM_SyncUnmovedDeep: bringing the world to the transforms of that deep field when none moved.
#include <benchmark/benchmark.h>

#include "PairTiming.h"
#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletAccess.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

namespace engine::bench {
namespace {

constexpr int kRoomsAcross = 6, kRoomsDeep = 4;
constexpr float kRoomSize = 12, kRoomHeight = 4;
constexpr int kTiles = 6;  // quads along a floor or wall edge
constexpr int kBodies = 200;
constexpr int kRays = 10000, kSphereCasts = 1000;
constexpr float kQueryLength = 30, kSphereRadius = 0.3f;

// A room: tiled floor and ceiling, four tiled walls; a doorway is the gap the tiles leave.
void AddQuadGrid(std::vector<Vector3>& vertices, std::vector<int>& triangles, Vector3 corner, Vector3 along, Vector3 up,
                 int across, int high) {
    const int first = int(vertices.size());
    for (int j = 0; j <= high; ++j) {
        for (int i = 0; i <= across; ++i) {
            vertices.push_back(corner + along * (float(i) / float(across)) + up * (float(j) / float(high)));
        }
    }
    for (int j = 0; j < high; ++j) {
        for (int i = 0; i < across; ++i) {
            if (j == 0 && i == across / 2) continue;  // the doorway
            const int a = first + j * (across + 1) + i, b = a + 1, c = a + across + 1, d = c + 1;
            triangles.insert(triangles.end(), {a, c, d, a, d, b});
        }
    }
}

struct Level {
    Engine engine{7};
    std::vector<Rigidbody*> bodies;
    std::vector<Vector3> rayOrigins, rayDirections, sphereOrigins, sphereDirections;
    int triangles = 0;

    Level() {
        Random& random = engine.random();
        for (int x = 0; x < kRoomsAcross; ++x) {
            for (int z = 0; z < kRoomsDeep; ++z) AddRoom(Vector3{float(x), 0, float(z)} * kRoomSize, random);
        }
        for (int i = 0; i < kBodies; ++i) AddBody(i, random);
        for (int i = 0; i < kRays; ++i) {
            rayOrigins.push_back(InsideSomeRoom(random));
            rayDirections.push_back(random.onUnitSphere());
        }
        for (int i = 0; i < kSphereCasts; ++i) {
            sphereOrigins.push_back(InsideSomeRoom(random));
            sphereDirections.push_back(random.onUnitSphere());
        }
        engine.Step();  // first hooks, one sync
    }

    void AddRoom(Vector3 origin, Random& random) {
        std::vector<Vector3> vertices;
        std::vector<int> indices;
        const float s = kRoomSize, h = kRoomHeight;
        AddQuadGrid(vertices, indices, {0, 0, 0}, {s, 0, 0}, {0, 0, s}, kTiles, kTiles);  // floor
        AddQuadGrid(vertices, indices, {0, h, 0}, {s, 0, 0}, {0, 0, s}, kTiles, kTiles);  // ceiling
        AddQuadGrid(vertices, indices, {0, 0, 0}, {s, 0, 0}, {0, h, 0}, kTiles, 2);       // walls
        AddQuadGrid(vertices, indices, {0, 0, s}, {s, 0, 0}, {0, h, 0}, kTiles, 2);
        AddQuadGrid(vertices, indices, {0, 0, 0}, {0, 0, s}, {0, h, 0}, kTiles, 2);
        AddQuadGrid(vertices, indices, {s, 0, 0}, {0, 0, s}, {0, h, 0}, kTiles, 2);
        GameObject& room = engine.CreateObject("Room");
        room.transform().SetPosition(origin);
        triangles += int(indices.size() / 3);
        room.AddComponent<MeshCollider>().SetMesh(std::move(vertices), std::move(indices));
        for (int i = 0; i < 6; ++i) {  // crates and pillars
            GameObject& prop = engine.CreateObject("Prop", &room.transform());
            prop.transform().SetLocalPosition({random.Range(1.5f, s - 1.5f), 0.75f, random.Range(1.5f, s - 1.5f)});
            prop.transform().SetLocalEulerAngles({0, random.Range(0.0f, 90.0f), 0});
            prop.AddComponent<BoxCollider>().SetSize({random.Range(0.5f, 1.5f), 1.5f, random.Range(0.5f, 1.5f)});
        }
    }

    void AddBody(int index, Random& random) {
        GameObject& object = engine.CreateObject("Body");
        object.transform().SetPosition(InsideSomeRoom(random));
        if (index % 2 == 0) {
            object.AddComponent<SphereCollider>().SetRadius(0.25f);
        } else {
            object.AddComponent<BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
        }
        auto& body = object.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetCollisionDetectionMode(index % 10 == 0 ? CollisionDetectionMode::Continuous
                                                       : CollisionDetectionMode::Discrete);
        bodies.push_back(&body);
    }

    Vector3 InsideSomeRoom(Random& random) const {
        const int x = random.Range(0, kRoomsAcross), z = random.Range(0, kRoomsDeep);
        return Vector3{float(x) * kRoomSize + random.Range(1.0f, kRoomSize - 1), random.Range(0.5f, kRoomHeight - 0.5f),
                       float(z) * kRoomSize + random.Range(1.0f, kRoomSize - 1)};
    }

    void Kick() {
        for (Rigidbody* body : bodies) body->SetVelocity(engine.random().onUnitSphere() * 5);
    }
};

Level& SharedLevel() {
    static auto level = std::make_unique<Level>();
    return *level;
}

btCollisionWorld& Bullet(Level& level) { return CollisionWorldOf(level.engine.Service<PhysicsWorld>()); }

void Report(benchmark::State& state, double engineSeconds, double bulletSeconds, int queries, int engineHits,
            int bulletHits) {
    const double runs = double(state.iterations());
    state.counters["engine_us"] = engineSeconds / runs * 1e6;
    state.counters["bullet_us"] = bulletSeconds / runs * 1e6;
    state.counters["engine_ns_per_query"] = engineSeconds / runs / queries * 1e9;
    state.counters["ratio"] = engineSeconds / bulletSeconds;
    state.counters["engine_hits"] = engineHits;
    state.counters["bullet_hits"] = bulletHits;
}

void BM_RaycastsEngineVsBullet(benchmark::State& state) {
    Level& level = SharedLevel();
    btCollisionWorld& world = Bullet(level);
    double engineSeconds = 0, bulletSeconds = 0;
    int engineHits = 0, bulletHits = 0;
    for (auto _ : state) {
        engineHits = bulletHits = 0;
        engineSeconds += Seconds([&] {
            RaycastHit hit;
            for (int i = 0; i < kRays; ++i) {
                engineHits +=
                    Physics::Raycast(level.rayOrigins[size_t(i)], level.rayDirections[size_t(i)], hit, kQueryLength);
            }
        });
        bulletSeconds += Seconds([&] {
            for (int i = 0; i < kRays; ++i) {
                const btVector3 from = ToBullet(level.rayOrigins[size_t(i)]);
                const btVector3 to = from + ToBullet(level.rayDirections[size_t(i)]) * kQueryLength;
                btCollisionWorld::ClosestRayResultCallback callback(from, to);
                world.rayTest(from, to, callback);
                bulletHits += callback.hasHit();
            }
        });
    }
    Report(state, engineSeconds, bulletSeconds, kRays, engineHits, bulletHits);
}
BENCHMARK(BM_RaycastsEngineVsBullet)->Unit(benchmark::kMillisecond);

void BM_SphereCastsEngineVsBullet(benchmark::State& state) {
    Level& level = SharedLevel();
    btCollisionWorld& world = Bullet(level);
    const btSphereShape sphere(kSphereRadius);
    const btQuaternion still = btQuaternion::getIdentity();
    double engineSeconds = 0, bulletSeconds = 0;
    int engineHits = 0, bulletHits = 0;
    for (auto _ : state) {
        engineHits = bulletHits = 0;
        engineSeconds += Seconds([&] {
            RaycastHit hit;
            for (int i = 0; i < kSphereCasts; ++i) {
                engineHits += Physics::SphereCast(level.sphereOrigins[size_t(i)], kSphereRadius,
                                                  level.sphereDirections[size_t(i)], hit, kQueryLength);
            }
        });
        bulletSeconds += Seconds([&] {
            for (int i = 0; i < kSphereCasts; ++i) {
                const btVector3 from = ToBullet(level.sphereOrigins[size_t(i)]);
                const btVector3 to = from + ToBullet(level.sphereDirections[size_t(i)]) * kQueryLength;
                btCollisionWorld::ClosestConvexResultCallback callback(from, to);
                world.convexSweepTest(&sphere, btTransform(still, from), btTransform(still, to), callback);
                bulletHits += callback.hasHit();
            }
        });
    }
    Report(state, engineSeconds, bulletSeconds, kSphereCasts, engineHits, bulletHits);
}
BENCHMARK(BM_SphereCastsEngineVsBullet)->Unit(benchmark::kMillisecond);

// Each step benchmark gets its own copy of the level (the same seed makes the same level).
void BM_PhysicsStep(benchmark::State& state) {
    auto owned = std::make_unique<Level>();
    Level& level = *owned;
    PhysicsWorld& physics = level.engine.Service<PhysicsWorld>();
    level.Kick();
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 50 == 0) {  // keep them moving: walls and each other slow them down
            state.PauseTiming();
            level.Kick();
            state.ResumeTiming();
        }
        physics.FixedStep(0.02f);
    }
    state.counters["bodies"] = kBodies;
    state.counters["colliders"] = physics.colliderCount();
    state.counters["triangles"] = level.triangles;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// The same step in Bullet alone, for scale: what the engine adds is syncing and messages.
void BM_BulletStepAlone(benchmark::State& state) {
    auto owned = std::make_unique<Level>();
    Level& level = *owned;
    auto& world = static_cast<btDiscreteDynamicsWorld&>(Bullet(level));
    level.Kick();
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 50 == 0) {
            state.PauseTiming();
            level.Kick();
            state.ResumeTiming();
        }
        world.stepSimulation(0.02f, 0);
    }
}
BENCHMARK(BM_BulletStepAlone)->Unit(benchmark::kMicrosecond);

// 1,000 box colliders in a grid, each `depth` levels below a root; the parents turn and scale a
// little so the world pose really composes.
struct ColliderField {
    Engine engine{3};
    std::vector<Transform*> moved;

    explicit ColliderField(int depth) {
        for (int i = 0; i < 1000; ++i) {
            Transform* parent = nullptr;
            for (int level = 0; level < depth; ++level) {
                GameObject& link = engine.CreateObject("Link", parent);
                link.transform().SetLocalPosition({level == 0 ? float(i % 40) * 3 : 0.1f, 0, level == 0 ? float(i / 40) * 3 : 0});
                link.transform().SetLocalEulerAngles({0, 2.0f * float(level), 0});
                link.transform().SetLocalScale({1.01f, 1, 1});
                parent = &link.transform();
            }
            GameObject& box = engine.CreateObject("Box", parent);
            if (!parent) box.transform().SetLocalPosition({float(i % 40) * 3, 0, float(i / 40) * 3});
            box.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
            moved.push_back(&box.transform());
        }
        engine.Step();
    }

    void MoveAndStep(PhysicsWorld& physics, float offset) {
        for (Transform* box : moved) {
            Vector3 at = box->localPosition();
            at.y = offset;
            box->SetLocalPosition(at);
        }
        physics.FixedStep(0.02f);
    }
};

void BM_ReposeDeepVsFlat(benchmark::State& state) {
    ColliderField flat(0), deep(4);
    PhysicsWorld& flatPhysics = flat.engine.Service<PhysicsWorld>();
    PhysicsWorld& deepPhysics = deep.engine.Service<PhysicsWorld>();
    double flatSeconds = 0, deepSeconds = 0;
    int round = 0;
    for (auto _ : state) {
        const float offset = float(++round % 2) * 0.01f;
        flatSeconds += Seconds([&] { flat.MoveAndStep(flatPhysics, offset); });
        deepSeconds += Seconds([&] { deep.MoveAndStep(deepPhysics, offset); });
    }
    ReportPair(state, "flat", flatSeconds, "deep", deepSeconds);
}
BENCHMARK(BM_ReposeDeepVsFlat)->Unit(benchmark::kMicrosecond);

// The same deep field bringing the world to its transforms when none of them moved, as most of
// a level's colliders do not from one sync to the next: what is left is a check per collider.
void BM_SyncUnmovedDeep(benchmark::State& state) {
    ColliderField deep(4);
    PhysicsWorld& physics = deep.engine.Service<PhysicsWorld>();
    for (auto _ : state) physics.SyncTransforms();
    state.SetItemsProcessed(state.iterations() * int64_t(deep.moved.size()));
}
BENCHMARK(BM_SyncUnmovedDeep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::bench
BENCHMARK_MAIN();
