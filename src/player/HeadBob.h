#pragma once
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class HeadBobData;

// The head-bob calculator the movement controller owns: scrolls the two curves of its settings
// in game time and gives the eye's offset from the stance height.
class HeadBob {
public:
    // Writes the two direction factors into the shared settings.
    HeadBob(HeadBobData& _data, float _moveBackwardsMultiplier, float _moveSideMultiplier);

    void ScrollHeadBob(bool _running, bool _crouching, engine::Vector2 _input);
    void ResetHeadBob();

    bool Resetted() const { return m_resetted; }
    engine::Vector3 FinalOffset() const { return m_finalOffset; }
    float CurrentStateHeight() const { return m_currentStateHeight; }
    void CurrentStateHeight(float height) { m_currentStateHeight = height; }
    float xScroll() const { return m_xScroll; }
    float yScroll() const { return m_yScroll; }

private:
    HeadBobData* m_data;
    float m_xScroll = 0;
    float m_yScroll = 0;
    bool m_resetted = false;
    engine::Vector3 m_finalOffset;
    float m_currentStateHeight = 0;
};
