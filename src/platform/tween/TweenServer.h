#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"

namespace engine {

// What a tween drives on its transform.
enum class TweenProperty { Position, LocalPosition, LocalRotation };

// The engine's tweens (Engine::Service<TweenServer>()), advanced once a frame after every
// per-frame hook. Game code goes through Tweens and the handles; the service keeps the records
// the handles name.
class TweenServer : public Service {
public:
    static constexpr ServicePlace kPlace = ServicePlace::Tweens;
    explicit TweenServer(Engine& engine);
    ~TweenServer() override;
    TweenServer(const TweenServer&) = delete;
    TweenServer& operator=(const TweenServer&) = delete;

    // `target` is a position or Euler angles, as the property says.
    Tween Start(TweenProperty property, Transform& transform, Vector3 target, float duration);
    Sequence NewSequence();

    // ---- what the handles call; unknown ids are ignored
    void SetEase(Handle tween, Ease ease);
    void SetUpdate(Handle tweenOrSequence, bool unscaledTime);
    void SetDelay(Handle tweenOrSequence, float seconds);
    void SetOnComplete(Handle tweenOrSequence, std::function<void()> callback);
    void Append(Handle sequence, Handle tween, bool join);
    void AppendCallback(Handle sequence, std::function<void()> callback);
    void AppendInterval(Handle sequence, float seconds);
    void Kill(Handle tweenOrSequence);
    bool IsActive(Handle tweenOrSequence) const;
    bool IsPlaying(Handle tweenOrSequence) const;

    void AfterUpdates() override;

private:
    struct Record;
    struct Step;
    Record* Find(Handle id) const;
    Record& Add(bool isSequence);
    void Advance(Record& record, double elapsed);
    void AdvanceValue(Record& tween);
    void AdvanceSequence(Record& sequence);
    void ReadStart(Record& tween, const Transform& transform);
    void Apply(Record& tween, Transform& transform, float progress, bool end);
    Transform* TargetOf(const Record& tween) const;
    void Finish(Record& record);
    void Drop(Record& record);
    uint64_t sceneNow() const;

    Engine& engine_;
    HandleTable<Record> table_;
    std::vector<std::unique_ptr<Record>> records_;  // creation order; the dead go after each update
};

}  // namespace engine
