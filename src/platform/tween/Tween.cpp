/*
 * Forwards each call on a Tween or Sequence handle to the current engine's TweenServer, which owns
 * the records and does the timing. Handles hold only an id, so copies refer to the same record.
 * The server looks the id up on each call and ignores one it no longer knows.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenServer.h"

namespace engine {

namespace {
// Handles carry no pointer: they ask the current engine's service, which knows nothing of an id
// from another engine (revisions are never reused).
TweenServer* Server() {
    // With no current engine the setters do nothing and the queries return false.
    Engine* engine = Engine::currentOrNull();
    return engine ? &engine->Service<TweenServer>() : nullptr;
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
    if (TweenServer* server = Server()) server->SetEase(id_, ease);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenServer* server = Server()) server->SetUpdate(id_, unscaledTime);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // The server ignores this once the tween is playing or belongs to a sequence, and treats
    // negative seconds as 0.
    if (TweenServer* server = Server()) server->SetDelay(id_, seconds);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // Replaces a callback set earlier; only one is kept.
    if (TweenServer* server = Server()) server->SetOnComplete(id_, std::move(callback));
    return *this;
}

void Tween::Kill() {
    if (TweenServer* server = Server()) server->Kill(id_);
}

bool Tween::IsActive() const {
    TweenServer* server = Server();
    return server && server->IsActive(id_);
}

bool Tween::IsPlaying() const {
    TweenServer* server = Server();
    return server && server->IsPlaying(id_);
}

Sequence& Sequence::Append(const Tween& tween) {
    if (TweenServer* server = Server()) server->Append(id_, tween.id(), false);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    // Joining a 2 s tween to an appended 1 s tween starts both together, and the next Append
    // begins at 2 s.
    if (TweenServer* server = Server()) server->Append(id_, tween.id(), true);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenServer* server = Server()) server->AppendCallback(id_, std::move(callback));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Adds no step, only moves the end. A Join straight after it starts where the pause starts,
    // not where it ends.
    if (TweenServer* server = Server()) server->AppendInterval(id_, seconds);
    return *this;
}

Sequence& Sequence::SetUpdate(bool unscaledTime) {
    if (TweenServer* server = Server()) server->SetUpdate(id_, unscaledTime);
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    if (TweenServer* server = Server()) server->SetDelay(id_, seconds);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    if (TweenServer* server = Server()) server->SetOnComplete(id_, std::move(callback));
    return *this;
}

void Sequence::Kill() {
    if (TweenServer* server = Server()) server->Kill(id_);
}

bool Sequence::IsActive() const {
    TweenServer* server = Server();
    return server && server->IsActive(id_);
}

bool Sequence::IsPlaying() const {
    TweenServer* server = Server();
    return server && server->IsPlaying(id_);
}

}  // namespace engine
