#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/TransformWatcher.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"

namespace engine {

class UILayout;

// The placement of a user-interface widget inside its parent's rectangle. The anchors are
// fractions of the parent rectangle; the size is what the widget adds to the anchored span,
// and the anchored position places the pivot relative to the anchor point.
//
// The widget's transform holds the same placement in world units, which for the screen-covering
// canvas are screen pixels: the root canvas sits with its pivot at the matching screen point,
// and a widget's local position is its anchor reference point plus its anchored position. Code
// may move either; a move through the transform is taken into the anchored position at the next
// reading or at the next frame's layout pass. A root rectangle that is not a canvas leaves its
// transform alone. The layout pass only visits widgets whose placement may have changed: moved,
// reparented, activated, reshaped above, or every widget when the screen changes size.
class RectTransform : public Component {
    ENGINE_TYPE(RectTransform, Component)
public:
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // A root canvas's size delta is the screen size.
    Vector2 sizeDelta() const;
    void SetSizeDelta(Vector2 size);

    // The rectangle in the widget's own space, relative to its pivot. A root canvas covers
    // the screen; any other widget spans its anchors within the parent rectangle, plus its size.
    Rect rect() const;
    // The rectangle of the parent object, or null at the root.
    RectTransform* parentRectTransform() const;
    bool isRootCanvas() const;

    // Where the widget lies on screen (pixels from the bottom left), after every scale and
    // rotation above it: the bounds of its four corners.
    Rect screenRect() const;
    bool ContainsScreenPoint(Vector2 point) const;

    // Brings the transform's local position and the anchored position into agreement (the
    // layout pass calls this for every widget that may be out of step).
    void Reconcile() const;
    // Puts the widget, and with `below` every widget under it, on the next layout pass.
    void MarkLayoutDue(bool below) const;
    bool isLayoutDue() const { return layoutDue_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend struct RectTransformFields;
    friend class UILayout;
    Vector2 AnchorReference(const RectTransform& parent) const;
    void ReconcileFromRoot() const;
    template <class Change>
    void Reshape(Change change);
    void MarkChildrenDue() const;

    // Hears the transform: moves by code, new parents, activation.
    struct Watch : TransformWatcher {
        explicit Watch(RectTransform& widget) : widget(widget) {}
        void PlacementChanged(Change change) override;
        RectTransform& widget;
    };

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    // The local x, y last written to the transform; anything else there was moved by code.
    mutable std::optional<Vector2> placed_;
    Watch watch_{*this};
    UILayout* layout_ = nullptr;
    mutable bool layoutDue_ = false;
    mutable bool placing_ = false;  // the layout itself is writing the transform
};

}  // namespace engine
