// What a parsed JSON file does with its document when it goes.
#include <gtest/gtest.h>

#include "platform/scene/ParsedJsonFile.h"
#include "support/TempFolder.h"

namespace engine::testing {
namespace {

TEST(ParsedJsonFileTest, LeavesItsDocumentToTheExitOnlyWhileAnExitFollows) {
    TempFolder folder;
    const auto path = folder.Write("scene.json", R"({"objects": []})");
    const size_t before = ParsedJsonFile::documentsLeftToExit();
    const size_t left = ParsedJsonFile::leavesDocumentsToExit() ? 1 : 0;
    {
        const ParsedJsonFile::ExitFollows exiting;
        ParsedJsonFile file(path);
        EXPECT_TRUE(file.Read().contains("objects"));
        const ParsedJsonFile unread(path);  // nothing parsed, nothing left
    }
    EXPECT_EQ(ParsedJsonFile::documentsLeftToExit(), before + left);
    {
        ParsedJsonFile file(path);
        file.Read();
    }
    EXPECT_EQ(ParsedJsonFile::documentsLeftToExit(), before + left) << "freed once no exit follows";
}

}  // namespace
}  // namespace engine::testing
