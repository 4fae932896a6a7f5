/*
 * Evaluates keyed curves in two stages: the wrap modes first map the time into the keyed span,
 * then the two keys around it are blended. Both the search for those keys and the insertion of new
 * ones are binary searches, so they rely on the keys being in time order. The constructors sort
 * once and AddKey inserts in place to keep that order.
 */
#include "platform/math/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Needs to.time > from.time, as it divides by the span. Tangents are per unit of time while s runs
// 0..1, hence the factor span on both tangent terms.
float Hermite(const Keyframe& from, const Keyframe& to, float time) {
    // One infinite tangent on either side is enough: the earlier value holds until the next key's
    // time.
    if (!std::isfinite(from.outTangent) || !std::isfinite(to.inTangent)) return from.value;
    const float span = to.time - from.time;
    const float s = (time - from.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * from.value + h10 * span * from.outTangent + h01 * to.value + h11 * span * to.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keyframes)
    : AnimationCurve(std::vector<Keyframe>(keyframes)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) {
    // Stable, so keys sharing a time keep their given order; unlike AddKey, construction does not
    // reject them.
    std::stable_sort(keys.begin(), keys.end(), EarlierThan);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below; a single key with the start value is returned and
    // valueEnd is dropped.
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

// The time inside the keyed span that `time` stands for under the wrap modes.
float AnimationCurve::Wrapped(float time) const {
    const float start = keys.front().time;
    const float span = keys.back().time - start;
    // Times inside the span use postWrapMode too, which leaves them unchanged; the last key's own
    // time under Loop maps to the start.
    const WrapMode mode = time < start ? preWrapMode : postWrapMode;
    // Clamped, single-key and non-finite cases pass through, since Evaluate settles them with its
    // end checks.
    if (mode == WrapMode::Clamp || !(span > 0) || !std::isfinite(time)) return time;
    const float offset = time - start;
    // floor, not truncation, keeps times before the start right: with keys over 0..2, -0.5 becomes
    // -0.5 + 2 = 1.5.
    if (mode == WrapMode::Loop) return start + offset - std::floor(offset / span) * span;
    // One cycle is there and back, twice the span: over 0..2, time 3 gives cycle 3 and then 4 - 3
    // = 1.
    const float cycle = offset - std::floor(offset / (2 * span)) * 2 * span;
    return start + (cycle <= span ? cycle : 2 * span - cycle);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    time = Wrapped(time);
    if (!(time > keys.front().time)) return keys.front().value;  // also NaN
    if (time >= keys.back().time) return keys.back().value;
    // The end checks above guarantee a key on each side. The strict search skips keys at exactly
    // this time, so the two neighbours differ in time and Hermite's span is not zero.
    const auto next = std::upper_bound(keys.begin(), keys.end(), Keyframe(time, 0.0f), EarlierThan);
    return Hermite(*(next - 1), *next, time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto place = std::lower_bound(keys.begin(), keys.end(), key, EarlierThan);
    if (place != keys.end() && place->time == key.time) return -1;
    const auto index = place - keys.begin();
    keys.insert(place, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

}  // namespace engine
