#pragma once
#include "platform/ui/BoundCalls.h"
#include "platform/ui/Selectable.h"

namespace engine {

// A value within a range, shown as a bar (progress, health, a reward track). The value always
// reads clamped to the range, and rounded (halves to even) with whole numbers; a change runs the
// bound calls, which may take the new value ("args": "value").
class Slider : public Selectable {
    ENGINE_TYPE(Slider, Selectable)
public:
    float value() const { return Constrain(value_); }
    // Runs the bound calls when the value, once constrained, changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value) { value_ = Constrain(value); }
    // Where the value lies in the range, 0..1 (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // Changing the range or rounding keeps the value inside it, notifying as SetValue does.
    void SetMinValue(float min);
    void SetMaxValue(float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    BoundCalls<float>& onValueChanged() { return onValueChanged_; }

private:
    friend struct SliderFields;
    float Constrain(float value) const;
    template <class Change>
    void Reshape(Change change);

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    BoundCalls<float> onValueChanged_;
};

}  // namespace engine
