#pragma once
#include "platform/resources/DataAsset.h"

// Pick-up flags of the first-person input family; nothing in the game raises them yet.
class PickableInputData : public engine::DataAsset {
    ENGINE_TYPE(PickableInputData, engine::DataAsset)
public:
    bool PickClicked() const { return pickClicked; }
    void PickClicked(bool value) { pickClicked = value; }
    bool PickHold() const { return pickHold; }
    void PickHold(bool value) { pickHold = value; }
    bool PickReleased() const { return pickReleased; }
    void PickReleased(bool value) { pickReleased = value; }

private:
    friend struct PickableInputDataFields;
    bool pickClicked = false;
    bool pickHold = false;
    bool pickReleased = false;
};
