/*
 * Gives each test a scratch folder and runs RunCommandLine with both streams caught as strings.
 * SetUp fails the test before making the folder if there is no display. output() and errors() hold
 * the text of the latest Run only.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "platform/window/Window.h"

// A folder of its own for each test, and the stillshot command line run in-process.
class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::Window::DisplayAvailable())
            << "no X display: install xvfb (scripts/install-deps.sh) so the tests can start one";
        // The process id keeps test processes running at once out of each other's folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("stillshot-window-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    // Also runs after a failed SetUp, when the path is still empty and nothing is removed.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path file(const std::string& name) const { return folder_ / name; }
    static std::string data(const std::string& name) {
        return (std::filesystem::path(STILLSHOT_WINDOW_TEST_DATA_DIR) / name).string();
    }

    int Run(const std::vector<std::string>& args) {
        out_.str("");
        err_.str("");
        return RunCommandLine(args, out_, err_);
    }
    std::string output() const { return out_.str(); }
    std::string errors() const { return err_.str(); }

private:
    std::filesystem::path folder_;
    std::ostringstream out_, err_;
};
