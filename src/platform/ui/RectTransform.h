#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"

namespace engine {

// The placement of a user-interface widget inside its parent's rectangle. The anchors are
// fractions of the parent rectangle; the size is what the widget adds to the anchored span,
// and the anchored position places the pivot relative to the anchor point.
class RectTransform : public Component {
    ENGINE_TYPE(RectTransform, Component)
public:
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor) { anchorMin_ = anchor; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor) { anchorMax_ = anchor; }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 position) { anchoredPosition_ = position; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size) { sizeDelta_ = size; }

    // The rectangle in the widget's own space, relative to its pivot. A root canvas covers
    // the screen; any other widget spans its anchors within the parent rectangle, plus its size.
    Rect rect() const;
    // The rectangle of the parent object, or null at the root.
    RectTransform* parentRectTransform() const;
    bool isRootCanvas() const;

private:
    friend struct RectTransformFields;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
