#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

bool OnlyListing(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
    }
    return false;
}

// Runs this program again under a virtual X server; returns only when that cannot be done.
void RestartUnderXvfb(int argc, char** argv) {
    std::vector<std::string> words = {"xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", argv[0]};
    for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
    std::vector<char*> command;
    for (std::string& word : words) command.push_back(word.data());
    command.push_back(nullptr);
    setenv("STILLSHOT_UNDER_XVFB", "1", 1);
    execvp(command[0], command.data());
}

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay() && !OnlyListing(argc, argv) && !std::getenv("STILLSHOT_UNDER_XVFB")) {
        RestartUnderXvfb(argc, argv);  // falls through when xvfb-run is missing: the tests then skip
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed: the mixer opens a silent device
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
