#include "platform/rendering/RenderServer.h"

#include "platform/effects/ParticleSystem.h"
#include "platform/rendering/Outline.h"
#include "platform/rendering/Renderer.h"

namespace engine {
namespace {

// Lookups find components of active objects whether enabled or not; only enabled ones are drawn.
template <class T>
void CollectEnabled(const Engine& engine, std::vector<T*>& out) {
    std::vector<Component*> found;
    engine.FindAll(T::StaticType(), found);
    out.clear();
    for (Component* component : found) {
        if (component->enabled()) out.push_back(static_cast<T*>(component));
    }
}

}  // namespace

void RenderServer::Collect(DrawList& list) const {
    CollectEnabled(engine_, list.renderers);
    CollectEnabled(engine_, list.outlines);
    CollectEnabled(engine_, list.particles);
}

void RenderServer::EndFrame() {
    if (!backend_) return;
    Collect(list_);
    backend_->Draw(list_);
}

}  // namespace engine
