/*
 * Answers a repeated sphere cast by comparing snapshots of its candidates. Keep runs Describe over
 * them and stores a Candidate and a Part for each at the same index; Recall describes the present
 * candidates afresh and compares both field by field, in order. One question is held at a time,
 * and valid_ guards it.
 */
#include "platform/physics/SphereCastMemory.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsState.h"

namespace engine {

// On false the outputs may be partly filled; Recall then misses and Keep leaves nothing to recall.
bool SphereCastMemory::Describe(const btCollisionObject* object, Candidate& candidate, Part& part) {
    const ColliderSlot* slot = nullptr;
    if (const BodySlot* body = BodySlotOf(object)) {
        // A body of several colliders is searched through a tree of its own, whose order of ties
        // follows how its children moved: only a body of one collider is remembered.
        if (body->children.size() != 1) return false;
        slot = body->children.front();
        part.pose = slot->pose;
    } else {
        slot = ColliderSlotOf(object, -1);
        if (!slot) return false;
        part.pose = object->getWorldTransform();
    }
    part.slot = slot;
    part.layer = slot->collider->gameObject().layer();
    part.trigger = slot->trigger;
    const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (!proxy) return false;
    candidate.object = object;
    candidate.proxyId = proxy->m_uniqueId;
    candidate.shape = object->getCollisionShape();
    // A compound's children can change while its address stays the same, so its revision is
    // compared too.
    candidate.shapeRevision =
        candidate.shape->isCompound() ? static_cast<const btCompoundShape*>(candidate.shape)->getUpdateRevision() : 0;
    candidate.pose = object->getWorldTransform();
    return true;
}

// Poses are compared exactly, so even the smallest movement counts as a change.
bool SphereCastMemory::Same(const Candidate& a, const Candidate& b) {
    return a.object == b.object && a.proxyId == b.proxyId && a.shape == b.shape &&
           a.shapeRevision == b.shapeRevision && a.pose == b.pose;
}

bool SphereCastMemory::Same(const Part& a, const Part& b) {
    return a.slot == b.slot && a.pose == b.pose && a.layer == b.layer && a.trigger == b.trigger;
}

bool SphereCastMemory::Recall(const Question& question, const std::vector<btCollisionObject*>& candidates,
                              Outcome& outcome) const {
    if (!valid_ || candidates.size() != candidates_.size()) return false;
    if (!(question.from == question_.from) || !(question.to == question_.to) || question.radius != question_.radius ||
        question.mask != question_.mask || question.triggers != question_.triggers) {
        return false;
    }
    Candidate candidate;
    Part part;
    for (size_t i = 0; i < candidates.size(); ++i) {
        // A proxy that still has the id it had is the same proxy of the same object.
        if (candidates[i] != candidates_[i].object) return false;
        if (!Describe(candidates[i], candidate, part) || !Same(candidate, candidates_[i]) || !Same(part, parts_[i])) {
            return false;
        }
    }
    // Written only on a full match, so a miss leaves the caller's outcome untouched.
    outcome = outcome_;
    return true;
}

void SphereCastMemory::Keep(const Question& question, const std::vector<btCollisionObject*>& candidates,
                            const Outcome& outcome) {
    // Cleared first because the loop overwrites entries in place: if the third of five candidates
    // can't be described, only the first two are new, and Recall must not match that mix.
    valid_ = false;
    candidates_.resize(candidates.size());
    parts_.resize(candidates.size());
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (!Describe(candidates[i], candidates_[i], parts_[i])) return;
    }
    question_ = question;
    outcome_ = outcome;
    valid_ = true;
}

}  // namespace engine
