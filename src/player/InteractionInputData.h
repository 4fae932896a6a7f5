#pragma once
#include "platform/resources/DataAsset.h"

// Interaction flags of the first-person input family; nothing in the game raises them yet.
class InteractionInputData : public engine::DataAsset {
    ENGINE_TYPE(InteractionInputData, engine::DataAsset)
public:
    bool InteractedClicked() const { return m_interactedClicked; }
    void InteractedClicked(bool value) { m_interactedClicked = value; }
    bool InteractedReleased() const { return m_interactedRelease; }
    void InteractedReleased(bool value) { m_interactedRelease = value; }

    void ResetInput() { m_interactedClicked = m_interactedRelease = false; }

private:
    friend struct InteractionInputDataFields;
    bool m_interactedClicked = false;
    bool m_interactedRelease = false;
};
