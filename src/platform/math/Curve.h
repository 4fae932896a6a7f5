#pragma once

#include <initializer_list>
#include <vector>

#include "platform/scene/EnumNames.h"

namespace engine {

// One point of a curve. Tangents are slopes (value per unit of time); an
// infinite tangent makes the segment next to it a step.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}

    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

// How a curve goes on before its first key and after its last: holding the end value,
// repeating the keyed span, or running it back and forth.
enum class WrapMode { Clamp, Loop, PingPong };

// A float over time: cubic Hermite between keys; outside them it holds the first and last
// values unless its wrap modes repeat the keyed span. No keys is 0 everywhere; one key is its
// value everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keyframes);
    explicit AnimationCurve(std::vector<Keyframe> keyframes);

    // Flat tangents: 3t^2 - 2t^3 between the two keys, the default ease-in-out.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Inserts in time order and returns the key's index, or -1 when a key
    // already sits at that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);

    int length() const { return static_cast<int>(keys.size()); }

    // Sorted by time; code that assigns keys directly must keep them so.
    std::vector<Keyframe> keys;
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

private:
    float Wrapped(float time) const;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::WrapMode, "Clamp", "Loop", "PingPong");
