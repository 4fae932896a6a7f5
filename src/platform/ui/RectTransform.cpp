/*
 * Computes widget rectangles from anchors, pivot and size, and keeps them in step with the
 * transforms that hold the same placement. Reconcile is the centre: it takes in moves made through
 * the transform, then writes the computed position back. Changes reported by the watcher, or made
 * to a shape above, put widgets on the layout service's next pass, while screen queries reconcile
 * the chain of parent rectangles at once. Sizes are worked out from the parents on demand, and
 * placed_ remembers the last write so that outside moves can be told apart.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/scene/FieldCodecs.h"
#include "platform/system/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UILayout.h"

namespace engine {

struct RectTransformFields {
    static void Declare(TypeBuilder<RectTransform>& type) {
        type.Field("anchorMin", &RectTransform::anchorMin_)
            .Field("anchorMax", &RectTransform::anchorMax_)
            .Field("pivot", &RectTransform::pivot_)
            .Field("anchoredPosition", &RectTransform::anchoredPosition_)
            .Field("sizeDelta", &RectTransform::sizeDelta_);
    }
};

ENGINE_DEFINE_TYPE(RectTransform, "UI.RectTransform") { RectTransformFields::Declare(type); }

namespace {

Vector2 ScreenSize() { return {float(Screen::width()), float(Screen::height())}; }

}  // namespace

void RectTransform::Awake() {
    layout_ = &engine().Service<UILayout>();
    transform().SetWatcher(&watch_);
    Reconcile();
    MarkChildrenDue();  // they may have had no rectangle above them until now
}

void RectTransform::OnDestroy() {
    // Another watcher may have taken the slot since Awake, so only this widget's own is removed.
    if (transform().watcher() == &watch_) transform().SetWatcher(nullptr);
    MarkChildrenDue();
    layout_ = nullptr;
}

void RectTransform::Watch::PlacementChanged(Change change) {
    // Reconcile's own writes to the transform must not put the widget back on the pass.
    if (widget.placing_) return;
    widget.MarkLayoutDue(change == Change::Parent);
}

void RectTransform::MarkLayoutDue(bool below) const {
    // The flag keeps a waiting widget from being queued twice; before Awake and after OnDestroy
    // there is no layout to tell.
    if (!layoutDue_ && layout_) {
        layoutDue_ = true;
        layout_->Due(id());
    }
    if (below) MarkChildrenDue();
}

// Inactive subtrees are left out: activation puts each of their widgets on the pass.
void RectTransform::MarkChildrenDue() const {
    std::vector<const Transform*> pending(transform().children().begin(), transform().children().end());
    while (!pending.empty()) {
        const Transform* at = pending.back();
        pending.pop_back();
        if (!at->gameObject().activeInHierarchy()) continue;
        // False, because this loop already reaches the widgets further down, including those under
        // objects without a rectangle.
        if (const RectTransform* widget = at->gameObject().GetComponent<RectTransform>()) widget->MarkLayoutDue(false);
        pending.insert(pending.end(), at->children().begin(), at->children().end());
    }
}

RectTransform* RectTransform::parentRectTransform() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::isRootCanvas() const { return !parentRectTransform() && GetComponent<Canvas>(); }

Rect RectTransform::rect() const {
    Vector2 size = sizeDelta_;
    if (const RectTransform* parent = parentRectTransform()) {
        // With a parent 800 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is
        // 400 + 20 = 420.
        size += Vector2::Scale(parent->rect().size(), anchorMax_ - anchorMin_);
    } else if (GetComponent<Canvas>()) {
        size = ScreenSize();
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point between the anchors at the pivot's fractions, in the parent's pivot-relative space.
Vector2 RectTransform::AnchorReference(const RectTransform& parent) const {
    const Rect area = parent.rect();
    // Anchors at 0.25 and 0.75 with pivot 0 give 0.25; in a parent 800 wide whose own pivot is
    // 0.5, that is -400 + 200 = -200.
    const Vector2 fraction = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return area.position() + Vector2::Scale(area.size(), fraction);
}

void RectTransform::Reconcile() const {
    Transform& placement = transform();
    Vector3 local = placement.localPosition();
    const RectTransform* parent = parentRectTransform();
    layoutDue_ = false;
    placing_ = true;
    if (!parent) {
        if (GetComponent<Canvas>()) {
            const Vector2 screen = ScreenSize();
            placement.SetLocalPosition({screen.x * pivot_.x, screen.y * pivot_.y, local.z});
        }
        placing_ = false;
        return;
    }
    const Vector2 reference = AnchorReference(*parent);
    // With the reference at 100 and placed_ at 120, a transform moved to 150 gives an anchored
    // position of 50. Before the first placement placed_ is empty, so the stored anchored position
    // wins over the transform.
    if (placed_ && (local.x != placed_->x || local.y != placed_->y)) {
        anchoredPosition_ = Vector2(local.x, local.y) - reference;
    }
    const Vector2 placed = reference + anchoredPosition_;
    placement.SetLocalPosition({placed.x, placed.y, local.z});
    placed_ = placed;
    placing_ = false;
}

// Screen queries pass through the transforms above, so placements up the chain of rectangles are
// settled first; the chain ends at the first parent without one.
void RectTransform::ReconcileFromRoot() const {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* at = this; at; at = at->parentRectTransform()) chain.push_back(at);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Reconcile();
}

// A change of shape keeps the anchored position: moves made through the transform are taken
// in first, then the transform follows the new shape.
template <class Change>
void RectTransform::Reshape(Change change) {
    Reconcile();
    change();
    Reconcile();
}

// These change the rectangle, and so where every widget below is placed.
void RectTransform::SetAnchorMin(Vector2 anchor) {
    Reshape([&] { anchorMin_ = anchor; });
    MarkChildrenDue();
}
void RectTransform::SetAnchorMax(Vector2 anchor) {
    Reshape([&] { anchorMax_ = anchor; });
    MarkChildrenDue();
}
void RectTransform::SetPivot(Vector2 pivot) {
    Reshape([&] { pivot_ = pivot; });
    MarkChildrenDue();
}
void RectTransform::SetSizeDelta(Vector2 size) {
    Reshape([&] { sizeDelta_ = size; });
    MarkChildrenDue();
}
void RectTransform::SetAnchoredPosition(Vector2 position) {
    // The size stays the same and children are placed in this widget's own space, so they need no
    // new pass.
    Reshape([&] { anchoredPosition_ = position; });
}

Vector2 RectTransform::anchoredPosition() const {
    Reconcile();
    return anchoredPosition_;
}

Vector2 RectTransform::sizeDelta() const {
    if (isRootCanvas()) return ScreenSize();
    return sizeDelta_;
}

Rect RectTransform::screenRect() const {
    ReconcileFromRoot();
    const Rect local = rect();
    Vector2 low{Mathf::Infinity, Mathf::Infinity};
    Vector2 high{-Mathf::Infinity, -Mathf::Infinity};
    for (const Vector2 corner : {local.position(), local.position() + Vector2(local.width, 0),
                                 local.position() + Vector2(0, local.height), local.position() + local.size()}) {
        const Vector3 onScreen = transform().TransformPoint({corner.x, corner.y, 0});
        low = Vector2::Min(low, {onScreen.x, onScreen.y});
        high = Vector2::Max(high, {onScreen.x, onScreen.y});
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 point) const {
    ReconcileFromRoot();
    // Testing in the widget's own space respects rotation, where screenRect would give only the
    // looser bounds. Points on the edges count as inside.
    const Vector3 local = transform().InverseTransformPoint({point.x, point.y, 0});
    const Rect area = rect();
    return local.x >= area.x && local.x <= area.x + area.width && local.y >= area.y && local.y <= area.y + area.height;
}

}  // namespace engine
