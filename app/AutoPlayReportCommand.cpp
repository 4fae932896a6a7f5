/*
 * Runs the bot over a grid of levels and seeds, writing a Markdown table row for each run and a
 * summary at the end. The callbacks registered in DeclareOptions store the choices that Work
 * reads, so the options have to be parsed first. Each run is a separate AutoPlayLevel call with
 * its own engine and preferences. The exit code reports success only when the runs won equal the
 * runs played.
 */
#include "AutoPlayReportCommand.h"

#include <fmt/format.h>
#include <chrono>
#include <ostream>

#include "AutoPlaySession.h"
#include "SceneCommand.h"

AutoPlayReportCommand::AutoPlayReportCommand() : Command("autoplay-report"), scene_(DefaultScenePath()) {}

void AutoPlayReportCommand::DeclareOptions(OptionParser& options) {
    options.Add("--scene", [this](const std::string& value) -> std::optional<std::string> {
        scene_ = value;
        return std::nullopt;
    });
    options.Add("--seeds", [this](const std::string& value) -> std::optional<std::string> {
        if (!ParseNumber(value, seeds_) || seeds_ < 1 || seeds_ > 1000) return "--seeds takes a whole number from 1 to 1000";
        return std::nullopt;
    });
    // Parsed into a local, so level_ stays empty unless the value is valid. The upper bound has to
    // wait for Work, which knows the scene.
    options.Add("--level", [this](const std::string& value) -> std::optional<std::string> {
        int level = 0;
        if (!ParseNumber(value, level) || level < 0) return "--level takes a level index from 0";
        level_ = level;
        return std::nullopt;
    });
}

int AutoPlayReportCommand::Work(std::ostream& out, std::ostream&) {
    const int levels = CountLevels(scene_);
    // Indices start at 0, so a scene of 10 levels refuses --level 10.
    if (level_ && *level_ >= levels) {
        throw std::runtime_error(fmt::format("{} holds {} levels, no level {}", scene_.string(), levels, *level_));
    }
    const auto started = std::chrono::steady_clock::now();
    out << "| Level | Seed | Won | Game s | Real s | Shots | Hits taken | Killed |\n"
           "|---:|---:|:---:|---:|---:|---:|---:|---:|\n";
    int won = 0;
    int played = 0;
    // With --level 4 the loop covers 4 alone; without it, every index from 0 to levels - 1.
    for (int level = level_.value_or(0); level < (level_ ? *level_ + 1 : levels); ++level) {
        for (int seed = 0; seed < seeds_; ++seed) {
            const AutoPlayTally tally = AutoPlayLevel(scene_, level, uint32_t(seed), AutoPlayBudget{});
            // "no" means the budget ran out with the level neither won nor lost.
            out << fmt::format("| {:02d} | {} | {} | {:.1f} | {:.1f} | {} | {} | {} |\n", level, seed,
                               tally.won ? "yes" : (tally.lost ? "lost" : "no"), tally.gameSeconds,
                               tally.realSeconds, tally.shots, tally.hitsTaken, tally.kills);
            out.flush();
            ++played;
            if (tally.won) ++won;
        }
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << fmt::format("\n{} of {} runs won ({}, {:.0f} s to compute).\n", won, played, scene_.filename().string(), took);
    return won == played ? kExitDone : kExitFailed;
}
