// Navigation costs in a level-sized room: baking, planning a path, a frame of walking agents,
// and the per-frame check for a changed level.
//   BM_Bake: what a rebake of geometry the engine has met before costs (its mesh is found in memory).
//   BM_FirstMeetingOfALevel/baked:0|1: the level's mesh baked by Recast, against read from a file
//     of baked meshes (what the game does for a shipped level entered the first time).
//   BM_FrameOfHeldAgents: agents with a path held at their objects every frame, as stopped enemies
//     are once a level is over; against BM_FrameOfWalkingAgents.
//   BM_StaticGeometryWatch against BM_StaticGeometryKey: the per-frame check while nothing changes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshCache.h"
#include "platform/navigation/NavMeshFile.h"
#include "platform/navigation/NavMeshServer.h"
#include "platform/navigation/StaticGeometry.h"
#include "platform/navigation/StaticGeometryWatch.h"
#include "platform/physics/BoxCollider.h"

namespace engine::bench {
namespace {

void AddBlock(Engine& engine, Transform& level, Vector3 center, Vector3 size) {
    GameObject& object = engine.CreateObject("Block", &level);
    object.transform().SetPosition(center);
    object.AddComponent<BoxCollider>().SetSize(size);
}

// A 60 x 60 floor with `crates` crates in rows across it (at least 100 blocks of clutter is
// plenty for a level of this game).
void BuildLevel(Engine& engine, int crates) {
    GameObject& level = engine.CreateObject("Level");
    AddBlock(engine, level.transform(), {0, -0.1f, 0}, {60, 0.2f, 60});
    const int perRow = 10;
    for (int i = 0; i < crates; ++i) {
        const float x = -25 + 5.5f * float(i % perRow);
        const float z = -25 + 5.5f * float(i / perRow % perRow);
        AddBlock(engine, level.transform(), {x, 1, z + 0.1f * float(i / 100)}, {2, 2, 2});
    }
}

void BM_Bake(benchmark::State& state) {
    Engine engine;
    engine.LoadScene([&](Engine& e) { BuildLevel(e, int(state.range(0))); });
    NavMeshServer& server = engine.Service<NavMeshServer>();
    for (auto _ : state) server.Rebake();
    state.counters["polygons"] = float(server.navMesh().polygonCount());
}
BENCHMARK(BM_Bake)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_FirstMeetingOfALevel(benchmark::State& state) {
    Engine engine;
    engine.LoadScene([&](Engine& e) { BuildLevel(e, 100); });
    NavMeshGeometry geometry;
    GatherStaticGeometry(engine, geometry);
    const NavMeshBuildSettings settings;
    const std::string input = NavMeshCache::InputOf(geometry, settings);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "stillshot-nav-bench";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / (NavMeshFile::NameOf(input) + ".navmesh"), std::ios::binary)
        << NavMeshFile::Encode(input, NavMesh::Bake(geometry, settings)->tileData());
    const bool baked = state.range(0) != 0;
    int polygons = 0;
    for (auto _ : state) {
        const auto mesh = baked ? NavMeshFile::Load(folder, input, settings) : NavMesh::Bake(geometry, settings);
        polygons = mesh ? mesh->polygonCount() : -1;
    }
    state.counters["polygons"] = float(polygons);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FirstMeetingOfALevel)->ArgName("baked")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The game sets each chasing enemy's destination every frame.
void BM_SetDestinationAcrossTheLevel(benchmark::State& state) {
    Engine engine;
    NavMeshAgent* agent = nullptr;
    engine.LoadScene([&](Engine& e) {
        BuildLevel(e, 100);
        GameObject& walker = e.CreateObject("Walker");
        walker.transform().SetPosition({-28, 0, -28});
        agent = &walker.AddComponent<NavMeshAgent>();
    });
    engine.Step();
    for (auto _ : state) {
        benchmark::DoNotOptimize(agent->SetDestination({28, 0, 28}));
        benchmark::DoNotOptimize(agent->remainingDistance());
    }
}
BENCHMARK(BM_SetDestinationAcrossTheLevel)->Unit(benchmark::kMicrosecond);

void BM_FrameOfWalkingAgents(benchmark::State& state) {
    const int agentCount = int(state.range(0));
    Engine engine;
    std::vector<NavMeshAgent*> agents;
    engine.LoadScene([&](Engine& e) {
        BuildLevel(e, 100);
        for (int i = 0; i < agentCount; ++i) {
            GameObject& walker = e.CreateObject("Walker" + std::to_string(i));
            walker.transform().SetPosition({-28, 0, -28 + 2.5f * float(i)});
            agents.push_back(&walker.AddComponent<NavMeshAgent>());
        }
    });
    engine.Step();
    int frame = 0;
    for (auto _ : state) {
        // Turn them round now and then so that they keep walking.
        if (frame++ % 300 == 0) {
            const float x = (frame / 300) % 2 ? -28.0f : 28.0f;
            for (int i = 0; i < agentCount; ++i) agents[i]->SetDestination({x, 0, -28 + 2.5f * float(i)});
        }
        engine.Step();
    }
}
BENCHMARK(BM_FrameOfWalkingAgents)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_FrameOfHeldAgents(benchmark::State& state) {
    const int agentCount = int(state.range(0));
    Engine engine;
    std::vector<NavMeshAgent*> agents;
    engine.LoadScene([&](Engine& e) {
        BuildLevel(e, 100);
        for (int i = 0; i < agentCount; ++i) {
            GameObject& walker = e.CreateObject("Walker" + std::to_string(i));
            walker.transform().SetPosition({-28, 0, -28 + 2.5f * float(i)});
            agents.push_back(&walker.AddComponent<NavMeshAgent>());
        }
    });
    engine.Step();
    for (int i = 0; i < agentCount; ++i) {
        agents[i]->SetDestination({28, 0, -28 + 2.5f * float(i)});
        agents[i]->SetUpdatePosition(false);
    }
    for (auto _ : state) {
        for (NavMeshAgent* agent : agents) agent->SetNextPosition(agent->transform().position());
        engine.Step();
    }
}
BENCHMARK(BM_FrameOfHeldAgents)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_StaticGeometryWatch(benchmark::State& state) {
    Engine engine;
    engine.LoadScene([&](Engine& e) { BuildLevel(e, int(state.range(0))); });
    StaticGeometryWatch watch;
    for (auto _ : state) benchmark::DoNotOptimize(watch.Key(engine, true));
}
BENCHMARK(BM_StaticGeometryWatch)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_StaticGeometryKey(benchmark::State& state) {
    Engine engine;
    engine.LoadScene([&](Engine& e) { BuildLevel(e, int(state.range(0))); });
    for (auto _ : state) benchmark::DoNotOptimize(StaticGeometryKey(engine));
}
BENCHMARK(BM_StaticGeometryKey)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::bench

BENCHMARK_MAIN();
