/*
 * Picks which of a fixed list of buttons is to be tapped now. Due goes through the list on each
 * call, asks OnTop whether a tap would really reach the button, and keeps in shown_ when each path
 * appeared and when it was last handed out. Negative times mark "not yet", so the caller's clock
 * must start at 0 or later and must not run backwards.
 */
#include "AutoPlayPanels.h"

#include <algorithm>
#include <array>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr double kTakeIn = 0.5;  // real seconds a button shows before it is pressed
constexpr double kAgain = 2;     // real seconds before the same button is pressed again
constexpr const char* kContinue = "Canvas/LevelEnd/Continue";

constexpr std::array kButtons = {"Canvas/MainPanel/Play",     "Canvas/InfoPanel/Close",
                                 "Canvas/TaskPanel/Collect",  "Canvas/KeyPanel/Collect",
                                 "Canvas/TransferPanel/Process", "Canvas/GiftPanel/Close", kContinue};

}  // namespace

// The reference holds only until the next call, which may grow the vector and move its elements.
AutoPlayPanels::Shown& AutoPlayPanels::Entry(const std::string& path) {
    auto found = std::ranges::find(shown_, path, &Shown::path);
    if (found != shown_.end()) return *found;
    return shown_.emplace_back(Shown{path, -1, -1});
}

// The button's rectangle when the button is active, takes taps and is the top-most widget at
// its middle (no other panel covers it).
const engine::RectTransform* AutoPlayPanels::OnTop(engine::Engine& engine, const std::string& path) {
    const engine::GameObject* object = engine.FindObjectByName(path);
    const auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    const auto* area = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!button || !area || !button->IsInteractable()) return nullptr;
    auto& pointer = engine.Service<engine::PointerEvents>();
    const engine::GameObject* hit = pointer.HitTest(area->screenRect().center());
    // A hit on a child, such as a label inside the button, counts as a hit on the button.
    if (!hit || !(hit == object || hit->transform().IsChildOf(object->transform()))) return nullptr;
    return area;
}

const engine::RectTransform* AutoPlayPanels::Due(engine::Engine& engine, double now) {
    const engine::RectTransform* due = nullptr;
    showing_ = false;
    for (const char* path : kButtons) {
        // Skipped before it can set showing_, so a bot that is not to go on does not wait for this
        // button.
        if (!goOn_ && std::string(path) == kContinue) continue;
        const engine::RectTransform* area = OnTop(engine, path);
        Shown& entry = Entry(path);
        if (!area) {
            // Only the appearance is reset. The press time stays, so a button that vanishes
            // briefly still observes kAgain.
            entry.since = -1;
            continue;
        }
        if (entry.since < 0) entry.since = now;
        showing_ = true;
        const bool takenIn = now - entry.since >= kTakeIn;
        const bool rested = entry.pressed < 0 || now - entry.pressed >= kAgain;
        // The first button in list order wins, but the loop runs on to keep the times of the
        // others current. A button first seen at 10.0 is due at 10.5 and, if still up, again at
        // 12.5.
        if (!due && takenIn && rested) {
            due = area;
            entry.pressed = now;
        }
    }
    return due;
}
