#include "platform/tween/TweenServer.h"

#include <algorithm>
#include <limits>

#include "platform/core/Transform.h"

namespace engine {

namespace {
// Frame times are floats; a duration counts as reached within a microsecond, so that thirty
// frames of 1/30 s finish a one-second tween on the thirtieth whatever the rounding.
constexpr double kTimeTolerance = 1e-6;
constexpr double kForever = std::numeric_limits<double>::infinity();
}  // namespace

struct TweenServer::Step {
    double at = 0;
    Handle tween;  // or a callback, or (neither) a pause
    std::function<void()> callback;
    bool done = false;
};

struct TweenServer::Record {
    Handle id;
    bool isSequence = false;
    bool alive = true;
    bool unscaled = false;
    bool started = false;  // the start value has been read
    bool playing = false;
    Handle owner;  // the sequence that drives this tween
    uint64_t madeOnFrame = 0;
    uint64_t scene = 0;
    double delay = 0;
    double duration = 0;  // a sequence's: the end of its last step
    double elapsed = 0;   // since it was made or taken into a sequence, its delay included
    std::function<void()> onComplete;
    // one tween
    TweenProperty property = TweenProperty::Position;
    Handle targetObject;
    Ease ease = Ease::OutQuad;
    Vector3 fromVector, toVector;
    Quaternion fromRotation, toRotation;
    // a sequence
    std::vector<Step> steps;
    double lastStepStart = 0;
};

TweenServer::TweenServer(Engine& engine) : engine_(engine) {}

TweenServer::~TweenServer() = default;

uint64_t TweenServer::sceneNow() const {
    // A tween made by a loading scene's hooks belongs to that scene.
    return engine_.sceneLoadCount() + (engine_.isLoading() ? 1 : 0);
}

TweenServer::Record* TweenServer::Find(Handle id) const { return table_.Find(id); }

TweenServer::Record& TweenServer::Add(bool isSequence) {
    auto record = std::make_unique<Record>();
    record->isSequence = isSequence;
    record->id = table_.Add(record.get());
    record->madeOnFrame = engine_.clock().frameCount();
    record->scene = sceneNow();
    records_.push_back(std::move(record));
    return *records_.back();
}

Tween TweenServer::Start(TweenProperty property, Transform& transform, Vector3 target, float duration) {
    Record& tween = Add(false);
    tween.property = property;
    tween.targetObject = transform.gameObject().id();
    tween.duration = std::max(0.0f, duration);
    tween.toVector = target;
    tween.toRotation = Quaternion::Euler(target);
    ReadStart(tween, transform);
    return Tween(tween.id);
}

Sequence TweenServer::NewSequence() { return Sequence(Add(true).id); }

void TweenServer::SetEase(Handle id, Ease ease) {
    if (Record* tween = Find(id); tween && !tween->isSequence) tween->ease = ease;
}

void TweenServer::SetUpdate(Handle id, bool unscaledTime) {
    if (Record* record = Find(id)) record->unscaled = unscaledTime;
}

void TweenServer::SetDelay(Handle id, float seconds) {
    Record* record = Find(id);
    // A delay changes where a tween sits in its sequence, and a running one has no "before".
    if (!record || record->owner || record->playing) return;
    record->delay = std::max(0.0f, seconds);
    if (record->delay > 0) record->started = false;
}

void TweenServer::SetOnComplete(Handle id, std::function<void()> callback) {
    if (Record* record = Find(id)) record->onComplete = std::move(callback);
}

void TweenServer::Append(Handle sequenceId, Handle tweenId, bool join) {
    Record* sequence = Find(sequenceId);
    Record* tween = Find(tweenId);
    if (!sequence || !sequence->isSequence || !tween || tween->isSequence || tween->owner) return;
    tween->owner = sequenceId;
    tween->elapsed = 0;
    tween->started = false;
    tween->playing = false;
    const double at = join ? sequence->lastStepStart : sequence->duration;
    sequence->steps.push_back({at, tweenId, nullptr});
    sequence->lastStepStart = at;
    sequence->duration = std::max(sequence->duration, at + tween->delay + tween->duration);
}

void TweenServer::AppendCallback(Handle sequenceId, std::function<void()> callback) {
    Record* sequence = Find(sequenceId);
    if (!sequence || !sequence->isSequence) return;
    sequence->steps.push_back({sequence->duration, {}, std::move(callback)});
    sequence->lastStepStart = sequence->duration;
}

void TweenServer::AppendInterval(Handle sequenceId, float seconds) {
    Record* sequence = Find(sequenceId);
    if (!sequence || !sequence->isSequence) return;
    sequence->lastStepStart = sequence->duration;
    sequence->duration += std::max(0.0f, seconds);
}

void TweenServer::Kill(Handle id) {
    if (Record* record = Find(id)) Drop(*record);
}

bool TweenServer::IsActive(Handle id) const { return Find(id) != nullptr; }

bool TweenServer::IsPlaying(Handle id) const {
    const Record* record = Find(id);
    return record && record->playing;
}

// ---------------------------------------------------------------- the frame's update

void TweenServer::AfterUpdates() {
    const Clock& clock = engine_.clock();
    const uint64_t frame = clock.frameCount();
    const uint64_t scene = sceneNow();
    // Tweens made while this runs (by callbacks) are appended and wait for the next frame.
    const size_t count = records_.size();
    for (size_t i = 0; i < count; ++i) {
        Record& record = *records_[i];
        if (!record.alive || record.owner || record.madeOnFrame == frame) continue;
        if (record.scene != scene) {
            Drop(record);
            continue;
        }
        const double frameTime = record.unscaled ? clock.unscaledDeltaTime() : clock.deltaTime();
        Advance(record, record.elapsed + frameTime);
    }
    std::erase_if(records_, [](const std::unique_ptr<Record>& record) { return !record->alive; });
}

void TweenServer::Advance(Record& record, double elapsed) {
    record.elapsed = elapsed;
    if (record.isSequence) {
        AdvanceSequence(record);
    } else {
        AdvanceValue(record);
    }
}

void TweenServer::AdvanceValue(Record& tween) {
    Transform* transform = TargetOf(tween);
    if (!transform) {
        // A sequence whose tween lost its target stops as a whole: its later callbacks
        // would most likely touch the same object.
        Record* sequence = Find(tween.owner);
        Drop(sequence ? *sequence : tween);
        return;
    }
    if (tween.elapsed < tween.delay) return;
    if (!tween.started) ReadStart(tween, *transform);
    tween.playing = true;
    const double running = tween.elapsed - tween.delay;
    if (running + kTimeTolerance >= tween.duration) {
        Apply(tween, *transform, 1.0f, true);
        Finish(tween);
        return;
    }
    Apply(tween, *transform, EaseProgress(tween.ease, float(running / tween.duration)), false);
}

void TweenServer::AdvanceSequence(Record& sequence) {
    const double time = sequence.elapsed - sequence.delay;
    if (time < 0) return;
    sequence.playing = true;
    // At the end every tween is driven past its own end, so none is left a rounding short.
    const bool atEnd = time + kTimeTolerance >= sequence.duration;
    // Steps are in start order; callbacks may append more, so no reference is kept across calls.
    for (size_t i = 0; i < sequence.steps.size(); ++i) {
        if (sequence.steps[i].done) continue;
        const double at = sequence.steps[i].at;
        if (time + kTimeTolerance < at) break;
        if (sequence.steps[i].callback) {
            sequence.steps[i].done = true;
            std::function<void()> callback = sequence.steps[i].callback;
            callback();
            if (!sequence.alive) return;
            continue;
        }
        Record* tween = Find(sequence.steps[i].tween);
        if (tween) Advance(*tween, atEnd ? kForever : time - at);
        if (!sequence.alive) return;
        if (!tween || !tween->alive) sequence.steps[i].done = true;
    }
    if (atEnd && std::all_of(sequence.steps.begin(), sequence.steps.end(), [](const Step& s) { return s.done; })) {
        Finish(sequence);
    }
}

Transform* TweenServer::TargetOf(const Record& tween) const {
    GameObject* object = engine_.FindObject(tween.targetObject);
    return object ? &object->transform() : nullptr;
}

void TweenServer::ReadStart(Record& tween, const Transform& transform) {
    tween.started = true;
    switch (tween.property) {
        case TweenProperty::Position:
            tween.fromVector = transform.position();
            break;
        case TweenProperty::LocalPosition:
            tween.fromVector = transform.localPosition();
            break;
        case TweenProperty::LocalRotation:
            tween.fromRotation = transform.localRotation();
            break;
    }
}

// The end is set as given, not interpolated, so a finished tween sits exactly on its target.
void TweenServer::Apply(Record& tween, Transform& transform, float progress, bool end) {
    switch (tween.property) {
        case TweenProperty::Position:
            transform.SetPosition(end ? tween.toVector
                                      : Vector3::LerpUnclamped(tween.fromVector, tween.toVector, progress));
            break;
        case TweenProperty::LocalPosition:
            transform.SetLocalPosition(end ? tween.toVector
                                           : Vector3::LerpUnclamped(tween.fromVector, tween.toVector, progress));
            break;
        case TweenProperty::LocalRotation:
            transform.SetLocalRotation(
                end ? tween.toRotation : Quaternion::SlerpUnclamped(tween.fromRotation, tween.toRotation, progress));
            break;
    }
}

// Completion: the record is gone before its callback runs, so the callback sees it inactive
// and may start what comes next.
void TweenServer::Finish(Record& record) {
    std::function<void()> callback = std::move(record.onComplete);
    Drop(record);
    if (callback) callback();
}

void TweenServer::Drop(Record& record) {
    if (!record.alive) return;
    record.alive = false;
    record.playing = false;
    table_.Remove(record.id);
    for (const Step& step : record.steps) {
        if (Record* tween = Find(step.tween)) Drop(*tween);
    }
}

}  // namespace engine
