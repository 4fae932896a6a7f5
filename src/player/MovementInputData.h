#pragma once
#include "platform/math/Vector2.h"
#include "platform/resources/DataAsset.h"

// The first-person body's input, shared by reference: the input adapter writes the stick and
// the key flags every frame, the movement controller and the crouch routine read them.
class MovementInputData : public engine::DataAsset {
    ENGINE_TYPE(MovementInputData, engine::DataAsset)
public:
    engine::Vector2 InputVector() const { return m_inputVector; }
    void InputVectorX(float x) { m_inputVector.x = x; }
    void InputVectorY(float y) { m_inputVector.y = y; }
    bool HasInput() const { return m_inputVector != engine::Vector2::zero(); }

    bool IsRunning() const { return m_isRunning; }
    void IsRunning(bool value) { m_isRunning = value; }
    bool IsCrouching() const { return m_isCrouching; }
    void IsCrouching(bool value) { m_isCrouching = value; }
    bool CrouchClicked() const { return m_crouchClicked; }
    void CrouchClicked(bool value) { m_crouchClicked = value; }
    bool JumpClicked() const { return m_jumpClicked; }
    void JumpClicked(bool value) { m_jumpClicked = value; }
    bool RunClicked() const { return m_runClicked; }
    void RunClicked(bool value) { m_runClicked = value; }
    bool RunReleased() const { return m_runReleased; }
    void RunReleased(bool value) { m_runReleased = value; }

    void ResetInput();

private:
    friend struct MovementInputDataFields;
    engine::Vector2 m_inputVector;  // x strafes (right positive), y goes forward
    bool m_isRunning = false;
    bool m_isCrouching = false;
    bool m_crouchClicked = false;
    bool m_jumpClicked = false;
    bool m_runClicked = false;
    bool m_runReleased = false;
};
