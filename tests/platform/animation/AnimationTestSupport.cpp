/*
 * Registers the two test components and builds the objects that the animator tests play. Clip
 * events in the inline controllers are matched against the operation names registered here. A test
 * passes JSON to Controller, hands the result to AnimatedObject and runs frames; the listener on
 * that object then writes what it receives into the fixture's shared list through Note.
 */
#include "AnimationTestSupport.h"

#include "platform/scene/FieldCodecs.h"

namespace engine::testing {

ENGINE_DEFINE_TYPE(ClipListener, "Tests.ClipListener") {
    type.Field("label", &ClipListener::label)
        .Operation("Hit", &ClipListener::Hit)
        .Operation("Start0", &ClipListener::Start0)
        .Operation("Middle", &ClipListener::Middle)
        .Operation("End", &ClipListener::End)
        .Operation("Pickup", &ClipListener::Pickup)
        .Operation("Deactivate", &ClipListener::Deactivate)
        .Operation("JumpToIdle", &ClipListener::JumpToIdle);
}

ENGINE_DEFINE_TYPE(Bystander, "Tests.Bystander") {}

// Without a list the listener stays silent. Hit in frame 45 on a listener labelled "Actor" adds
// "Actor.Hit@45".
void ClipListener::Note(const std::string& what) {
    if (heard) heard->push_back(label + "." + what + "@" + std::to_string(engine().clock().frameCount()));
}

// The list holds pointers, so the returned reference stays good when later calls make the list
// grow.
AnimatorController& AnimatorFixture::Controller(const std::string& fieldsJson) {
    controllers.push_back(AnimatorController::FromJson(nlohmann::json::parse(fieldsJson), "test.json"));
    return *controllers.back();
}

Animator& AnimatorFixture::AnimatedObject(AnimatorController& controller, const std::string& name) {
    GameObject& object = engine.CreateObject(name);
    auto& animator = object.AddComponent<Animator>();
    animator.SetController(&controller);
    auto& listener = object.AddComponent<ClipListener>();
    listener.label = name;
    listener.heard = &heard;
    return animator;
}

std::vector<std::string> AnimatorFixture::HeardNames() const {
    std::vector<std::string> names;
    for (const std::string& entry : heard) names.push_back(entry.substr(0, entry.find('@')));
    return names;
}

}  // namespace engine::testing
