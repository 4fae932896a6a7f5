// The file-transfer panel on the level-flow scene: its modes, its bar, and the objective it
// completes.
#include <gtest/gtest.h>

#include <ostream>

#include "level/FileTransfer.h"
#include "level/LevelRun.h"
#include "level/Task.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

using engine::GameObject;
using level_testing::LevelRun;

// Runs the panel inside a loaded level. SetUp loads the scene and runs a frame; a test then calls
// Open with the marker's flags, starts the process and counts frames or real seconds while it
// watches the widgets and the hub.
class FileTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.Load();
        run.Frame();
    }
    GameObject& Make(const std::string& name, engine::Transform& parent) {
        return run.engine().CreateObject(name, &parent);
    }
    // The panel gets its transfer component and widgets, then opens as the game opens it.
    void Open(bool transfer, bool extract, bool upload) {
        // The flags go onto the marker before the player is reported at the computer, because the
        // panel takes its mode from them as it opens.
        Task& marker = *run.hub().Tasker.get();
        marker.TransferData = transfer;
        marker.ExtractData = extract;
        marker.UploadData = upload;
        GameObject& panel = run.At("Canvas/TransferPanel");
        files = &panel.AddComponent<FileTransfer>();
        files->UISlider = &Make("Bar", panel.transform()).AddComponent<engine::Slider>();
        // With a maximum of 100 the bar's value reads directly as a percentage.
        files->UISlider->SetMaxValue(100);
        files->ProcessText = &Make("Percent", panel.transform()).AddComponent<engine::Text>();
        files->HeaderText = &Make("Header", panel.transform()).AddComponent<engine::Text>();
        files->ReceiverImage = &Picture(panel, "Receiver");
        files->SenderImage = &Picture(panel, "Sender");
        files->CloseButton = &Make("Close", panel.transform());
        GameObject& process = Make("Process", panel.transform());
        // Verb() looks for this text below the process button, so it must be a child of that
        // button.
        Make("Label", process.transform()).AddComponent<engine::Text>();
        files->ProcessButton = &process;
        files->UploadSprite = upload_.get();
        files->FileStorageSprite = storage_.get();
        files->ComputerSprite = computer_.get();
        files->FileSprite = file_.get();
        // Tells the hub that the player has reached the computer, which opens the panel. All
        // widgets and sprites have to be assigned by now, since the header, verb and receiver
        // picture are filled in by the end of the next frame.
        run.hub().ComputerReachToTask(true);
        run.Frame();
    }
    engine::Image& Picture(GameObject& panel, const std::string& name) {
        GameObject& made = Make(name, panel.transform());
        // The starting width matters: transfer and extract are expected to leave it at 100, while
        // upload and download widen the receiver to 320 and 385.
        made.AddComponent<engine::RectTransform>().SetSizeDelta({100, 100});
        return made.AddComponent<engine::Image>();
    }
    std::string Header() { return files->HeaderText->text(); }
    std::string Verb() { return files->ProcessButton->GetComponentInChildren<engine::Text>(true)->text(); }
    std::string Percent() { return files->ProcessText->text(); }
    engine::Vector2 ReceiverSize() { return files->ReceiverImage->GetComponent<engine::RectTransform>()->sizeDelta(); }

    LevelRun run;
    // Owned by the scene and null until Open has run, so the text and size helpers above need Open
    // first.
    FileTransfer* files = nullptr;
    // Four separate sprites, so that comparing addresses tells which one the panel chose.
    std::shared_ptr<engine::Sprite> upload_ = engine::Sprite::FromColor({1, 0, 0, 1});
    std::shared_ptr<engine::Sprite> storage_ = engine::Sprite::FromColor({0, 1, 0, 1});
    std::shared_ptr<engine::Sprite> computer_ = engine::Sprite::FromColor({0, 0, 1, 1});
    std::shared_ptr<engine::Sprite> file_ = engine::Sprite::FromColor({1, 1, 1, 1});
};

// One row of the mode table: the marker's flags and what the open panel should then show.
struct ModeCase {
    const char* name;
    bool transfer, extract, upload;
    const char* header;
    const char* verb;
    int receiver;  // 0 storage, 1 upload, 2 computer
    float receiverWidth;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class TransferModeTest : public FileTransferTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(TransferModeTest, TheMarkersFlagsChooseTheModeTransferFirst) {
    const ModeCase& mode = GetParam();
    Open(mode.transfer, mode.extract, mode.upload);
    EXPECT_EQ(Header(), mode.header);
    EXPECT_EQ(Verb(), mode.verb);
    // The order must match the numbers documented at ModeCase::receiver, which index this array.
    engine::Sprite* receivers[] = {storage_.get(), upload_.get(), computer_.get()};
    EXPECT_EQ(files->ReceiverImage->sprite(), receivers[mode.receiver]);
    EXPECT_EQ(ReceiverSize().x, mode.receiverWidth);
}

// The first two rows also set the upload flag, so they show transfer and extract each winning over
// it. Upload needs the other two off, and with no flag at all the panel downloads.
INSTANTIATE_TEST_SUITE_P(
    Flags, TransferModeTest,
    ::testing::Values(ModeCase{"TransferAndUpload", true, false, true, "TRANSFERRING FILES...", "TRANSFER", 0, 100},
                      ModeCase{"Extract", false, true, true, "EXTRACTING FILES...", "EXTRACT", 0, 100},
                      ModeCase{"Upload", false, false, true, "UPLOADING FILES...", "UPLOAD", 1, 320},
                      ModeCase{"NoFlagDownloads", false, false, false, "DOWNLOADING FILES...", "DOWNLOAD", 2, 385}),
    [](const ::testing::TestParamInfo<ModeCase>& named) { return std::string(named.param.name); });

TEST_F(FileTransferTest, TheBarGainsHalfAPointAFrameAtFullSpeedWithOneDecimalShown) {
    Open(true, false, false);
    EXPECT_TRUE(files->CloseButton->activeSelf());
    files->StartProcess();
    run.Frame();
    EXPECT_FLOAT_EQ(files->UISlider->value(), 0.5f);
    // The whole part is padded to two digits. After 1 + 14 = 15 frames the bar stands at 15 * 0.5
    // = 7.5, shown as 07.5%.
    EXPECT_EQ(Percent(), "00.5%");
    EXPECT_FALSE(files->CloseButton->activeSelf());
    EXPECT_FALSE(files->ProcessButton->activeSelf());
    run.Frames(14);
    EXPECT_EQ(Percent(), "07.5%");
}

TEST_F(FileTransferTest, ProgressHoldsWhileThePanelIsHiddenAndResumesWhereItWas) {
    Open(true, false, false);
    files->StartProcess();
    run.Frames(10);
    files->gameObject().SetActive(false);
    // Had the hidden panel kept counting, these frames would have added 15 points; the bar must
    // still hold the 10 * 0.5 = 5 it had reached.
    run.Frames(30);
    EXPECT_FLOAT_EQ(files->UISlider->value(), 5);
    files->gameObject().SetActive(true);
    run.Frame();
    EXPECT_FLOAT_EQ(files->UISlider->value(), 5.5f);
}

TEST_F(FileTransferTest, TheObjectiveIsDoneOneRealSecondAfterTheBarIsFullEvenInSlowMotion) {
    Open(false, false, false);
    files->StartProcess();
    // One more step of 0.5 would pass 100, so this also checks that the bar ends exactly at its
    // maximum.
    files->UISlider->SetValue(99.9f);
    run.Frames(2);  // full, then seen full
    EXPECT_EQ(Percent(), "100%");
    EXPECT_FALSE(files->StartProcessing);
    // At this scale 1.05 real seconds are about 0.05 game seconds, so a wait measured in game time
    // would be nowhere near its end.
    run.engine().clock().SetTimeScale(0.05f);
    run.RealSeconds(0.9);
    EXPECT_FALSE(run.hub().TaskCompleted);
    run.RealSeconds(0.15);
    EXPECT_TRUE(run.hub().TaskCompleted);
}

TEST_F(FileTransferTest, WalkingAwayDuringTheLastSecondDoesNotLoseTheObjective) {
    Open(false, false, false);
    files->StartProcess();
    // Already full, so the single frame below notices it and begins the last second.
    files->UISlider->SetValue(100);
    run.Frame();
    // Leaving hides the panel with the wait still running. The objective is completed after 0.5 +
    // 0.6 = 1.1 seconds all the same, so the wait must not depend on the panel being active.
    run.hub().ComputerReachToTask(false);
    run.RealSeconds(0.5);
    EXPECT_FALSE(files->gameObject().activeInHierarchy());
    run.RealSeconds(0.6);
    EXPECT_TRUE(run.hub().TaskCompleted);
}

}  // namespace
