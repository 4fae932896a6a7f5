// Trigger and collision messages from the contacts of the step just taken.
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsState.h"

namespace engine {
namespace {

// How close counts as touching when a pair starts: triggers need real overlap; solids get a
// little slack for resting contacts. A pair in touch stays so while Bullet keeps any point.
constexpr float kTriggerTouch = 0;
constexpr float kCollisionTouch = 0.005f;

using Contact = ContactRecord;

struct Event {
    ContactPair pair;
    enum Kind { TriggerEnter, TriggerExit, CollisionEnter } kind;
    std::vector<Contact> contacts;  // collisions only
};

void GatherContacts(PhysicsState& state, std::vector<Contact>& out) {
    const int manifolds = state.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = state.dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            const ColliderSlot* a = ColliderSlotOf(manifold->getBody0(), point.m_index0);
            const ColliderSlot* b = ColliderSlotOf(manifold->getBody1(), point.m_index1);
            if (!a || !b || a == b) continue;
            const btVector3 middle = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5);
            out.push_back({ContactPair::Of(*a, *b), a->trigger || b->trigger, a->serial, ToEngine(middle),
                           ToEngine(point.m_normalWorldOnB), float(point.getDistance())});
        }
    }
    const auto byPair = [](const Contact& x, const Contact& y) { return x.pair < y.pair; };
    // Often they come in order already, which a stable sort would keep as it is.
    if (!std::is_sorted(out.begin(), out.end(), byPair)) std::stable_sort(out.begin(), out.end(), byPair);
}

bool Holds(const std::vector<ContactPair>& sorted, const ContactPair& pair) {
    return std::binary_search(sorted.begin(), sorted.end(), pair);
}

void SortUnique(std::vector<ContactPair>& pairs) {
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

// Works out the new contact state and what changed, and makes it the state.
std::vector<Event> TakeEvents(PhysicsState& state) {
    // The lists are the state's, kept between steps for their storage.
    std::vector<Contact>& contacts = state.gathered;
    contacts.clear();
    contacts.swap(state.swept);
    GatherContacts(state, contacts);
    std::vector<ContactPair>& triggers = state.nextTriggerPairs;
    std::vector<ContactPair>& collisions = state.nextCollisionPairs;
    triggers.clear();
    collisions.clear();
    std::vector<Event> collisionEvents;
    for (size_t first = 0; first < contacts.size();) {
        size_t end = first;
        float nearest = SIMD_INFINITY;
        while (end < contacts.size() && contacts[end].pair == contacts[first].pair) {
            nearest = std::min(nearest, contacts[end].distance);
            ++end;
        }
        const Contact& head = contacts[first];
        const bool trigger = head.trigger;
        const bool was = Holds(trigger ? state.triggerPairs : state.collisionPairs, head.pair);
        if (was || nearest <= (trigger ? kTriggerTouch : kCollisionTouch)) {
            (trigger ? triggers : collisions).push_back(head.pair);
            if (!trigger && !was) {
                collisionEvents.push_back({head.pair, Event::CollisionEnter, {}});
                collisionEvents.back().contacts.assign(contacts.begin() + long(first), contacts.begin() + long(end));
            }
        }
        first = end;
    }
    SortUnique(triggers);
    std::vector<Event> events;
    for (const ContactPair& pair : triggers) {
        if (!Holds(state.triggerPairs, pair)) events.push_back({pair, Event::TriggerEnter, {}});
    }
    for (const ContactPair& pair : state.triggerPairs) {
        if (!Holds(triggers, pair)) events.push_back({pair, Event::TriggerExit, {}});
    }
    for (Event& event : collisionEvents) events.push_back(std::move(event));
    state.triggerPairs.swap(triggers);
    state.collisionPairs.swap(collisions);  // already in pair order
    return events;
}

// The collider behind a handle, if it is still in the world.
Collider* Live(Engine& engine, Handle id) {
    auto* collider = static_cast<Collider*>(engine.FindComponent(id));
    return collider && SlotAccess::Of(*collider) ? collider : nullptr;
}

// Every component of the collider's object, and of its body's object when that is another,
// hears the message; disabled components too, so they can react by enabling themselves.
template <class Deliver>
void Tell(Engine& engine, Collider& receiver, Deliver deliver) {
    GameObject* objects[2] = {&receiver.gameObject(), nullptr};
    if (Rigidbody* body = receiver.attachedRigidbody(); body && &body->gameObject() != objects[0]) {
        objects[1] = &body->gameObject();
    }
    std::vector<Handle> listeners;
    for (GameObject* object : objects) {
        if (!object || !object->activeInHierarchy()) continue;
        listeners.clear();
        for (const auto& component : object->components()) listeners.push_back(component->id());
        for (Handle id : listeners) {
            if (Component* component = engine.FindComponent(id)) deliver(*component);
        }
    }
}

Vector3 VelocityOf(const ColliderSlot* slot) {
    if (!slot || !slot->body) return Vector3::zero();
    const BodySlot& body = *slot->body;
    return ToEngine(body.kinematic ? body.body->getLinearVelocity() : body.velocityBeforeStep);
}

// The collision as `self` hears it.
Collision Describe(const Event& event, Collider& self, Collider& other) {
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    collision.gameObject = collision.rigidbody ? &collision.rigidbody->gameObject() : &other.gameObject();
    collision.transform = &collision.gameObject->transform();
    const ColliderSlot* selfSlot = SlotAccess::Of(self);
    const ColliderSlot* otherSlot = SlotAccess::Of(other);
    // Both are in the world: Dispatch checked.
    collision.relativeVelocity = VelocityOf(otherSlot) - VelocityOf(selfSlot);
    for (const Contact& contact : event.contacts) {
        const bool selfIsFirst = contact.serialOfFirst == selfSlot->serial;
        ContactPoint made;
        made.point = contact.point;
        made.normal = selfIsFirst ? contact.normalOnSecond : -contact.normalOnSecond;
        made.thisCollider = &self;
        made.otherCollider = &other;
        made.separation = contact.distance;
        collision.contacts.push_back(made);
    }
    return collision;
}

void Dispatch(Engine& engine, const Event& event) {
    Collider* first = Live(engine, event.pair.colliderA);
    Collider* second = Live(engine, event.pair.colliderB);
    if (!first || !second) return;
    switch (event.kind) {
        case Event::TriggerEnter:
        case Event::TriggerExit: {
            const bool enter = event.kind == Event::TriggerEnter;
            auto tell = [&](Collider& receiver, Handle otherId) {
                Collider* other = Live(engine, otherId);
                if (!other || !SlotAccess::Of(receiver)) return;
                Tell(engine, receiver, [&](Component& component) {
                    if (enter)
                        component.OnTriggerEnter(*other);
                    else
                        component.OnTriggerExit(*other);
                });
            };
            tell(*first, event.pair.colliderB);
            if ((second = Live(engine, event.pair.colliderB))) tell(*second, event.pair.colliderA);
            return;
        }
        case Event::CollisionEnter: {
            const Collision forFirst = Describe(event, *first, *second);
            const Collision forSecond = Describe(event, *second, *first);
            Tell(engine, *first, [&](Component& component) { component.OnCollisionEnter(forFirst); });
            if (Live(engine, event.pair.colliderB) && Live(engine, event.pair.colliderA)) {
                Tell(engine, *second, [&](Component& component) { component.OnCollisionEnter(forSecond); });
            }
            return;
        }
    }
}

}  // namespace

void SendContacts(PhysicsState& state, Engine& engine) {
    // The state is settled before any message, so colliders that leave during one are forgotten.
    const std::vector<Event> events = TakeEvents(state);
    for (const Event& event : events) Dispatch(engine, event);
}

void ForgetContacts(PhysicsState& state, uint64_t serial) {
    auto names = [serial](const ContactPair& pair) { return pair.serialA == serial || pair.serialB == serial; };
    std::erase_if(state.triggerPairs, names);
    std::erase_if(state.collisionPairs, names);
    std::erase_if(state.swept, [&](const ContactRecord& record) { return names(record.pair); });
}

}  // namespace engine
