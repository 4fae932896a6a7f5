#pragma once
#include <cstdint>

namespace engine {

// Counts changes of parent among scene objects (of every engine), so that what depends only on the
// hierarchy above an object (which body carries a collider) is looked at again only once it moved.
class HierarchyChanges {
public:
    HierarchyChanges() = delete;
    static uint64_t count() { return count_; }
    static void Note() { ++count_; }

private:
    static inline uint64_t count_ = 0;
};

// Counts changes of layer among scene objects (of every engine), so that what is filed by layer
// (the physics queries' index) is filed again only once a layer changed.
class LayerChanges {
public:
    LayerChanges() = delete;
    static uint64_t count() { return count_; }
    static void Note() { ++count_; }

private:
    static inline uint64_t count_ = 0;
};

// Counts colliders joining and leaving a physics world (of every engine), so that what depends only
// on which colliders are in the world (the nav mesh's static geometry) is looked at again only once
// that changed.
class ColliderSetChanges {
public:
    ColliderSetChanges() = delete;
    static uint64_t count() { return count_; }
    static void Note() { ++count_; }

private:
    static inline uint64_t count_ = 0;
};

}  // namespace engine
