#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace engine

// The file-transfer panel of a computer objective: its action button starts a transfer (or an
// extraction, upload or download, as the level's objective marker says) whose bar fills by 15
// points a second of game time; a second after it is full the objective is done and the panel
// closes.
class FileTransfer : public engine::Component {
    ENGINE_TYPE(FileTransfer, engine::Component)
public:
    static constexpr float kPointsPerSecond = 15;  // game time
    static constexpr float kCompleteDelay = 1;     // real seconds

    engine::Ref<engine::Animator> GetAnimator;  // "IsProcess" plays the busy animation
    engine::Ref<engine::Slider> UISlider;       // 0 to 100
    bool StartProcessing = false;
    engine::Ref<engine::Text> ProcessText;
    engine::Ref<engine::Text> HeaderText;
    engine::Ref<engine::Image> ReceiverImage;
    engine::Ref<engine::Image> SenderImage;
    engine::Sprite* UploadSprite = nullptr;
    engine::Sprite* FileStorageSprite = nullptr;
    engine::Sprite* ComputerSprite = nullptr;
    engine::Sprite* PenDriveSprite = nullptr;
    engine::Sprite* FileSprite = nullptr;
    engine::Ref<engine::GameObject> CloseButton;
    engine::Ref<engine::GameObject> ProcessButton;  // its first child text names the operation

    void StartProcess();

protected:
    void Start() override;
    void Update() override;

private:
    void SetUpMode();
    void Finish();
    engine::Routine CompleteProcess();
};
