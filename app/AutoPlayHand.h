#pragma once
#include "platform/math/Vector2.h"

namespace engine {
class Engine;
class RectTransform;
}  // namespace engine

// The bot's fingers on the screen: one on the movement joystick, one on the look pad and one for
// taps on buttons and the fire control. Every touch goes through the engine's scripted input,
// so the input service routes it to the control or widget under it as it routes a player's.
// A touch or move given now shows from the next frame on.
class AutoPlayHand {
public:
    explicit AutoPlayHand(engine::Engine& engine);

    // Called once before each frame: a tap from the last frame comes up.
    void BeginFrame();
    // Holds the joystick deflected by `axes` (-1..1 each); zero lifts the finger.
    void Stick(engine::Vector2 axes);
    // Drags on the look pad by `pixels` this frame; the finger stays down until LiftLook. False
    // when the finger only comes down (or goes back to the pad's middle) on this frame.
    bool Look(engine::Vector2 pixels);
    void LiftLook();
    // Touches the middle of `widget` for one frame. False while the tapping finger is busy.
    bool Tap(const engine::RectTransform& widget);
    // Every finger off the screen (a reloaded scene has new controls).
    void LiftAll();

    // Whether the stick has been pushed since the last LiftAll (the world slows only for a player
    // who has started moving).
    bool stickPushed() const { return stickPushed_; }

private:
    bool OverWidget(engine::Vector2 point) const;

    engine::Engine& engine_;
    bool stickDown_ = false;
    bool stickPushed_ = false;
    engine::Vector2 stickCentre_;
    bool lookDown_ = false;
    engine::Vector2 lookCentre_;
    engine::Vector2 lookAt_;
    bool tapDown_ = false;
    bool tapFree_ = true;
};
