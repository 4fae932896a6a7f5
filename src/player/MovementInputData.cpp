/*
 * Registers the movement input with the engine's type system and implements its reset.
 */
#include "player/MovementInputData.h"

#include "platform/scene/FieldCodecs.h"

struct MovementInputDataFields {
    static void Declare(engine::TypeBuilder<MovementInputData>& type) {
        using M = MovementInputData;
        type.Field("m_inputVector", &M::m_inputVector)
            .Field("m_isRunning", &M::m_isRunning)
            .Field("m_isCrouching", &M::m_isCrouching)
            .Field("m_crouchClicked", &M::m_crouchClicked)
            .Field("m_jumpClicked", &M::m_jumpClicked)
            .Field("m_runClicked", &M::m_runClicked)
            .Field("m_runReleased", &M::m_runReleased);
        type.Operation("ResetInput", &M::ResetInput);
    }
};

ENGINE_DEFINE_TYPE(MovementInputData, "MovementInputData") { MovementInputDataFields::Declare(type); }

void MovementInputData::ResetInput() {
    m_inputVector = engine::Vector2::zero();
    // Clears the lasting run and crouch states along with the per-frame flags. A run key still
    // held down does not resume the run, because InputHandler sets IsRunning only on a new press.
    m_isRunning = m_isCrouching = m_crouchClicked = m_jumpClicked = m_runClicked = m_runReleased = false;
}
