#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/core/Component.h"
#include "platform/scene/EnumNames.h"

namespace engine {

// Which clock an animator follows: game time each frame, game time in the fixed physics steps,
// or real time each frame (full speed whatever the time scale).
enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };

class AnimationSystem;

// Plays an AnimatorController on its object: one current state per layer, parameters that
// transitions test, and clip events that call operations by name on the object's components.
// The animation system advances it after the per-frame hooks (or in the fixed steps); a disabled
// animator is frozen. Deactivating its object resets it to the controller's defaults unless
// keepAnimatorStateOnDisable is set.
class Animator : public Component {
    ENGINE_TYPE(Animator, Component)
public:
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;

    AnimatorController* controller() const { return controller_; }
    // Starts over with the new controller's defaults.
    void SetController(AnimatorController* controller);
    // Every layer back to its default state from the start, parameters and weights to defaults.
    void Rebind();

    // Unknown names and parameters of another type give a warning (once per name) and no change.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // also whether a trigger is set
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // A trigger stays set until a transition that tests it is taken.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Starts the state at once at `normalizedTime` (0: its beginning), even if it is playing.
    // Layer -1 means the first layer that has a state of that name.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    int layerCount() const { return int(layers_.size()); }
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int layer) const;
    // Clamped to 0..1. A layer of weight 0 still moves through its states but sends no clip events.
    void SetLayerWeight(int layer, float weight);

    // Moves playback on by `seconds` of its clock (times speed): clip events that playback
    // passes are sent, then each layer takes at most one transition. The animation system calls
    // this; calling it by hand advances a frozen animator too.
    void Advance(float seconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct AnimatorFields;
    friend class AnimationSystem;

    // When a layer last found that none of its transitions holds.
    struct Settled {
        const AnimatorController* controller = nullptr;
        uint64_t entryCount = 0;
        uint64_t valuesRevision = 0;
        bool operator==(const Settled&) const = default;
    };
    struct LayerPlayback {
        int state = 0;
        double time = 0;          // seconds into the state
        bool entered = true;      // just started: events at its start time are still due
        uint64_t entryCount = 0;  // changes whenever the layer starts a state
        float weight = 1;
        Settled settled;
    };
    struct ParameterValue {
        bool flag = false;  // bools and triggers
        float number = 0;
        int integer = 0;
    };

    void Enter(int layer, int state, double time);
    bool AdvanceLayer(int layer, double seconds);
    bool SendEventsBetween(int layer, double from, double to, bool includeFrom);
    bool SendEvent(int layer, uint64_t entryCount, const ClipEvent& event);
    void TakeTransition(int layer);
    bool Holds(const AnimatorTransition& transition, int layer);
    bool ConditionHolds(const AnimatorCondition& condition);
    double Number(int parameterIndex) const;
    template <class T>
    void Change(T& stored, T value);
    ParameterValue* Parameter(std::string_view name, AnimatorParameterType type, const char* action);
    const ParameterValue* Parameter(std::string_view name, AnimatorParameterType type, const char* action) const;
    bool ValidLayer(int layer, const char* action) const;
    void BindValues() const;
    void WarnOnce(const std::string& key, const std::string& message) const;

    AnimatorController* controller_ = nullptr;
    std::vector<LayerPlayback> layers_;
    // Bound to the controller when the animator wakes; one whose object has never been active
    // (its controller set from a scene file) binds them at its first parameter call.
    mutable std::vector<ParameterValue> values_;
    mutable const AnimatorController* valuesFor_ = nullptr;
    mutable uint64_t valuesRevision_ = 1;  // changes whenever a parameter's value may have changed
    uint64_t bindCount_ = 0;  // changes whenever playback starts over
    bool resetWhenEnabled_ = false;
    int systemSlot_ = -1;  // place in the animation system's list while enabled
    mutable std::vector<std::string> warned_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorUpdateMode, "Normal", "AnimatePhysics", "UnscaledTime");
