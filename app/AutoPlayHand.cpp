#include "AutoPlayHand.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputServer.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace {

// Finger numbers of the bot's own, apart from the mouse's.
constexpr int kStickFinger = 1;
constexpr int kLookFinger = 2;
constexpr int kTapFinger = 3;
// How far the look finger may stray from where it came down before it is lifted and put back.
constexpr float kLookReach = 250;

engine::ScriptedInput& Fingers(engine::Engine& engine) { return engine.Service<engine::InputServer>().scripted(); }

}  // namespace

AutoPlayHand::AutoPlayHand(engine::Engine& engine) : engine_(engine) {}

bool AutoPlayHand::OverWidget(engine::Vector2 point) const {
    return engine_.Service<engine::InputServer>().OverWidget(point);
}

void AutoPlayHand::BeginFrame() {
    // A finger lifted now is only gone after the coming frame: no new tap before then.
    tapFree_ = !tapDown_;
    if (!tapDown_) return;
    Fingers(engine_).EndTouch(kTapFinger);
    tapDown_ = false;
}

void AutoPlayHand::Stick(engine::Vector2 axes) {
    if (axes == engine::Vector2::zero()) {
        if (stickDown_) Fingers(engine_).EndTouch(kStickFinger);
        stickDown_ = false;
        return;
    }
    const auto* stick = engine_.FindObjectOfType<engine::Joystick>();
    if (stickDown_ && !(stick && stick->isTouched())) {
        // The control let the finger go (it was hidden for a moment): lift it and start again.
        Fingers(engine_).EndTouch(kStickFinger);
        stickDown_ = false;
        return;
    }
    if (!stickDown_) {
        const auto* area = stick && stick->isActiveAndEnabled() ? stick->GetComponent<engine::RectTransform>() : nullptr;
        if (!area) return;
        // The stick centres on the finger as it comes down; it deflects from the next frame.
        stickCentre_ = area->screenRect().center();
        Fingers(engine_).BeginTouch(kStickFinger, stickCentre_, OverWidget(stickCentre_));
        stickDown_ = true;
        return;
    }
    const float radius = stick->radius();
    Fingers(engine_).MoveTouch(kStickFinger, stickCentre_ + axes * radius);
    stickPushed_ = true;
}

bool AutoPlayHand::Look(engine::Vector2 pixels) {
    if (lookDown_ && (lookAt_ + pixels - lookCentre_).magnitude() > kLookReach) {
        LiftLook();  // it comes down again at the pad's middle on the next frame
        return false;
    }
    const auto* pad = engine_.FindObjectOfType<engine::TouchPad>();
    if (lookDown_ && !(pad && pad->isTouched())) {
        LiftLook();
        return false;
    }
    if (!lookDown_) {
        const auto* area = pad && pad->isActiveAndEnabled() ? pad->GetComponent<engine::RectTransform>() : nullptr;
        if (!area) return false;
        lookCentre_ = lookAt_ = area->screenRect().center();
        Fingers(engine_).BeginTouch(kLookFinger, lookAt_, OverWidget(lookAt_));
        lookDown_ = true;
        return false;
    }
    lookAt_ += pixels;
    Fingers(engine_).MoveTouch(kLookFinger, lookAt_);
    return true;
}

void AutoPlayHand::LiftLook() {
    if (lookDown_) Fingers(engine_).EndTouch(kLookFinger);
    lookDown_ = false;
}

bool AutoPlayHand::Tap(const engine::RectTransform& widget) {
    if (tapDown_ || !tapFree_) return false;
    const engine::Vector2 point = widget.screenRect().center();
    Fingers(engine_).BeginTouch(kTapFinger, point, OverWidget(point));
    tapDown_ = true;
    return true;
}

void AutoPlayHand::LiftAll() {
    stickPushed_ = false;
    Stick(engine::Vector2::zero());
    LiftLook();
    if (tapDown_) Fingers(engine_).EndTouch(kTapFinger);
    tapDown_ = false;
    tapFree_ = false;
}
