#pragma once
// Platform-internal: the outcome of the latest short sphere cast, kept to answer it again.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace engine {

struct ColliderSlot;

// A character standing still asks the same sphere cast every frame. Asked from the same place,
// the same way, with the broadphase offering the same candidates in the same order, Bullet's sweep
// gives the same hit as long as every candidate is as it was: the same proxy, shape and pose, the
// same poses of its colliders in its body and the same layers and trigger flags, which decide what
// the cast accepts. Then the sweep need not be made again.
class SphereCastMemory {
public:
    struct Question {
        btVector3 from, to;
        btScalar radius = 0;
        uint32_t mask = 0;
        bool triggers = false;
    };
    struct Outcome {
        const ColliderSlot* best = nullptr;
        btScalar fraction = 1;
        btVector3 point{0, 0, 0}, normal{0, 0, 0};
    };

    // The kept outcome, when the question and its candidates are as they were.
    bool Recall(const Question& question, const std::vector<btCollisionObject*>& candidates, Outcome& outcome) const;
    void Keep(const Question& question, const std::vector<btCollisionObject*>& candidates, const Outcome& outcome);

private:
    // What the sweep and the cast's filter see of a candidate's collider.
    struct Part {
        const ColliderSlot* slot = nullptr;
        btTransform pose;  // in its body; its object's own pose otherwise
        int layer = 0;
        bool trigger = false;
    };
    struct Candidate {
        const btCollisionObject* object = nullptr;
        int proxyId = 0;
        const btCollisionShape* shape = nullptr;
        int shapeRevision = 0;
        btTransform pose;
    };

    static bool Describe(const btCollisionObject* object, Candidate& candidate, Part& part);
    static bool Same(const Candidate& a, const Candidate& b);
    static bool Same(const Part& a, const Part& b);

    bool valid_ = false;
    Question question_;
    std::vector<Candidate> candidates_;
    std::vector<Part> parts_;  // one per candidate
    Outcome outcome_;
};

}  // namespace engine
