#pragma once

namespace engine {

// Told when a transform's placement changes in a way its own object's layout depends on: its
// local position was set, it moved under another parent, or its object became active.
class TransformWatcher {
public:
    enum class Change { Position, Parent, Activated };
    virtual void PlacementChanged(Change change) = 0;

protected:
    ~TransformWatcher() = default;
};

}  // namespace engine
