/*
 * Writes the trace, one JSON text per line. Open chooses the file; until one is open, Write and
 * WriteFrame do nothing. WriteFrame has Read fill the kept frame_ from the engine, hub,
 * preferences and fight readers, then renders it into the kept line_ buffer and writes that out.
 * As both are reused, each value must be set or cleared anew for every frame.
 */
#include "SimTrace.h"

#include <algorithm>

#include "Command.h"
#include "SimHubFields.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"

void SimTrace::Open(const std::optional<std::filesystem::path>& file) {
    if (!file) return;
    file_.open(*file);
    if (!file_) throw BadInput("cannot write the trace to " + file->string());
}

void SimTrace::Write(const nlohmann::json& line) {
    // Saved strings may hold any bytes; the trace stays valid UTF-8.
    if (IsOpen()) file_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

void SimTrace::WriteFrame(int frame, engine::Engine& engine, const engine::PreferenceStore& prefs,
                          const SimHubFields& hub, const std::vector<WatchSpec>& watches) {
    // Leaves before Read, so a run without a trace skips the cost of all the lookups.
    if (!IsOpen()) return;
    Read(frame, engine, prefs, hub, watches);
    // The buffer still holds the previous frame's text, and rendering appends to it.
    line_.Clear();
    WriteSimFrame(line_, frame_);
    const std::string_view text = line_.text();
    // Written by length, because the view's text has no terminating zero.
    file_.write(text.data(), std::streamsize(text.size()));
    file_.put('\n');
}

void SimTrace::Read(int frame, engine::Engine& engine, const engine::PreferenceStore& prefs, const SimHubFields& hub,
                    const std::vector<WatchSpec>& watches) {
    frame_.frame = frame;
    frame_.reloads = engine.sceneLoadCount() - 1;
    frame_.timeScale = engine.clock().timeScale();
    frame_.fixedDeltaTime = engine.clock().fixedDeltaTime();
    frame_.level = hub.level(engine);
    frame_.levelNo = hub.levelNo(engine);
    hub.ReadFlags(engine, frame_.flags);
    frame_.coins = prefs.GetInt("TotalCoins");
    const engine::AdSdk& sdk = engine.Service<engine::AdSdk>();
    frame_.banner = sdk.bannerShown();
    // Cleared first, or an advert that has closed would still show from an earlier frame.
    frame_.showing.reset();
    if (const auto unit = sdk.showing())
        frame_.showing = *unit == engine::AdUnit::Interstitial ? "interstitial" : "rewarded";
    frame_.weapon = SimPlayerFields::weapon(engine);
    frame_.bullets = SimPlayerFields::bullets(engine);
    frame_.enemies = SimPlayerFields::enemies(engine);
    frame_.hostages = SimPlayerFields::hostages(engine);
    frame_.dead = fight_.dead(engine);
    if (!body_) body_.emplace();
    frame_.pose = body_->Read(engine);
    ReadWatches(engine, watches);
}

void SimTrace::ReadWatches(const engine::Engine& engine, const std::vector<WatchSpec>& watches) {
    // Drops the last frame's values but keeps the vector's storage.
    frame_.watches.clear();
    for (const WatchSpec& watch : watches) frame_.watches.emplace_back(watch.text, ReadWatch(watch, engine));
    // The same field watched twice is shown once.
    auto& named = frame_.watches;
    // std::unique removes only neighbours, so equal names must be brought together first: B.x,
    // A.y, B.x sorts to A.y, B.x, B.x and ends as A.y, B.x. The order also suits SimJsonText,
    // which needs sorted keys.
    std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    named.erase(std::unique(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                named.end());
}
