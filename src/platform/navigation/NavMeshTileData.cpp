// A nav mesh made from one Detour tile, as a bake makes it or a file of baked meshes gives it back.
#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/navigation/NavMeshDetour.h"

namespace engine {
namespace {

[[noreturn]] void Refuse(const std::string& reason) { throw std::runtime_error("Detour tile data: " + reason); }

size_t Block(size_t itemSize, int count) { return size_t(dtAlign4(int(itemSize * size_t(count)))); }

// Detour lays a tile out from the counts in its header and reads it without checking them
// against the data's size: data whose counts do not add up to its size is refused here.
dtMeshHeader CheckedHeader(std::string_view data) {
    dtMeshHeader header;
    if (data.size() < sizeof(header)) Refuse(std::to_string(data.size()) + " bytes is too short for a tile header");
    std::memcpy(&header, data.data(), sizeof(header));
    if (header.magic != DT_NAVMESH_MAGIC) Refuse("not a Detour tile (wrong magic number)");
    if (header.version != DT_NAVMESH_VERSION) Refuse("tile format version " + std::to_string(header.version));
    constexpr int kMaxCount = 1 << 24;
    for (const int count : {header.polyCount, header.vertCount, header.maxLinkCount, header.detailMeshCount,
                            header.detailVertCount, header.detailTriCount, header.bvNodeCount, header.offMeshConCount}) {
        if (count < 0 || count > kMaxCount) Refuse("a count of " + std::to_string(count) + " in the tile header");
    }
    if (header.polyCount == 0) Refuse("a tile without polygons");
    const size_t expected = Block(sizeof(dtMeshHeader), 1) + Block(sizeof(float) * 3, header.vertCount) +
                            Block(sizeof(dtPoly), header.polyCount) + Block(sizeof(dtLink), header.maxLinkCount) +
                            Block(sizeof(dtPolyDetail), header.detailMeshCount) +
                            Block(sizeof(float) * 3, header.detailVertCount) + Block(4, header.detailTriCount) +
                            Block(sizeof(dtBVNode), header.bvNodeCount) +
                            Block(sizeof(dtOffMeshConnection), header.offMeshConCount);
    if (expected != data.size()) {
        Refuse(std::to_string(data.size()) + " bytes where the tile header counts " + std::to_string(expected));
    }
    return header;
}

}  // namespace

std::unique_ptr<NavMesh> NavMesh::FromTileData(std::string_view data, const NavMeshBuildSettings& settings) {
    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    if (data.empty()) return std::make_unique<NavMesh>(std::move(impl));
    const dtMeshHeader header = CheckedHeader(data);
    impl->tileData = std::string(data);
    // Detour links polygons inside the data it is given, and frees it with the mesh.
    auto* linked = static_cast<unsigned char*>(dtAlloc(int(data.size()), DT_ALLOC_PERM));
    if (!linked) Refuse("out of memory");
    std::memcpy(linked, data.data(), data.size());
    impl->mesh = dtAllocNavMesh();
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(linked, int(data.size()), DT_TILE_FREE_DATA))) {
        dtFree(linked);
        Refuse("Detour would not make a nav mesh of it");
    }
    impl->query = dtAllocNavMeshQuery();
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, kQueryNodes))) Refuse("Detour query");
    impl->filter.setIncludeFlags(kWalkableFlag);
    impl->polygonCount = header.polyCount;
    return std::make_unique<NavMesh>(std::move(impl));
}

std::string NavMesh::tileData() const { return impl_->tileData; }

}  // namespace engine
