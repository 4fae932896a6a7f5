#pragma once
#include "platform/core/Ref.h"
#include "platform/ui/BoundCalls.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"

namespace engine {

// A push button: a click runs its bound calls. Its picture is its image, which code swaps to
// show states (a selected tab).
class Button : public Selectable, public PointerClickHandler {
    ENGINE_TYPE(Button, Selectable)
public:
    BoundCalls<>& onClick() { return onClick_; }
    // The image field, or else the image on the button's own object.
    Image* image() const;
    void SetImage(Image* image) { image_ = image; }

    // Runs the bound calls, in order, when the button is interactable.
    void Click();
    void OnPointerClick() override { Click(); }

private:
    friend struct ButtonFields;
    Ref<Image> image_;
    BoundCalls<> onClick_;
};

}  // namespace engine
