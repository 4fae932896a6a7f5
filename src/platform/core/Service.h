#pragma once
#include <vector>

namespace engine {

class GameObject;

// A service's place in the frame: in every phase (start of frame, each fixed step, after the
// per-frame hooks, end of frame, object teardown) the services run in this order, whichever was
// made first.
enum class ServicePlace {
    Layout,      // UILayout: widgets placed before input hits them and after updates move them
    Input,       // InputServer: the frame's keys, mouse and touches
    Ads,         // AdSdk: the advertising callbacks due this frame
    Animation,   // AnimationSystem: animate-physics controllers step before the physics step
    Navigation,  // NavMeshServer: rebakes, then agents walk
    Tweens,      // TweenServer
    AlphaFades,  // AlphaFades
    Physics,     // PhysicsWorld: bodies follow what moved above; the physics step and its contacts
    Sound,       // SoundServer
    Rendering,   // RenderServer
    Host,        // added by the host or a test with Engine::AddService, in the order added
};

// One of the engine's services (Engine::Service<T>()) that takes part in the frame. A service
// class states its place as `static constexpr ServicePlace kPlace`.
class Service {
public:
    virtual ~Service() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep(float stepSeconds) {}  // after the fixed-step hooks: simulate and send contacts
    virtual void AfterUpdates() {}                // after every per-frame hook: animation, tweens
    virtual void EndFrame() {}
    // Objects are going away, a whole tree or scene at once (parents before children): forget
    // anything that points at them. Handed over as one list, so that a service with nothing to
    // forget costs nothing per object.
    virtual void ObjectsDestroyed(const std::vector<GameObject*>& objects) {}
};

}  // namespace engine
