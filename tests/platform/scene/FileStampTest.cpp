// File stamps: stat alone vouches for a file read before only once its last change has settled.
#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/FileStamp.h"
#include "support/TempFolder.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;
using std::chrono::system_clock;

// As if taken once the file's last change was older than any file system's clock tick.
FileStamp Settled(const fs::path& file) { return FileStamp::TakeAt(file, system_clock::now() + seconds(3)); }

// A stamp vouches for a file when a later stamp shows it unchanged and the first was taken long
// enough after the last change. Here the file was written a moment ago, so even two equal stamps
// prove nothing.
TEST(FileStampTest, AFileChangedLatelyIsNeverVouchedForByStatAlone) {
    TempFolder folder;
    const fs::path file = folder.Write("scene.json", "{}");
    const FileStamp stamp = FileStamp::Take(file);
    EXPECT_FALSE(stamp.settled());
    EXPECT_FALSE(stamp.VouchesFor(FileStamp::Take(file)))
        << "a write of the same size within this clock tick would leave the same stamp";
    // The same file passes once the stamp is taken as if three seconds later.
    EXPECT_TRUE(Settled(file).VouchesFor(FileStamp::Take(file)));
}

// One way to alter the file; the folder is passed for changes that write through it.
struct Change {
    const char* name;
    std::function<void(const TempFolder&, const fs::path&)> apply;
};

// GoogleTest finds this by argument lookup and prints the name instead of raw bytes.
void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class FileStampChangeTest : public ::testing::TestWithParam<Change> {};

TEST_P(FileStampChangeTest, ASettledStampVouchesForNoFileButTheSameOne) {
    TempFolder folder;
    const fs::path file = folder.Write("scene.json", R"({"a": 1})");
    const FileStamp before = Settled(file);
    // Makes sure the stamp vouches before the change, so the later refusal is due to the change
    // alone.
    ASSERT_TRUE(before.VouchesFor(FileStamp::Take(file)));
    GetParam().apply(folder, file);
    EXPECT_FALSE(before.VouchesFor(FileStamp::Take(file)));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FileStampChangeTest,
    ::testing::Values(Change{"Rewritten", [](const TempFolder& folder,
                                             const fs::path&) { folder.Write("scene.json", R"({"a": 22})"); }},
                      Change{"ReplacedByAFileOfTheSameSize",
                             [](const TempFolder& folder, const fs::path& file) {
                                 // Both texts are 8 bytes long, so size cannot tell them apart.
                                 fs::rename(folder.Write("other.json", R"({"a": 2})"), file);
                             }},
                      Change{"ModifiedTimeSetBack",
                             [](const TempFolder&, const fs::path& file) {
                                 // Moves the time backwards, so checking only for a newer time
                                 // would miss it.
                                 fs::last_write_time(file, fs::last_write_time(file) - seconds(10));
                             }},
                      Change{"MadeReadOnly",
                             [](const TempFolder&, const fs::path& file) {
                                 // Content and size stay the same; only the permissions differ.
                                 fs::permissions(file, fs::perms::owner_read);
                             }},
                      Change{"Removed", [](const TempFolder&, const fs::path& file) { fs::remove(file); }}),
    [](const ::testing::TestParamInfo<Change>& change) { return std::string(change.param.name); });

}  // namespace
}  // namespace engine::testing
