/*
 * Plays a script while recording it, replays the recording and compares the traces of both runs; a
 * second test feeds replay a damaged recording. The commands hand their results on through files,
 * so play must succeed before replay has anything to read.
 */
#include <fstream>

#include "WindowTestSupport.h"

namespace {

// A file that cannot be opened gives no lines, so the size check also catches a trace that was
// never written.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

using PlayReplayTest = WindowTest;

TEST_F(PlayReplayTest, AReplayOfARecordedWindowedRunWritesTheSameTraceLineByLine) {
    ASSERT_EQ(Run({"play", "--script", data("play.json"), "--frames", "90", "--size", "640x360", "--prefs",
                   file("prefs.db").string(), "--record", file("run.jsonl").string(), "--trace",
                   file("played.jsonl").string()}),
              0)
        << errors();
    ASSERT_EQ(Run({"replay", file("run.jsonl").string(), "--trace", file("replayed.jsonl").string()}), 0) << errors();
    const auto played = Lines(file("played.jsonl"));
    const auto replayed = Lines(file("replayed.jsonl"));
    ASSERT_EQ(played.size(), 91u);  // a line a frame and the summary
    ASSERT_EQ(replayed.size(), played.size());
    for (size_t i = 0; i < played.size(); ++i) EXPECT_EQ(replayed[i], played[i]) << "line " << i + 1;
    // The run did something worth comparing: the level started and the player moved.
    EXPECT_NE(played.back().find("\"MovementStart\":true"), std::string::npos);
}

TEST_F(PlayReplayTest, ADamagedRecordingIsRefusedNamingTheFileAndLine) {
    {
        std::ofstream out(file("bad.jsonl"));
        out << R"({"recording":{"prefs":{},"scene":"x.json","screen":[1920,1080],"seed":0}})" << "\n"
            << R"({"input":{"mouse":[0,0]},"seconds":0.03})" << "\n"
            << R"({"input":{"mouse":[0,0],"keys":{"down":["NoSuchKey"]}},"seconds":0.03})" << "\n";
    }
    EXPECT_EQ(Run({"replay", file("bad.jsonl").string()}), 2);
    EXPECT_NE(errors().find("bad.jsonl: line 3"), std::string::npos) << errors();
    EXPECT_NE(errors().find("NoSuchKey"), std::string::npos) << errors();
    EXPECT_EQ(Run({"replay"}), 2);
}

}  // namespace
