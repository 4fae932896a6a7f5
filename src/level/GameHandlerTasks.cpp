// The objective: its completion, the panels offered near it, and the information button.
#include "ai/AIController.h"
#include "level/GameHandler.h"
#include "level/Locker.h"
#include "level/PopupController.h"
#include "level/Task.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Canvas.h"

using engine::GameObject;

namespace {

// A panel that is set but hidden, or under an inactive parent, counts as closed, and so does a
// missing one.
bool IsOpen(const engine::Ref<PopupController>& panel) { return panel && panel->gameObject().activeInHierarchy(); }

// Callers report proximity every frame, so an open panel is simply opened again.
void OfferPanel(const engine::Ref<PopupController>& panel, bool near) {
    // With near true on each frame the panel stays active; the first call with false closes it,
    // and later ones find it no longer open and do nothing.
    if (near) {
        if (panel) panel->gameObject().SetActive(true);
    } else if (IsOpen(panel)) {
        panel->PopupClose();
    }
}

}  // namespace

// Each scene object used here is optional, so a level that lacks one skips that step and the rest
// still runs. TaskCompleted is set before anything else; StartCountdown and IntoBtnHighlight read
// it to stop the highlight.
void GameHandler::TaskCollect() {
    TaskCompleted = true;
    if (GameObject* button = TaskInfoBtn.get()) button->SetActive(false);
    StartCoroutine(Show());
    // Only an objective still in the Finding state is hidden; in any other state it stays in the
    // scene.
    Task* objective = Tasker.get();
    if (objective && objective->State == TaskState::Finding) objective->gameObject().SetActive(false);
    if (Locker* locker = M_Locker.get()) locker->LockerReward();
    if (GameObject* sign = TaskCompleteSign.get()) sign->SetActive(true);
    if (IsOpen(M_TaskPanel)) M_TaskPanel->PopupClose();
}

engine::Routine GameHandler::Show() {
    co_await engine::WaitForSecondsRealtime{kBannerDelay};
    // The template and canvas are looked up after the wait, so the banner depends on what exists
    // then, not when the coroutine began.
    GameObject* banner = TaskCompletedTemplate.get();
    engine::Canvas* canvas = CanvasTransforms.get();
    if (banner && canvas) engine::Instantiate(*banner, &canvas->transform());
}

void GameHandler::ShowMessage() { StartCoroutine(Show()); }

void GameHandler::ReachToTask(bool Value) { OfferPanel(M_TaskPanel, Value); }
void GameHandler::ComputerReachToTask(bool Value) { OfferPanel(M_TransferPanel, Value); }
void GameHandler::KeyReachToTask(bool Value) { OfferPanel(M_CollectKeyPanel, Value); }

// Every level with a key objective has a bonus locker.
void GameHandler::KeyCollect() {
    if (IsOpen(M_CollectKeyPanel)) M_CollectKeyPanel->PopupClose();
    // The locker is switched on by picking up the key, while its reward waits for TaskCollect.
    if (Locker* locker = M_Locker.get()) locker->gameObject().SetActive(true);
    KeyCollected = true;
}

void GameHandler::GetInformation() {
    // With the panel already open, nothing is reopened and the highlight schedule is left alone.
    if (IsOpen(InformationPanel)) return;
    if (InformationPanel) InformationPanel->gameObject().SetActive(true);
    // While an AIController exists the repeating highlight goes on behind the open panel; without
    // one it is cancelled here.
    if (!engine::FindObjectOfType<AIController>()) CancelInvoke("IntoBtnHighlight");
}

void GameHandler::CloseInformation() {
    // Closing a panel that is not open must not start another countdown.
    if (!IsOpen(InformationPanel)) return;
    InformationPanel->PopupClose();
    StartCoroutine(StartCountdown());
}

// Each close adds its own schedule, whatever the enemies.
engine::Routine GameHandler::StartCountdown() {
    co_await engine::WaitForSecondsRealtime{kIntroSeconds};
    // Tested after the wait, because the objective may be completed during it.
    if (!TaskCompleted) ScheduleHighlight();
}

// The method is scheduled by its name as text, so a rename must also reach both CancelInvoke
// calls.
void GameHandler::ScheduleHighlight() { InvokeRepeating("IntoBtnHighlight", kHighlightDelay, kHighlightRepeat); }

// One last highlight plays after the objective is done.
void GameHandler::IntoBtnHighlight() {
    // Without a button or animator the trigger is skipped, but the cancel below still runs.
    engine::Animator* animator = InfoBtn ? InfoBtn->GetComponent<engine::Animator>() : nullptr;
    if (animator) animator->SetTrigger("IsRemain");
    if (TaskCompleted) CancelInvoke("IntoBtnHighlight");
}
