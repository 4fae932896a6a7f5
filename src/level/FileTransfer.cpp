/*
 * Runs a computer objective's progress panel. Start picks the headings and pictures from the hub's
 * current marker, StartProcess raises the StartProcessing flag, and Update fills the bar while
 * that flag is up. A full bar leads to Finish, which lowers the flag and hands CompleteProcess to
 * the hub. After a short wait that routine reports the objective and closes the popup.
 */
#include "level/FileTransfer.h"

#include <cmath>
#include <string>

#include "level/GameHandler.h"
#include "level/PopupController.h"
#include "level/Task.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/scene/FieldCodecs.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using engine::GameObject;

ENGINE_DEFINE_TYPE(FileTransfer, "FileTransfer") {
    using F = FileTransfer;
    type.Field("GetAnimator", &F::GetAnimator)
        .Field("UISlider", &F::UISlider)
        .Field("StartProcessing", &F::StartProcessing)
        .Field("ProcessText", &F::ProcessText)
        .Field("HeaderText", &F::HeaderText)
        .Field("ReceiverImage", &F::ReceiverImage)
        .Field("SenderImage", &F::SenderImage)
        .Field("UploadSprite", &F::UploadSprite)
        .Field("FileStorageSprite", &F::FileStorageSprite)
        .Field("ComputerSprite", &F::ComputerSprite)
        .Field("PenDriveSprite", &F::PenDriveSprite)
        .Field("FileSprite", &F::FileSprite)
        .Field("CloseButton", &F::CloseButton)
        .Field("ProcessButton", &F::ProcessButton);
    type.Operation("StartProcess", &F::StartProcess);
}

namespace {

constexpr float kFull = 100;

void Show(const engine::Ref<GameObject>& object, bool shown) {
    if (GameObject* target = object.get()) target->SetActive(shown);
}

struct Mode {
    const char* header;
    const char* verb;
};

// A null size leaves the rectangle's dimensions as they are.
void Picture(engine::Image* image, engine::Sprite* sprite, const engine::Vector2* size = nullptr) {
    if (!image) return;
    image->SetSprite(sprite);
    auto* rect = image->GetComponent<engine::RectTransform>();
    if (rect && size) rect->SetSizeDelta(*size);
}

}  // namespace

void FileTransfer::Start() {
    // Replaces any animator set on the field, even with null when the search finds none.
    GetAnimator = GetComponentInChildren<engine::Animator>();
    // Called only here, so a marker that changes later does not alter the panel's texts or
    // pictures.
    SetUpMode();
}

// The marker's flags choose the mode, transfer first; with none it is a download.
void FileTransfer::SetUpMode() {
    GameHandler* level = GameHandler::Instance.get();
    const Task* marker = level ? level->Tasker.get() : nullptr;
    // Without a hub or marker the panel keeps its authored texts and pictures.
    if (!marker) return;
    static const engine::Vector2 kUploadSize{320, 320};
    static const engine::Vector2 kComputerSize{385, 310};
    Mode mode{"DOWNLOADING FILES...", "DOWNLOAD"};
    // Transfer and extraction share their pictures and differ only in wording. A marker with both
    // TransferData and UploadData set shows "TRANSFER".
    if (marker->TransferData || marker->ExtractData) {
        mode =
            marker->TransferData ? Mode{"TRANSFERRING FILES...", "TRANSFER"} : Mode{"EXTRACTING FILES...", "EXTRACT"};
        Picture(ReceiverImage.get(), FileStorageSprite);
        Picture(SenderImage.get(), FileSprite);
    } else if (marker->UploadData) {
        mode = {"UPLOADING FILES...", "UPLOAD"};
        Picture(ReceiverImage.get(), UploadSprite, &kUploadSize);
        Picture(SenderImage.get(), FileSprite);
    } else {
        Picture(ReceiverImage.get(), ComputerSprite, &kComputerSize);
        Picture(SenderImage.get(), UploadSprite, &kUploadSize);
    }
    if (engine::Text* header = HeaderText.get()) header->SetText(mode.header);
    GameObject* button = ProcessButton.get();
    if (auto* verb = button ? button->GetComponentInChildren<engine::Text>(true) : nullptr) verb->SetText(mode.verb);
}

void FileTransfer::StartProcess() {
    // Only raises the flag; the bar starts moving in the next Update.
    StartProcessing = true;
    if (engine::Animator* animator = GetAnimator.get()) animator->SetBool("IsProcess", true);
}

void FileTransfer::Update() {
    if (!StartProcessing) {
        // While idle, both before a run and after it, the panel can be closed.
        Show(CloseButton, true);
        return;
    }
    engine::Slider* bar = UISlider.get();
    // The bar's maximum has to be 100 for this equality to hold. A value of 99.9 floors to 99 and
    // keeps filling; from empty, 15 points a second takes about 6.7 seconds.
    if (bar && std::floor(bar->value()) == kFull) {
        Finish();
    } else if (bar) {
        bar->SetValue(bar->value() + engine::Time::deltaTime() * kPointsPerSecond);
        if (engine::Text* percent = ProcessText.get())
            percent->SetText(engine::NumberFormat::Format(bar->value(), "00.0") + "%");
        Show(CloseButton, false);
    }
    // Nothing in this class shows the button again, so it stays hidden once a run has begun.
    Show(ProcessButton, false);
}

void FileTransfer::Finish() {
    // Update calls this only after finding a bar, so the reference needs no test here.
    UISlider->SetValue(kFull);
    if (engine::Text* percent = ProcessText.get()) percent->SetText(engine::NumberFormat::Format(kFull, "00") + "%");
    if (engine::Animator* animator = GetAnimator.get()) animator->SetBool("IsProcess", false);
    // Lowering the flag makes Update return early from the next frame, so one run finishes once
    // and the close button comes back during the wait.
    StartProcessing = false;
    // Run by the hub, so closing the panel (or walking off) during the wait cannot lose the objective.
    GameHandler* level = GameHandler::Instance.get();
    if (level) level->StartCoroutine(CompleteProcess());
}

engine::Routine FileTransfer::CompleteProcess() {
    // The hub runs this routine, so the panel may be gone when it resumes; after the wait the
    // panel is reached only through this reference.
    const engine::Ref<FileTransfer> self = this;
    // Real time keeps this wait running while game time is stopped, unlike the bar.
    co_await engine::WaitForSecondsRealtime{kCompleteDelay};
    // The hub is looked up afresh after the wait, and the objective is reported even if the panel
    // no longer exists.
    if (GameHandler* level = GameHandler::Instance.get()) level->TaskCollect();
    FileTransfer* panel = self.get();
    if (auto* popup = panel ? panel->GetComponentInParent<PopupController>() : nullptr) popup->PopupClose();
}
