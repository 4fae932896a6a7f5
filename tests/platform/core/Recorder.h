#pragma once
// Test components that write every hook they receive into one shared log.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace engine::testing {

std::vector<std::string>& HookLog();

class Recorder : public Component {
    ENGINE_TYPE(Recorder, Component)
public:
    std::string label = "?";
    Ref<GameObject> target;
    Ref<Recorder> partner;
    int counter = 0;
    void Bump() {
        HookLog().push_back(label + ".Bump");
        ++counter;
    }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

public:
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    void Note(const char* hook) { HookLog().push_back(label + "." + hook); }
};

// A subclass, to check that lookups by base type find it.
class SpecialRecorder : public Recorder {
    ENGINE_TYPE(SpecialRecorder, Recorder)
};

// Adds a recorder labelled after its creation hooks have run (so those log as "?").
inline Recorder& AddRecorder(GameObject& object, const std::string& label) {
    auto& recorder = object.AddComponent<Recorder>();
    recorder.label = label;
    return recorder;
}

// Keeps only the entries that start with one of the given hook names' suffixes.
std::vector<std::string> Filter(const std::vector<std::string>& log, const std::string& hook);

}  // namespace engine::testing
