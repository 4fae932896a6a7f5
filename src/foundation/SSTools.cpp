/*
 * Shows a toast by writing the text and placement into the "Message" template, instantiating it
 * and scheduling the copy's destruction. ShowMessage drives the other helpers and checks the
 * template's whole hierarchy before changing anything. The template is shared state: each message
 * overwrites what the previous one left in it.
 */
#include "foundation/SSTools.h"

#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Text.h"

ENGINE_DEFINE_TYPE(SSTools, "SSTools") {}

float SSTools::ToastDelay(Time time) {
    // The enumerator values are not seconds: threeSecond is 0 and falls to the default branch.
    switch (time) {
        case Time::oneSecond:
            return 1;
        case Time::twoSecond:
            return 2;
        default:
            return 3;
    }
}

void SSTools::SetPosition(engine::RectTransform& rectTransform, Position position) {
    struct Placement {
        engine::Vector2 anchor;
        engine::Vector2 anchoredPosition;
    };
    Placement placement;
    switch (position) {
        case Position::top:
            placement = {{0.5f, 1}, {0.5f, -100}};
            break;
        case Position::bottom:
            placement = {{0.5f, 0}, {0.5f, 50}};
            break;
        case Position::center:
            placement = {{0.5f, 0.5f}, {0.5f, 0}};
            break;
        // The anchor sits 5% above the parent's top edge. With a parent 2000 units high that is
        // 2100, and the offset of -105 brings the panel to 1995, against 1900 for top.
        case Position::NoInternet:
            placement = {{0.5f, 1.05f}, {0.5f, -105}};
            break;
        default:
            return;
    }
    // Equal minimum and maximum anchors pin the panel to a point, so it does not stretch with its
    // parent.
    rectTransform.SetAnchorMin(placement.anchor);
    rectTransform.SetAnchorMax(placement.anchor);
    rectTransform.SetAnchoredPosition(placement.anchoredPosition);
}

void SSTools::RemoveClone(engine::GameObject& clone, Time time) { engine::Destroy(clone, ToastDelay(time)); }

// The template itself takes the text and placement, so the copy made from it carries them.
void SSTools::ShowMessage(const std::string& msg, Position position, Time time) {
    engine::GameObject* prototype = engine::Resources::LoadTemplate("Message");
    // The text is expected two levels below the panel, at root, panel, child, text; each child
    // count is tested before GetChild(0) relies on it.
    if (!prototype || prototype->transform().childCount() == 0) return;
    engine::Transform& panel = *prototype->transform().GetChild(0);
    if (panel.childCount() == 0 || panel.GetChild(0)->childCount() == 0) return;
    auto* text = panel.GetChild(0)->GetChild(0)->gameObject().GetComponent<engine::Text>();
    auto* panelRect = panel.gameObject().GetComponent<engine::RectTransform>();
    if (!text || !panelRect) return;
    text->SetText(msg);
    SetPosition(*panelRect, position);
    RemoveClone(engine::Instantiate(*prototype), time);
}
