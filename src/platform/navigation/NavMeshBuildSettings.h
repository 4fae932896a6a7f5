#pragma once

namespace engine {

// The walker the nav mesh is baked for, and the voxel grid the bake works on.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;     // the mesh keeps this far from walls
    float agentHeight = 2.0f;     // clearance needed under ceilings
    float agentMaxClimb = 0.4f;   // highest step walked onto
    float agentMaxSlope = 45.0f;  // steepest walkable ground, degrees
    float cellSize = 0.5f / 3;    // horizontal voxel size: a third of the default radius
    float cellHeight = 0.5f / 6;  // vertical voxel size
};

}  // namespace engine
