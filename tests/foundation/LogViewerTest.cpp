// The on-screen development log: one entry per call under the list's content.
#include <gtest/gtest.h>

#include "FoundationTestSupport.h"
#include "foundation/LogViewer.h"
#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/ui/RectTransform.h"

namespace ORVANE::Utilities {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Text;

// Log and LogError take no list and work through static state, so both static references are reset
// first to keep an earlier test's engine out. Entries become children of Content, which is where
// the tests read them back.
class LogViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogViewer::scrollRect.reset();
        LogViewer::logViewerMessage.reset();
        GameObject& list = engine.CreateObject("Console");
        list.AddComponent<engine::RectTransform>();
        content = &engine.CreateObject("Content", &list.transform()).AddComponent<engine::RectTransform>();
        list.AddComponent<engine::ScrollRect>().SetContent(content);
        list.AddComponent<LogViewer>();
    }
    // A row with the text one level down; `withComponent` puts the entry component on the row.
    void AuthorTemplate(bool withComponent) {
        // The Text sits on a child of the row, so the viewer has to search below the row to find
        // it. Template objects are registered by name and are not themselves entries in the list.
        GameObject& row = engine.CreateTemplateObject("Log");
        engine.CreateTemplateObject("Label", &row.transform()).AddComponent<Text>().SetColor(Color::white());
        if (withComponent) row.AddComponent<LogViewerMessage>();
        engine::Resources::AddTemplate("Log", row);
    }
    // Returns the texts in child order, so index 0 is the oldest entry and a new one comes last.
    std::vector<Text*> EntryTexts() const {
        std::vector<Text*> texts;
        for (engine::Transform* row : content->transform().children())
            texts.push_back(row->gameObject().GetComponentInChildren<Text>());
        return texts;
    }

    engine::testing::ScopedResources resources;
    engine::Engine engine;
    engine::RectTransform* content = nullptr;
};

// With and without the entry component on the template: a missing one is added.
class LogViewerEntryTest : public LogViewerTest, public ::testing::WithParamInterface<bool> {};

// Runs once for each form of the template. The shared message reference must follow the newest
// entry and sit on the row, the label's parent, even when the component had to be added to the
// clone. Digits and punctuation pass through the upper-casing unchanged.
TEST_P(LogViewerEntryTest, EntriesAreAddedUnderTheContentUpperCased) {
    AuthorTemplate(GetParam());
    LogViewer::Log("ready");
    LogViewer::Log("Set 2, go!");
    const std::vector<Text*> texts = EntryTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text(), "READY");
    EXPECT_EQ(texts[1]->text(), "SET 2, GO!");
    EXPECT_EQ(LogViewer::logViewerMessage->Message(), "SET 2, GO!");
    EXPECT_EQ(&LogViewer::logViewerMessage->gameObject(), &texts[1]->transform().parent()->gameObject());
    EXPECT_EQ(texts[1]->transform().parent()->gameObject().name(), "Log(Clone)");
}

INSTANTIATE_TEST_SUITE_P(TemplateWithOrWithoutEntryComponent, LogViewerEntryTest, ::testing::Bool());

// The entry after the error is the telling one: if the red were set on the template instead of the
// clone, "after" would come out red too. The first entry shows that older rows are left alone.
TEST_F(LogViewerTest, LogErrorColoursOnlyTheNewEntryRed) {
    AuthorTemplate(true);
    LogViewer::Log("first");
    LogViewer::LogError("broken");
    LogViewer::Log("after");
    const std::vector<Text*> texts = EntryTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->color(), Color::white());
    EXPECT_EQ(texts[1]->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(texts[1]->text(), "BROKEN");
    EXPECT_EQ(texts[2]->color(), Color::white());
}

TEST_F(LogViewerTest, AMissingTemplateIsReportedEachCallAndTouchesNoEarlierEntry) {
    AuthorTemplate(true);
    LogViewer::Log("kept");
    // The template is removed only after one entry exists, so the shared reference still points at
    // "KEPT". LogError has to stop when no new entry was made, or it would colour that older row
    // red. The console is captured from here on, so its two entries are one for each failed call.
    engine::Resources::Clear();
    engine::testing::CapturedConsole console;
    LogViewer::Log("lost");
    LogViewer::LogError("lost too");
    ASSERT_EQ(console.entries.size(), 2u);
    for (const auto& entry : console.entries) EXPECT_EQ(entry.message, "Resource not found for LogViewerMessage.");
    const std::vector<Text*> texts = EntryTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text(), "KEPT");
    EXPECT_EQ(texts[0]->color(), Color::white());
}

}  // namespace
}  // namespace ORVANE::Utilities
