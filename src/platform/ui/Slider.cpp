/*
 * Holds a number inside a range and runs the bound calls when it changes. The notifying setters go
 * through Reshape, which applies a change, constrains the stored value and compares it with the
 * earlier reading. Normalized writes are turned into range values and end in SetValue.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/math/Mathf.h"
#include "platform/scene/FieldCodecs.h"

namespace engine {

struct SliderFields {
    static void Declare(TypeBuilder<Slider>& type) {
        type.Field("minValue", &Slider::minValue_)
            .Field("maxValue", &Slider::maxValue_)
            .Field("wholeNumbers", &Slider::wholeNumbers_)
            .Field("value", &Slider::value_)
            .Field("onValueChanged", &Slider::onValueChanged_)
            .Operation("SetValue", &Slider::SetValue);
    }
};

ENGINE_DEFINE_TYPE(Slider, "UI.Slider") { SliderFields::Declare(type); }

// A range given upside down still bounds the value.
float Slider::Constrain(float value) const {
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    const float clamped = Mathf::Clamp(value, low, high);
    // Rounding can leave the range, hence the second clamp: with a maximum of 2.7, 2.7 rounds to 3
    // and comes back to 2.7.
    return wholeNumbers_ ? Mathf::Clamp(Mathf::Round(clamped), low, high) : clamped;
}

template <class Change>
void Slider::Reshape(Change change) {
    const float before = value();
    change();
    // Lowering the maximum from 10 to 5 turns a stored 8 into 5; raising it again does not bring 8
    // back.
    value_ = Constrain(value_);
    if (value_ != before) onValueChanged_.Invoke(value_);
}

void Slider::SetValue(float value) {
    Reshape([&] { value_ = value; });
}

float Slider::normalizedValue() const { return Mathf::InverseLerp(minValue_, maxValue_, value()); }

void Slider::SetNormalizedValue(float fraction) { SetValue(Mathf::Lerp(minValue_, maxValue_, fraction)); }

void Slider::SetMinValue(float min) {
    Reshape([&] { minValue_ = min; });
}
void Slider::SetMaxValue(float max) {
    Reshape([&] { maxValue_ = max; });
}
void Slider::SetWholeNumbers(bool whole) {
    Reshape([&] { wholeNumbers_ = whole; });
}

}  // namespace engine
